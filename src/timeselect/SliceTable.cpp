#include "timeselect/SliceTable.h"

#include <string>

#include "core/Store.h"
#include "reduction/ReductionMath.h"
#include "runtime/VbText.h"
#include "timeselect/AnalysisExport.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

std::string buildSliceTable(const Store& s, const platform::DateTime& today) {
    const long first = reduction::whole(s.sigStart), last = reduction::whole(s.sigEnd);
    std::string table;
    // Fields joined by TABs; every line, the last one included, ends with a CR.
    auto line = [&table](const std::string& fields) { table += fields + "\r"; };
    auto perSlice = [&](const std::string& lead, auto field) {
        std::string l = lead;
        for (long k = first; k <= last; ++k) l += "\t" + field(k);
        line(l);
    };

    line(
        "* * * * *  Zelkor  -  Export of processed Laser-ICP-MS U/Pb data  (table contains only "
        "the selected time slices)");
    line("Data are blank corrected cps and uncorrected isotope ratios");
    line("Date of processing:\t" + vb::dateText(today));
    line("Data File:\t" + s.dataFileName);
    line("Blank time slices:\t" + s.blkStart.toText() + " to " + s.blkEnd.toText());
    line("");
    perSlice("\t\tTime slices:", [](long k) { return std::to_string(k); });
    perSlice("Isotopes\tBlank [cps]\tOutliers:",
             [&](long k) { return std::string(s.rejFlag(k) > 0 ? "rejected" : ""); });
    // Every analyte column, the first one included.
    for (int j = 1; j <= s.nAnalytes; ++j)
        perSlice(s.analyteName(j) + "\t" + vb::Format(s.blkMean(j), "0") + "\t",
                 [&](long k) { return vb::Format(s.cpsBlk(k, j), "0"); });
    line("ISOTOPE RATIOS");
    // Slot 4 holds 232Th/238U; its label says so.
    const char* ratios[] = {"",           "206Pb/238U", "207Pb/235U", "208Pb/232Th",
                            "232Th/238U", "207Pb/206Pb"};
    for (int slot = 1; slot <= 5; ++slot)
        perSlice(std::string(ratios[slot]) + "\t\t",
                 [&](long k) { return vb::Format(s.sliceRatio(k, slot), "0.0000"); });
    return table;
}

void frm2_UP::cmdCopySel_Click() {
    // The button is offered once the selection is reduced; the guard keeps a stray click harmless.
    if (!allBoundsSet() || !analysisBelongsTo(s.dataFilePath, s.dataFileName)) return;
    if (!placeOnClipboard(prog.platform, buildSliceTable(s, prog.platform.now())))
        warn(
            "Error occurred while trying to copy the time slices to the clipboard, please "
            "retry.");
}

}  // namespace zelkor::timeselect
