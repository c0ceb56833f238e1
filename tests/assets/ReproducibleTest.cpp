#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "AssetFiles.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A second run of the generator must write the very same bytes as the build's run, or
// rebuilds would churn every asset and nobody could tell a real change from noise.
TEST(Reproducible, ASecondRunWritesIdenticalFiles) {
    const fs::path out =
        fs::temp_directory_path() / ("assetgen-again-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string gen = std::string("'") + ASSETGEN_PATH + "'";
    const std::string fonts = std::string(" --pixel-font '") + ASSETGEN_PIXEL_FONT +
                              "' --bold-font '" + ASSETGEN_BOLD_FONT + "'";
    const std::string o = out.string();
    // The five outputs are independent; run them side by side.
    const std::string cmd =
        "(" + gen + " --sounds --out '" + o + "/sounds' & " + gen + " --loading --out '" + o +
        "/assets/loading'" + fonts + " & " + gen + " --scale 1 --out '" + o +
        "/assets/1x' --contact '" + o + "/assets/contact-1x.png'" + fonts + " & " + gen +
        " --scale 2 --out '" + o + "/assets/2x' --contact '" + o + "/assets/contact-2x.png'" +
        fonts + " & " + gen + " --scale 4 --out '" + o + "/assets/4x' --contact '" + o +
        "/assets/contact-4x.png'" + fonts + " & " + "wait) > '" + o + "/log.txt' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(out / "log.txt");
    const fs::path built = assetfiles::assetRoot();
    for (const char* folder : {"sounds", "assets"}) {
        const auto again = assetfiles::listFiles(out / folder);
        const auto first = assetfiles::listFiles(built / folder);
        ASSERT_EQ(again, first) << folder << ": the two runs wrote different files";
        for (const fs::path& rel : first) {
            EXPECT_TRUE(slurp(built / folder / rel) == slurp(out / folder / rel))
                << folder << "/" << rel.string() << " differs between runs";
        }
    }
    fs::remove_all(out);
}

}  // namespace
