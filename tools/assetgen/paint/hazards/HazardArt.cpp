#include "HazardArt.h"

#include "../Placeholder.h"

namespace assetgen::art {

void paintHazardArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    paintPlaceholder(canvas, name, frame, frameCount);
}

}  // namespace assetgen::art
