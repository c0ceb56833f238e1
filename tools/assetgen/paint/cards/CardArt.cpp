#include "CardArt.h"

#include "../Placeholder.h"

namespace assetgen::art {

void paintCardArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    paintPlaceholder(canvas, name, frame, frameCount);
}

}  // namespace assetgen::art
