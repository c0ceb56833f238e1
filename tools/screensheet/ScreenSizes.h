#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace screensheet {

/// One screen the game must look right on, in device pixels.
struct ScreenSize {
    std::string name;
    int width = 0;
    int height = 0;
};

/// The list of screen sizes kept as JSON: {"screens": [{"name": ..., "w": ..., "h": ...}]}.
class ScreenSizes {
  public:
    /// Reads the file. Entries without a name or with a size outside 1..16384 are skipped and
    /// named in `problems`; an unreadable or unparsable file gives no sizes and one problem.
    static std::vector<ScreenSize> read(const std::filesystem::path& path,
                                        std::vector<std::string>& problems);
};

}  // namespace screensheet
