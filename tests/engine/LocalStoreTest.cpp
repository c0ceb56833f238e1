#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/LocalStore.h"
#include "engine/Log.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

class LocalStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pf-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        previous =
            Log::setSink([this](LogLevel, const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        Log::setSink(previous);
        fs::remove_all(dir);
    }
    void writeRaw(const std::string& text) {
        std::ofstream(dir / "save.json", std::ios::binary) << text;
    }

    fs::path dir;
    std::string logged;
    Log::Sink previous;
};

TEST_F(LocalStoreTest, KeepsNumbersTextsBooleansAndNestedMapsAcrossReopening) {
    {
        LocalStore store(dir, "save");
        store.set("balance", 1234);
        store.set("name", "Trundi");
        store.set("muteSounds", true);
        store.set("daily", {{"2026-12-22", {{"count", 5}}}});
        ASSERT_TRUE(store.flush());
    }
    LocalStore again(dir, "save");
    EXPECT_EQ(again.get("balance"), 1234);
    EXPECT_EQ(again.get("name"), "Trundi");
    EXPECT_EQ(again.get("muteSounds"), true);
    EXPECT_EQ(again.get("daily")["2026-12-22"]["count"], 5);
    EXPECT_TRUE(again.get("missing").is_null());
    EXPECT_TRUE(again.setAside().empty());
    EXPECT_FALSE(fs::exists(dir / "save.json.tmp"));
}

TEST_F(LocalStoreTest, ADamagedFileIsSetAsideLoggedAndNeverOverwritten) {
    struct Case {
        const char* content;
        const char* why;
    };
    const Case cases[] = {
        {"{\"balance\": 12", "does not parse"},
        {"[1, 2, 3]", "does not hold an object"},
        {"", "does not parse"},
    };
    int round = 0;
    for (const Case& c : cases) {
        ++round;
        writeRaw(c.content);
        logged.clear();
        LocalStore store(dir, "save");
        EXPECT_TRUE(store.data().empty()) << c.content;
        ASSERT_FALSE(store.setAside().empty()) << c.content;
        EXPECT_NE(logged.find(c.why), std::string::npos) << logged;
        std::ifstream in(store.setAside(), std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, c.content);
        // Each damaged file keeps its own name.
        const std::string expected =
            round == 1 ? "save.json.damaged" : "save.json.damaged-" + std::to_string(round);
        EXPECT_EQ(store.setAside().filename().string(), expected);
    }
}

TEST_F(LocalStoreTest, AFlushKilledAtAnyMomentLeavesTheOldOrTheNewStore) {
    // Each generation n stores a padding of a length that depends on n: a torn or mixed
    // file either fails to parse or fails the check.
    auto padFor = [](long long n) {
        return std::string(2000 + static_cast<std::size_t>(n % 997), 'x');
    };
    {
        LocalStore first(dir, "save");
        first.set("n", 0);
        first.set("pad", padFor(0));
        ASSERT_TRUE(first.flush());
    }
    long long lastSeen = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::setSink([](LogLevel, const std::string&) {});
            LocalStore store(dir, "save");
            for (long long n = store.get("n").get<long long>() + 1;; ++n) {
                store.set("n", n);
                store.set("pad", padFor(n));
                store.flush();
            }
        }
        ::usleep(static_cast<useconds_t>(500 + attempt * 137 % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        logged.clear();
        LocalStore after(dir, "save");
        ASSERT_TRUE(after.setAside().empty()) << "attempt " << attempt << ": " << logged;
        const long long n = after.get("n").get<long long>();
        EXPECT_GE(n, lastSeen);
        EXPECT_EQ(after.get("pad").get<std::string>(), padFor(n)) << "attempt " << attempt;
        lastSeen = n;
    }
    EXPECT_GT(lastSeen, 0) << "the child never completed a flush";
}

TEST_F(LocalStoreTest, AFlushThatCannotWriteFailsAndKeepsTheOldFile) {
    {
        LocalStore store(dir, "save");
        store.set("balance", 5);
        ASSERT_TRUE(store.flush());
    }
    LocalStore store(dir, "save");
    store.set("balance", 6);
    // A folder where the temporary file would go makes the write impossible.
    fs::create_directory(dir / "save.json.tmp");
    EXPECT_FALSE(store.flush());
    EXPECT_NE(logged.find("not saved"), std::string::npos);
    fs::remove(dir / "save.json.tmp");
    EXPECT_EQ(LocalStore(dir, "save").get("balance"), 5);
}

}  // namespace
}  // namespace pf
