#pragma once

#include <string>

namespace assetgen {

/// The font files, installed from Debian's packages, that every text of the artwork is
/// rendered from. Paths are found by the build and passed on the generator's command line.
struct FontFiles {
    std::string pixel;  ///< a pixel TrueType font
    std::string bold;   ///< a bold geometric sans
};

}  // namespace assetgen
