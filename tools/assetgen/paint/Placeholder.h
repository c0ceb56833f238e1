#pragma once

#include <string>

#include "../Canvas.h"

namespace assetgen::art {

/// A loud magenta stand-in with the name written on it, for art not drawn yet.
void paintPlaceholder(Canvas& canvas, const std::string& name, int frame, int frameCount);

}  // namespace assetgen::art
