#include "reduction/ResultView.h"

#include <algorithm>
#include <cmath>

#include "core/SliceAxis.h"
#include "core/Store.h"
#include "import/TimeUnit.h"
#include "reduction/BlankCorrection.h"
#include "reduction/ReductionMath.h"
#include "reduction/ReductionSteps.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

namespace {

// A blank interval that begins below the threshold and then holds a run above it is background
// followed by the ablation signal, not a high background.
bool blankHoldsSignal(const AnalysisArea& an, const SelectionArea& sel, int column,
                      double threshold, long run) {
    if (sel.blkStart.isBlank() || sel.blkEnd.isBlank() || run < 1) return false;
    const long first = std::max(1L, whole(sel.blkStart));
    const long last = std::min(static_cast<long>(an.nSlices), whole(sel.blkEnd));
    if (first > last || an.rawSignal(first, column) > threshold) return false;
    long above = 0;
    for (long i = first + 1; i <= last; ++i) {
        above = an.rawSignal(i, column) > threshold ? above + 1 : 0;
        if (above == run) return true;
    }
    return false;
}

// A uranium isotope that the file lacks is computed from the other one for the ratios; the
// search does not test a computed signal, and says what the data hold instead.
std::string computedUranium(const SettingsArea& set, const AnalysisArea& an) {
    const std::string ratio = " with the 238U/235U ratio of the defaults (" + set.UU8_5.toText() +
                              "), and the signal start is not searched on a computed signal.";
    if (set.setSig1.equals("238U") && an.calcU238.equals(0))
        return " Its count rates were computed from those of 235U" + ratio;
    if (set.setSig1.equals("235U") && an.calcU235.equals(0))
        return " Its count rates were computed from those of 238U" + ratio;
    return {};
}

}  // namespace

long firstRunAbove(const AnalysisArea& an, int column, double threshold, long run, long from) {
    for (long j = from; j <= an.nSlices - run - 1; ++j) {
        long above = 0;
        for (long i = 1; i <= run; ++i)
            if (an.rawSignal(j + i, column) > threshold) ++above;
        if (above == run) return j;
    }
    return 0;
}

void searchBeamStart(const SettingsArea& set, const AnalysisArea& an, SelectionArea& sel,
                     const ResultsArea& res, const std::string& title, ResultView& v) {
    const std::string CR = "\r";
    int column = 0;
    for (int i = 1; i <= 15; ++i)
        if (set.setSig1.equals(an.dispIsoName(i))) column = an.dispIso(i);
    if (column == 0) {
        warn(v, title,
             "Error occurred at the automatic detection of signal start." + CR + CR +
                 "The tested analyte  (" + set.setSig1.toText() +
                 ")  is not present in the sample file." + computedUranium(set, an) + CR + CR +
                 "Select another analyte for testing the signal criterion in the Default window." +
                 CR + CR + CR +
                 "The signal start can be set manually by clicking on the label 'Signal ON'.");
        sel.beamStart = 1;
        return;
    }
    const double threshold = strictNumber(set.setSig2);
    const long run = whole(set.setSig3);
    if (res.blkMean(column) > threshold && blankHoldsSignal(an, sel, column, threshold, run)) {
        // The laser fired inside the blank interval: a higher threshold would not help, the
        // blank must be placed before the signal.
        const long rise = firstRunAbove(an, column, threshold, run, 1);
        std::string where = rise > 0 ? "The signal of " + set.setSig1.toText() +
                                           " starts after slice " + vb::generalNumber(rise) + ". "
                                     : std::string();
        warn(v, title,
             "Error occurred at the automatic detection of signal start." + CR + CR +
                 "The blank interval (slices " + sel.blkStart.toText() + " to " +
                 sel.blkEnd.toText() + ") holds the ablation signal: the blank of " +
                 set.setSig1.toText() + " (" + vb::generalNumber(std::floor(res.blkMean(column))) +
                 ") exceeds the threshold (" + set.setSig2.toText() + ")." + CR + CR + where +
                 "Set the blank interval before the signal starts: by SHIFT + LEFT and SHIFT + "
                 "RIGHT clicks, or for every file in the pre-defined selection of the Default "
                 "Window.");
        sel.beamStart = 1;
        return;
    }
    if (res.blkMean(column) > threshold) {
        warn(v, title,
             "Error occurred at the automatic detection of signal start." + CR + CR +
                 "The threshold value of the tested analyte is less than the blank." + CR + CR +
                 set.setSig1.toText() +
                 "  Blank:  " + vb::generalNumber(std::floor(res.blkMean(column))) +
                 "  Threshold:  " + set.setSig2.toText() + CR + CR +
                 "Increase the threshold value in the Default Window or select another analyte.");
        sel.beamStart = 1;
        return;
    }
    const long found = firstRunAbove(an, column, threshold, run, whole(set.setSig4));
    if (found > 0) sel.beamStart = static_cast<int>(found);
}

