#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Runs the game binary with `args` in a process of its own; its output goes to `log`.
pid_t launch(const std::vector<std::string>& args, const fs::path& log) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string binary = PINKFLIGHT_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (std::freopen(log.c_str(), "w", stdout) == nullptr ||
            std::freopen(log.c_str(), "a", stderr) == nullptr) {
            _exit(127);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

int runToEnd(const std::vector<std::string>& args, const fs::path& log) {
    const pid_t pid = launch(args, log);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// The game saves while a person toggles the sound (the switch is written to the device's
// store at once) and sends the app away and back (the record is saved each time). Killed at
// any instant, it must leave a store that reads whole, and the next start must load it and
// save over it again.
TEST(KillTest, AStoreKilledAtAnyInstantReadsBackWholeAndTheNextStartLoadsIt) {
    const fs::path dir =
        fs::temp_directory_path() / ("pinkflight-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    const std::vector<std::string> common = {"--headless", "--clock",     "virtual",
                                             "--seed",     "7",           "--size",
                                             "480x320",    "--store-dir", (dir / "store").string()};

    // Where the sound switch is at this size.
    std::vector<std::string> probe = common;
    for (const char* a : {"--frames", "61", "--dump"}) {
        probe.emplace_back(a);
    }
    probe.push_back("60:" + (dir / "home.json").string());
    ASSERT_EQ(runToEnd(probe, dir / "probe.log"), 0);
    const json home = readJson(dir / "home.json");
    ASSERT_TRUE(home.contains("home")) << home.dump().substr(0, 200);
    const float s = home["home"]["scale"].get<float>();
    const float x = home["home"]["layout"]["iconBg"][0].get<float>() + 15.0f * s;
    const float y = 23.0f * s;

    {
        std::ofstream script(dir / "saves.txt");
        for (int f = 40; f < 4000; f += 4) {
            script << f << " down " << x << " " << y << "\n" << f + 1 << " up\n";
            if (f % 52 == 0) {
                script << f + 2 << " deactivate\n" << f + 3 << " activate\n";
            }
        }
    }
    std::vector<std::string> saving = common;
    for (const char* a : {"--frames", "100000", "--script"}) {
        saving.emplace_back(a);
    }
    saving.push_back((dir / "saves.txt").string());

    const fs::path store = dir / "store" / "QF-Vornhalt.json";
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMs(40, 400);
    constexpr int kKills = 120;
    int killedWithAStore = 0;
    // The saves of this session differ only in the sound switch: every store a kill leaves
    // must be the first one seen with its switch one way or the other, never a mix or a
    // part of one.
    json reference;
    for (int i = 0; i < kKills; ++i) {
        const pid_t pid = launch(saving, dir / "saving.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!fs::exists(store)) {
            continue;  // killed before the first save
        }
        ++killedWithAStore;
        const json stored = readJson(store);
        ASSERT_FALSE(stored.is_discarded()) << "kill " << i << " left a store that does not parse";
        ASSERT_TRUE(stored.is_object()) << "kill " << i;
        if (stored.contains("muteSounds")) {
            ASSERT_TRUE(stored["muteSounds"].is_boolean()) << "kill " << i;
        }
        json withoutSwitch = stored;
        withoutSwitch.erase("muteSounds");
        if (reference.is_null() && withoutSwitch.contains("boobsCollected")) {
            reference = withoutSwitch;
        } else if (!reference.is_null()) {
            ASSERT_EQ(withoutSwitch, reference) << "kill " << i << " left another record";
        }
    }
    EXPECT_GT(killedWithAStore, kKills / 2) << "most kills should come after the first save";

    // The next start loads what the last kill left, and saves over it again.
    const json before = readJson(store);
    std::vector<std::string> next = common;
    for (const char* a : {"--frames", "121", "--dump"}) {
        next.emplace_back(a);
    }
    next.push_back("120:" + (dir / "after.json").string());
    ASSERT_EQ(runToEnd(next, dir / "next.log"), 0);
    const json after = readJson(dir / "after.json");
    EXPECT_EQ(after["record"]["isLoaded"], true);
    EXPECT_EQ(after["sound"]["muted"], before.value("muteSounds", false));
    EXPECT_FALSE(readJson(store).is_discarded());
    fs::remove_all(dir);
}

}  // namespace
