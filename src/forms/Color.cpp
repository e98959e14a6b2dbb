/*
 * Maps a palette index to one of sixteen fixed colours built with RGB.
 */
#include "forms/Color.h"

namespace zelkor::forms {

Color QBColor(int index) {
    static constexpr Color palette[16] = {
        RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
        RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
        RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255),
    };
    // The double modulo maps negatives into 0 to 15: -1 gives 15, 17 gives 1.
    return palette[((index % 16) + 16) % 16];
}

}  // namespace zelkor::forms
