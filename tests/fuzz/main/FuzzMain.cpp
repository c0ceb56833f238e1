// libFuzzer's entry for one reader, named by PINKFLIGHT_FUZZ_TARGET at build time.
#include <cstdlib>
#include <cstring>

#include "../FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pf::fuzz::Target* const target = [] {
        for (const pf::fuzz::Target& t : pf::fuzz::kTargets) {
            if (std::strcmp(t.name, PINKFLIGHT_FUZZ_TARGET) == 0) {
                return &t;
            }
        }
        std::abort();
    }();
    return target->run(data, size);
}
