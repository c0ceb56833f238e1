/*
 * Turns a variant number from 1 to 4 into the numbers and the face that drive the cell painter.
 * Each case overrides fields of a default CellLook, and what it leaves alone keeps the header's
 * value, such as browTilt 1.0 for variants 1 and 2.
 */
#include "CellLook.h"

#include <stdexcept>
#include <string>

#include "../../Palette.h"

namespace assetgen::art::hazards {

CellLook runCellLook(int variant) {
    using namespace palette;
    CellLook look;
    switch (variant) {
        case 1:  // big soft lumps
            look.body = cellPurple;
            look.lumps = 5;
            look.lumpAmp = 0.11;
            look.spots = 3;
            look.mouth = CellLook::Mouth::Frown;
            break;
        case 2:  // spiky, grinning
            look.body = cellLime;
            look.lumps = 0;
            // A count above zero makes bodyPath take the spiky outline, where lumps and lumpAmp
            // play no part.
            look.spikes = 9;
            look.spikeLen = 0.2;
            look.spots = 2;
            look.mouth = CellLook::Mouth::Teeth;
            break;
        case 3:  // many small lumps and a rash of spots
            look.body = cellCoral;
            look.lumps = 9;
            look.lumpAmp = 0.07;
            look.spots = 5;
            look.mouth = CellLook::Mouth::Grimace;
            look.browTilt = 1.3;
            break;
        case 4:  // few long spikes
            look.body = cellTeal;
            look.lumps = 0;
            look.spikes = 6;
            look.spikeLen = 0.28;
            look.spots = 3;
            look.mouth = CellLook::Mouth::Frown;
            look.browTilt = 1.2;
            break;
        default:
            // Stops an unknown number before anything is painted, as paintCancerCell asks for the
            // look first.
            throw std::invalid_argument("no cancer cell variant " + std::to_string(variant));
    }
    return look;
}

}  // namespace assetgen::art::hazards
