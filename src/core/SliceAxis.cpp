#include "core/SliceAxis.h"

#include <cmath>

#include "runtime/Checked.h"

namespace zelkor {

double sliceToX(double slice, long nSlices, double width) {
    return checked::div(width * slice, static_cast<double>(nSlices));
}

long xToSlice(double x, long nSlices, double width) {
    return checked::toInt32(std::floor(checked::div(x, width) * nSlices + 0.5));
}

}  // namespace zelkor
