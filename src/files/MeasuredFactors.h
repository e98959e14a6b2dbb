#pragma once

// Drift factors an earlier version fitted to standards with their common lead. Standards reduced
// with the "204Pb based correction" now enter the fit without their common lead, and the
// correction states it on each such row in its common-lead corrected ratios over the factors. The
// version before fitted them as measured and wrote no such ratios on a standard row: a corrected
// record whose standard rows are marked "yes / by 204Pb cps", with a number for their common
// 206Pb, and hold factors but no common-lead corrected ratio, was corrected that way. Its factors
// carry the standards' common lead, and so does every result saved on them (at 1 % common 206Pb
// the samples' 207Pb/206Pb ages come out some 200 Ma young). The cells cannot give back factors
// without it (the fit and its basis are not recorded), so the record is named when it opens, and
// no result is saved on those factors before the user says so.

#include <string>
#include <vector>

namespace zelkor {
struct MasterArea;
struct ProgramArea;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::files {

struct MeasuredFactors {
    // The standard rows (1 on) that the factors took as measured though they were reduced
    // without their common lead, and their common 206Pb and 207Pb in per cent, least and most.
    // A row whose shares both read 0 is not among them: its common lead lies below the cells'
    // digits, and so does what it moves.
    std::vector<int> rows;
    double leastShare = 0, mostShare = 0;
    double least207 = 0, most207 = 0;
    bool has207 = false;  // a row states its common 207Pb
    // What those shares move in the samples' corrected 206Pb/238U, 207Pb/235U and 207Pb/206Pb, in
    // per cent, against factors fitted without them: each standard of the fit moves its ratio
    // by its own share (207Pb/206Pb by both), and a fit through the standards keeps their mean,
    // so the factors move by the mean over every standard they rest on, those without common
    // lead counting 0.
    double move68 = 0, move75 = 0, move76 = 0;
    // The standards the factors rest on (the named rows' materials, not rejected), of which the
    // rows above are a part.
    int fitted = 0;
    // Sample rows and further selections that already hold results on these factors.
    int resultsSaved = 0;

    bool found() const { return !rows.empty(); }
};

// What the record holds of such a correction; nothing found where its standards were fitted as
// the present version fits them, or it holds no correction. A record that takes no result for
// rows of another or unknown meaning (olderMeanings) is named there, and nothing is found here.
MeasuredFactors measuredFactors(const MasterArea& master);

// The message when the master file `name` opens: the rows, what rests on them and what the user
// can do. Empty when there is nothing to say.
std::string measuredFactorsText(const MasterArea& master, const std::string& name);

// Before a result is saved into the record in process: true when it may be saved on the record's
// factors. Where they carry the standards' common lead, the user is asked (Yes/No, No by default)
// until a Yes, which holds for the open master file (`measuredFactorsAcceptedFor`, cleared when a
// master file is opened; a copy saved under another name is asked for anew). A No saves nothing.
bool mayStoreOnFactors(MasterArea& master, const ProgramArea& prog, platform::Platform& platform);

}  // namespace zelkor::files
