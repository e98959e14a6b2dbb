#include "reduction/CorrectionSwitches.h"

#include "core/Store.h"
#include "core/VbText.h"
#include "reduction/StoreNumbers.h"

namespace zelkor::reduction {

namespace {

// A share to the nearest per cent, or to one decimal when it lies strictly between 0 and 1.
std::string shownShare(const Value& pct) {
    const double p = leadingNum(pct);
    return vb::generalNumber(vb::Round(p, (p > 0.0 && p < 1.0) ? 1 : 0));
}

} // namespace

std::string commonLeadCaption(const Store& s) {
    const std::string head = " Common 6, 7, 8:    ";
    if (s.comPb6Pct.isText() && s.comPb6Pct.text() == "n.c.")
        return head + s.comPb6Pct.toText() + "     " + s.comPb7Pct.toText() + "     " +
               s.comPb8Pct.toText() + " ";
    return head + shownShare(s.comPb6Pct) + "%     " + shownShare(s.comPb7Pct) + "%     " +
           shownShare(s.comPb8Pct) + "% ";
}

} // namespace zelkor::reduction
