// The status strip of a sequence: one segment per row, coloured by the row's kind and whether it
// was processed, a black mark over the row on screen; a click opens the clicked row.

#include <algorithm>
#include <cmath>

#include "core/MasterColumns.h"
#include "sequence/SaveRow.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

namespace {

forms::Color rowColour(const Store& s, int r) {
    const std::string type = s.mstMatrix(mst::rowType, r).toText();
    const bool processed = !s.mstMatrix(mst::mr68, r).isBlank();
    if (type == "STD") return processed ? forms::QBColor(12) : forms::RGB(255, 192, 192);
    if (type.empty()) return processed ? forms::QBColor(10) : forms::RGB(192, 255, 192);
    return processed ? forms::RGB(255, 192, 128) : forms::RGB(255, 255, 128);
}

// Positions are handed to the drawing in single precision.
double single(double x) {
    return static_cast<float>(x);
}

}  // namespace

void frm2_UP::Status_Bar() {
    if (s.nFiles < 1) return;
    const double W = pictStatus.Width, H = pictStatus.Height;
    const double n = s.nFiles;
    // Every drawing paints the whole strip anew; clearing first keeps the drawing from growing
    // with each reduction.
    pictStatus.Cls();
    // Every box starts at the left edge, so drawing from the last row to the first leaves each
    // row its own segment.
    for (int r = s.nFiles; r >= 1; --r)
        pictStatus.Box(0, single(0.2 * H), single(r / n * W * 0.992), single(H), rowColour(s, r),
                       true);
    pictStatus.Box(0, 0, single(W), single(0.2 * H), forms::QBColor(15), true);
    pictStatus.Box(single((s.curRow - 1) / n * W * 0.992), 0, single(s.curRow / n * W * 0.992),
                   single(0.5 * H), forms::QBColor(0), true);
}

int frm2_UP::statusRowAt(double x) const {
    const double W = pictStatus.Width;
    if (W <= 0) return 1;
    const int r = static_cast<int>(std::floor(x / W * s.nFiles + 1));
    // A click on the right edge (or beyond, while dragging) still means the last row.
    return std::clamp(r, 1, s.nFiles);
}

void frm2_UP::pictStatus_MouseDown(int, int, float X, float) {
    if (s.nFiles < 1) return;
    const int r = statusRowAt(X);
    if ((s.mstPhase == 1 || s.mstPhase == 2) && !isStandardRow(r)) {
        prog.platform.msgBox(
            "You are still in the processing of standard files.\r\rOnly standard files can be "
            "opened now.\r\r",
            "Sample files are not available now.", platform::Icon::Exclamation);
        return;
    }
    sequence::warnOfFittedStandard(s, s, prog.platform, r);
    openRow(r);
}

}  // namespace zelkor::timeselect
