#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

// Every input of a reader's corpus (the seeds, and whatever a fuzzing run saved as breaking
// it) goes through the reader again: a mended fault stays mended. A reader that breaks its
// promise aborts the test binary, under the sanitizers too.
TEST(FuzzCorpus, EveryReaderTakesEveryInputOfItsCorpus) {
    int inputs = 0;
    for (const pf::fuzz::Target& target : pf::fuzz::kTargets) {
        const fs::path dir = fs::path(PINKFLIGHT_FUZZ_CORPUS) / target.name;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                      0);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 10) << "the corpus is nearly empty";
}

}  // namespace
