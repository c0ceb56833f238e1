/*
 * Runs the game binary in a shell, headless on the virtual clock for 20 frames, and compares its
 * exit status and printed text with what each case expects. Files that cannot be written give
 * status 1, a script that is a folder gives 2, and the last case writes both files and gives 0.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pf::test {
namespace {

namespace fs = std::filesystem;

/// The game binary asked for files it cannot write, or given a script it cannot read: each
/// says so on its output and the process ends with a failure status.
TEST(OutsideInterfaceTest, AFileAskedForThatCannotBeWrittenIsReportedAndFailsTheRun) {
    const fs::path work = fs::temp_directory_path() / ("pf-outside-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "a folder");
    std::ofstream(work / "taps.txt") << "5 down 100 100\n6 up\n";
    const std::string taps = (work / "taps.txt").string();
    // `args` goes into the shell command as it stands, so a path with a space needs its own
    // quotes. Each string in `said` must occur somewhere in the output; an empty list checks the
    // status alone.
    struct Case {
        std::string args;
        int status;
        std::vector<std::string> said;
    };
    // On Linux /dev/full opens normally and refuses writes as if the disk were full, while the
    // missing folder makes the opening itself fail.
    const std::vector<Case> cases = {
        {"--dump 10:/dev/full",
         1,
         {"Could not write the dump /dev/full", "1 of the files asked for could not be written"}},
        {"--screenshot 10:/dev/full",
         1,
         {"Could not save the screenshot /dev/full", "could not be written"}},
        {"--dump 10:" + (work / "missing" / "d.json").string(),
         1,
         {"Cannot write the dump", "could not be written"}},
        {"--script " + taps + " --record /dev/full",
         1,
         {"Could not write to the record file /dev/full", "could not be written"}},
        {"--script '" + (work / "a folder").string() + "'", 2, {"is a folder, not a file"}},
        {"--dump 10:" + (work / "d.json").string() +
             " --screenshot 10:" + (work / "s.png").string(),
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const fs::path out = work / "out.txt";
        const std::string command = std::string(PINKFLIGHT_ASSET_ROOT) +
                                    "/pinkflight --headless --clock virtual --frames 20 "
                                    "--store-dir '" +
                                    (work / "store").string() + "' " + c.args + " >'" +
                                    out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // The status holds an exit code only if the process exited. A crash shows up here, or
        // below as a shell status such as 139.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        std::ifstream in(out);
        const std::string said((std::istreambuf_iterator<char>(in)), {});
        for (const std::string& part : c.said) {
            EXPECT_NE(said.find(part), std::string::npos) << said;
        }
    }
    // Only the last case can have made these two files; file_size throws if one is absent.
    EXPECT_GT(fs::file_size(work / "d.json"), 0u);
    EXPECT_GT(fs::file_size(work / "s.png"), 0u);
    fs::remove_all(work);
}

}  // namespace
}  // namespace pf::test