namespace {

// Blank statistics of the selection just set, for the signal-start search that follows.
void blankOfTheSelection(Store& s) {
    const double b0 = strictNumber(s.blkStart), b1 = strictNumber(s.blkEnd);
    // A blank that the reduction would refuse has no mean to compare with: no blank then.
    if (b0 >= 1 && b1 <= s.nSlices && b1 - b0 >= 3) {
        try {
            reduction::blankStatistics(s.setMinMaxBL, s, s, s);
            return;
        } catch (const RunTimeError&) {
        }
    }
    for (int k = 1; k <= s.nAnalytes; ++k) s.blkMean(k) = 0;
}

// The values of a selection in seconds become the first slice whose time lies beyond each; a value
// that no slice lies beyond (at or past the file's last time) stands for the file's end: a time is
// never a slice number. Where slices share their time (written more coarsely than they follow
// each other), a time does not name one slice: the text that says so for the bounds in use, or
// empty text.
std::string secondsToSlices(const Store& s, Value& blk1, Value& blk2, Value& sig1, Value& sig2,
                            Value& delay, Value& length) {
    auto timeOf = [&](int j) { return strictNumber(s.sliceTime(j)); };
    auto shared = [&](int j) {
        return j >= 1 && ((j > 1 && timeOf(j - 1) == timeOf(j)) ||
                          (j < s.nSlices && timeOf(j + 1) == timeOf(j)));
    };
    const bool relative = s.setPreSelAbs.equals(1);
    struct Bound {
        Value& value;
        const char* name;
        bool used;
    };
    const Bound bounds[] = {{blk1, "blank from", true},
                            {blk2, "blank until", true},
                            {sig1, "signal from", !relative},
                            {sig2, "signal until", !relative},
                            {delay, "delay after Signal ON", relative},
                            {length, "length", relative}};
    std::string list;
    int example = 0;
    for (const Bound& b : bounds) {
        const double t = strictNumber(b.value);
        b.value = s.nSlices;
        for (int j = 1; j <= s.nSlices; ++j) {
            if (timeOf(j) <= t) continue;
            b.value = j;
            if (b.used && (shared(j) || shared(j - 1))) {
                if (example == 0) example = shared(j - 1) ? j - 1 : j;
                list += (list.empty() ? "" : "; ") + std::string(b.name) + " " +
                        vb::generalNumber(t) + " s: slice " + std::to_string(j);
            }
            break;
        }
    }
    if (list.empty()) return {};
    int first = example, last = example;
    while (first > 1 && timeOf(first - 1) == timeOf(example)) --first;
    while (last < s.nSlices && timeOf(last + 1) == timeOf(example)) ++last;
    return "The pre-defined selection in seconds was applied, but the slice times of this file "
           "repeat (slices " +
           std::to_string(first) + " to " + std::to_string(last) + " are all written at " +
           vb::generalNumber(timeOf(example)) +
           " s): the times are written more coarsely than the slices follow each other, so a "
           "time does not name one slice. Each bound was set to the first slice whose time lies "
           "beyond it: " +
           list +
           ".\r\rCheck the selection on the plot, or give the pre-defined selection in time "
           "slices in the Default window.";
}

// How a refused placement ends its message.
constexpr const char* notApplied =
    ", so it was not applied.\r\rCheck the pre-defined selection in the Default window.";

// The file's slices and the times they run over, for the refusals of a selection in seconds.
std::string timeSpan(const AnalysisArea& an) {
    return "this file, whose " + std::to_string(an.nSlices) + " slices run from " +
           vb::generalNumber(strictNumber(an.sliceTime(1))) + " s to " +
           vb::generalNumber(strictNumber(an.sliceTime(an.nSlices))) + " s";
}

std::string interval(const Value& from, const Value& until) {
    return "(" + vb::generalNumber(strictNumber(from)) + " s to " +
           vb::generalNumber(strictNumber(until)) + " s)";
}

// Why the pre-defined selection in seconds cannot be placed on the slice times of this file, or
// empty text. The interval that starts after its end is refused whatever the file, one that lies
// wholly before or after the file's slices is refused naming the times the file spans; what only
// reaches beyond the file is cut to it when the values become slices.
std::string refusalInSeconds(const SettingsArea& set, const AnalysisArea& an) {
    // A unit scaled by a figure ("Time [10^-3 s]") is no unit read here: taken by its word alone,
    // milliseconds would be placed as seconds.
    std::string counts;
    if (import::statedTimeUnit(an.timeHead).kind == import::StatedTimeUnit::Unreadable)
        counts = "states its unit in a form the program does not read";
    else if (const std::string unit = import::otherTimeUnit(an.timeHead); !unit.empty())
        counts = "counts " + unit;
    if (!counts.empty())
        return "The pre-defined selection is given in seconds, but the time column of this file "
               "(\"" +
               an.timeHead + "\") " + counts +
               ", so it was not applied.\r\rThe times are read as they stand, not converted to "
               "seconds: give the pre-defined selection in time slices in the Default window, or "
               "export the file with its times in seconds.";
    const double first = strictNumber(an.sliceTime(1));
    const double last = strictNumber(an.sliceTime(an.nSlices));
    auto placed = [&](const char* what, const Value& from, const Value& until) -> std::string {
        const std::string named = std::string("The pre-defined ") + what + " interval ";
        if (strictNumber(from) > strictNumber(until))
            return named + "starts after its end " + interval(from, until) + notApplied;
        if (strictNumber(from) >= last)
            return named + interval(from, until) + " begins at or after the last slice of " +
                   timeSpan(an) + notApplied;
        if (strictNumber(until) < first)
            return named + interval(from, until) + " ends before the first slice of " +
                   timeSpan(an) + notApplied;
        return {};
    };
    std::string why = placed("blank", set.setPreSelB1, set.setPreSelB2);
    if (why.empty() && !set.setPreSelAbs.equals(1))
        why = placed("signal", set.setPreSel1, set.setPreSel2);
    return why;
}

}  // namespace

