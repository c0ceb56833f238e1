#include "HomeArt.h"

#include "../Placeholder.h"

namespace assetgen::art {

void paintHomeArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    paintPlaceholder(canvas, name, frame, frameCount);
}

}  // namespace assetgen::art
