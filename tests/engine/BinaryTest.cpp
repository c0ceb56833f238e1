/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its printed
 * output and the files it writes. Each test gets a temporary directory of its own, which holds the
 * store, scripts, recordings, dumps and screenshots. A test writes a script there, hands its path
 * to the game through run() and then reads back what the game left. The replay tests run the game
 * twice with the same seed and virtual clock, so that the two dumps can be compared value by
 * value.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pf {
namespace {

namespace fs = std::filesystem;

class BinaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files. Clearing the path first removes what an earlier process with the same id
        // may have left.
        dir = fs::temp_directory_path() /
              ("pf-binary-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Exit code of the game run with `args` (stdout and stderr go to dir/out.txt).
    int run(const std::string& args) {
        // The binary and the output file are quoted here, but args goes to the shell as it is, so
        // callers quote their own paths. The 2>&1 has to follow the file redirection, or stderr
        // would not end up in out.txt. Each run overwrites that file, so output() shows the latest
        // run.
        const std::string cmd = std::string("'") + PINKFLIGHT_BINARY + "' " + args + " > '" +
                                (dir / "out.txt").string() + "' 2>&1";
        // std::system gives a wait status, not the exit code, so the code has to be extracted. A
        // command that did not exit normally gives -1, which matches neither of the codes the
        // tests expect.
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() {
        std::ifstream in(dir / "out.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    nlohmann::json readJson(const fs::path& p) {
        std::ifstream in(p);
        // With exceptions turned off, a missing or malformed file gives a discarded value, which
        // the tests check for before they read fields.
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::string common() {
        return "--headless --clock virtual --seed 7 --store-dir '" + (dir / "store").string() + "'";
    }

    fs::path dir;
};

TEST_F(BinaryTest, ARecordedPlayReplaysToTheSameDump) {
    // The sound switch sits at the left of the home screen, 8 points from the top: two taps on
    // it mute and unmute, a third mutes again; the app goes to the background in between.
    std::ofstream(dir / "script.txt") << "40 down 35 23\n42 up\n50 down 35 23\n51 move 36 23\n"
                                         "53 up\n60 deactivate\n70 activate\n75 key back\n"
                                         "80 down 35 23\n81 up\n";
    ASSERT_EQ(
        run(common() + " --frames 100 --script '" + (dir / "script.txt").string() + "' --record '" +
            (dir / "rec.txt").string() + "' --dump 90:'" + (dir / "a.json").string() + "'"),
        0)
        << output();
    // Whatever the first run stored must not reach the second: both have to start from an empty
    // store for their dumps to be comparable.
    fs::remove_all(dir / "store");
    ASSERT_EQ(run(common() + " --frames 100 --script '" + (dir / "rec.txt").string() +
                  "' --dump 90:'" + (dir / "b.json").string() + "'"),
              0)
        << output();
    const auto a = readJson(dir / "a.json");
    const auto b = readJson(dir / "b.json");
    ASSERT_FALSE(a.is_discarded());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["frame"], 90);
    EXPECT_EQ(a["state"], "HomePageState");
    EXPECT_EQ(a["record"]["isLoaded"], true);
    EXPECT_EQ(a["sound"]["muted"], true);
    EXPECT_EQ(a["sound"]["music"], "rosmelt");
    EXPECT_TRUE(a["missingAssets"].empty()) << a["missingAssets"];
}

TEST_F(BinaryTest, TakesScreenshotsOfTheRequestedFrames) {
    const fs::path shot = dir / "shot.png";
    ASSERT_EQ(run(common() + " --size 480x320 --frames 3 --screenshot 2:'" + shot.string() + "'"),
              0)
        << output();
    // A PNG starts with an 8-byte signature, whose bytes 1 to 3 spell PNG. The header chunk
    // follows with 4 bytes of length and 4 of type, so the width lies at offset 16 and the height
    // at 20; 24 bytes cover both.
    std::ifstream in(shot, std::ios::binary);
    char header[24] = {};
    in.read(header, sizeof header);
    ASSERT_EQ(std::string(header + 1, 3), "PNG");
    // Plain char may be signed, so each byte is cast before it is shifted. 480 is stored as 0, 0,
    // 1, 224; a signed 224 would be -32 and would set all the higher bits of the result.
    const auto be32 = [&](int at) {
        return (static_cast<unsigned char>(header[at]) << 24) |
               (static_cast<unsigned char>(header[at + 1]) << 16) |
               (static_cast<unsigned char>(header[at + 2]) << 8) |
               static_cast<unsigned char>(header[at + 3]);
    };
    EXPECT_EQ(be32(16), 480);
    EXPECT_EQ(be32(20), 320);
}

// The resize comes at frame 10 and the dump at frame 20, so the dump shows the settled result: the
// stage keeps its 480x320 points while the output grows to 960x320 pixels.
TEST_F(BinaryTest, AScriptedResizeKeepsTheStageAndIsRecordedForTheReplay) {
    std::ofstream(dir / "script.txt") << "10 resize 960 320\n";
    ASSERT_EQ(
        run(common() + " --size 480x320 --frames 30 --script '" + (dir / "script.txt").string() +
            "' --record '" + (dir / "rec.txt").string() + "' --screenshot 20:'" +
            (dir / "shot.png").string() + "' --dump 20:'" + (dir / "a.json").string() + "'"),
        0)
        << output();
    std::ifstream rec(dir / "rec.txt");
    std::stringstream lines;
    lines << rec.rdbuf();
    EXPECT_NE(lines.str().find("10 resize 960 320\n"), std::string::npos) << lines.str();
    fs::remove_all(dir / "store");
    ASSERT_EQ(run(common() + " --size 480x320 --frames 30 --script '" + (dir / "rec.txt").string() +
                  "' --dump 20:'" + (dir / "b.json").string() + "'"),
              0)
        << output();
    const auto a = readJson(dir / "a.json");
    ASSERT_FALSE(a.is_discarded());
    EXPECT_EQ(a, readJson(dir / "b.json"));
    EXPECT_EQ(a["stage"], (nlohmann::json{{"width", 480.0}, {"height", 320.0}}));
    EXPECT_EQ(a["output"], (nlohmann::json{{"width", 960}, {"height", 320}}));

    // The screenshot holds the whole output.
    std::ifstream in(dir / "shot.png", std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), 960);
    EXPECT_EQ(be32(20), 320);
}

// Usage errors exit with 2, while asking for help counts as success. The script error must also
// name the line, here the first, because "fly" is no known event.
TEST_F(BinaryTest, RefusesBadFlagsAndScriptsWithExitCodeTwo) {
    EXPECT_EQ(run("--frames"), 2);
    EXPECT_NE(output().find("--frames needs a value"), std::string::npos) << output();
    EXPECT_EQ(run("--wings"), 2);
    std::ofstream(dir / "bad.txt") << "5 fly 1 2\n";
    EXPECT_EQ(run(common() + " --script '" + (dir / "bad.txt").string() + "'"), 2);
    EXPECT_NE(output().find("line 1"), std::string::npos) << output();
    EXPECT_EQ(run("--help"), 0);
}

}  // namespace
}  // namespace pf