bool applyPreDefinedSelection(Store& s, ResultView& v) {
    Value blk1 = s.setPreSelB1, blk2 = s.setPreSelB2, sig1 = s.setPreSel1, sig2 = s.setPreSel2;
    Value delay = s.setPreSelD, length = s.setPreSelL;

    // Values in seconds need the file's slice times: taken as slice numbers they would select
    // other slices than they say.
    if (s.setPreSelSec.equals(1) && s.hasTime != 1) {
        warn(v, s.programTitle,
             "The pre-defined selection is given in seconds, but this file has no slice times "
             "(its layout names no time column), so it was not applied.\r\rName the time column "
             "of the layout in 'Customize Import', or give the pre-defined selection in time "
             "slices in the Default window.");
        return false;
    }
    // In seconds: each value becomes the first slice whose time lies beyond it.
    const bool inSeconds = s.setPreSelSec.equals(1);
    std::string ambiguous;
    if (inSeconds) {
        const std::string why = refusalInSeconds(s, s);
        if (!why.empty()) {
            warn(v, s.programTitle, why);
            return false;
        }
        ambiguous = secondsToSlices(s, blk1, blk2, sig1, sig2, delay, length);
    }

    // Bounds beyond the file are brought to its first or last slice; an interval that starts
    // after its end is refused, and the selection stays as it was.
    auto limited = [&](const Value& bound) {
        return Value(
            std::clamp(strictNumber(bound), 1.0, static_cast<double>(std::max(s.nSlices, 1))));
    };
    auto refused = [&](const char* what, const Value& from, const Value& until) {
        warn(v, s.programTitle,
             std::string("The pre-defined ") + what + " interval starts after its end (slice " +
                 from.toText() + " to " + until.toText() + ") in this file" + notApplied);
        return false;
    };
    blk1 = limited(blk1);
    blk2 = limited(blk2);
    if (strictNumber(blk1) > strictNumber(blk2)) return refused("blank", blk1, blk2);
    const Value keptBlkStart = s.blkStart, keptBlkEnd = s.blkEnd;
    const double keptBlkStartX = s.blkStartX, keptBlkEndX = s.blkEndX;
    const std::string keptBlkCount = v.lblBLKtolig.Caption;

    auto xOf = [&](const Value& bound) {
        return sliceToX(strictNumber(bound), s.nSlices, v.pict1.Width);
    };
    s.blkStart = blk1;
    s.blkEnd = blk2;
    s.blkStartX = xOf(s.blkStart);
    s.blkEndX = xOf(s.blkEnd);
    v.lblBLKtolig.Caption =
        " " + vb::generalNumber(strictNumber(s.blkEnd) - strictNumber(s.blkStart) + 1) + " ";

    // The search compares its threshold with the blank of this file's selection, not with the
    // blank of whatever was reduced before.
    s.nBlkSlices = strictNumber(s.blkEnd) - strictNumber(s.blkStart) + 1;
    blankOfTheSelection(s);
    runStep(Step::signalStart, s, v);

    Value from = sig1, until = sig2;
    if (s.setPreSelAbs.equals(1)) {
        from = s.beamStart + strictNumber(delay);
        until = s.beamStart + strictNumber(delay) + strictNumber(length);
    }
    auto keepTheBlank = [&] {
        s.blkStart = keptBlkStart;
        s.blkEnd = keptBlkEnd;
        s.blkStartX = keptBlkStartX;
        s.blkEndX = keptBlkEndX;
        v.lblBLKtolig.Caption = keptBlkCount;
    };
    // A delay in seconds that leads past the file's last slice leaves no signal to place.
    if (inSeconds && s.setPreSelAbs.equals(1) &&
        (strictNumber(from) > s.nSlices ||
         strictNumber(s.setPreSelD) >= strictNumber(s.sliceTime(s.nSlices)))) {
        keepTheBlank();
        warn(v, s.programTitle,
             "The pre-defined signal interval, " + vb::generalNumber(strictNumber(s.setPreSelD)) +
                 " s after Signal ON (slice " + std::to_string(s.beamStart) +
                 "), begins after the last slice of " + timeSpan(s) + notApplied);
        return false;
    }
    from = limited(from);
    until = limited(until);
    if (strictNumber(from) > strictNumber(until)) {
        keepTheBlank();
        return refused("signal", from, until);
    }
    s.sigStart = from;
    s.sigEnd = until;
    s.sigStartX = xOf(s.sigStart);
    v.lblUpp.Caption = s.sigEnd.toText();
    v.lblUpp.Left =
        boundLabelLeft(v.pict1.Left, v.pict1.Width, xOf(s.sigEnd), v.lblUpp.Width, true);
    s.sigEndX = xOf(s.sigEnd);

    if (!s.sigStart.isBlank() && !s.sigEnd.isBlank())
        s.nSigSlices = strictNumber(s.sigEnd) - strictNumber(s.sigStart) + 1;
    s.nBlkSlices = strictNumber(s.blkEnd) - strictNumber(s.blkStart) + 1;

    auto timeText = [&](const Value& bound) {
        const Value& t = s.sliceTime(whole(bound));
        return " " + (t.isBlank() ? std::string() : vb::Format(strictNumber(t), "0.0")) + " ";
    };
    v.lblSec1.Caption = timeText(s.sigStart);
    v.lblSec2.Caption = timeText(s.sigEnd);
    v.lblSecBL1.Caption = timeText(s.blkStart);
    v.lblSecBL2.Caption = timeText(s.blkEnd);
    if (!ambiguous.empty()) warn(v, s.programTitle, ambiguous);
    return true;
}

}  // namespace zelkor::reduction
