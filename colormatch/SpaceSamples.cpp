/*
 * Maps an ICC data colour space signature to how many samples a pixel of it has, with a switch
 * over the Little CMS signature constants; unlisted signatures give 0.
 */
#include "SpaceSamples.h"

#include <lcms2.h>

namespace colormatch {

int SpaceSamples(uint32_t colorSpace) {
    switch (colorSpace) {
        case cmsSigGrayData:
        case cmsSigGamutTag:  // gamut data ('gamt') has one sample
            return 1;
        case cmsSig2colorData:
            return 2;
        case cmsSigXYZData:
        case cmsSigLabData:
        case cmsSigLuvData:
        case cmsSigYCbCrData:
        case cmsSigYxyData:
        case cmsSigRgbData:
        case cmsSigHsvData:
        case cmsSigHlsData:
        case cmsSigCmyData:
        case cmsSig3colorData:
            return 3;
        case cmsSigCmykData:
        case cmsSig4colorData:
            return 4;
        // Each n-colour signature from 5 to 15 gives n, so 15 is the highest count returned.
        case cmsSig5colorData:
            return 5;
        case cmsSig6colorData:
            return 6;
        case cmsSig7colorData:
            return 7;
        case cmsSig8colorData:
            return 8;
        case cmsSig9colorData:
            return 9;
        case cmsSig10colorData:
            return 10;
        case cmsSig11colorData:
            return 11;
        case cmsSig12colorData:
            return 12;
        case cmsSig13colorData:
            return 13;
        case cmsSig14colorData:
            return 14;
        case cmsSig15colorData:
            return 15;
        // Named colour data and unknown signatures land here; IccProfile::Samples passes this 0 on
        // as unknown.
        default:
            return 0;
    }
}

}  // namespace colormatch
