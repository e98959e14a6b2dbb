#pragma once

// Saving the correction for good: the standards excluded in the drift plot are remarked, the
// sequence passes to the samples phase, the master file is rewritten and the log file of the
// correction is written beside it. Closing without saving forgets the exclusions.

#include <array>
#include <string>
#include <vector>

#include "core/Store.h"
#include "files/MasterFile.h"
#include "platform/Platform.h"

namespace zelkor::drift {

inline constexpr const char* notConsideredRemark = "not condsidered at drift correction";

using files::logPathFor;

// The text that tells how ratio k (0..3) was corrected: corrText(k), or that it was not corrected.
std::string correctionText(const Store& s, int k);
// The four texts, each followed by two carriage returns: the "details of interpolation" message.
std::string correctionDetails(const Store& s);

// The lines of the log, without line ends: 56, and four more behind the line of the secondary
// standards for each secondary standard evaluated, with its figures under its name. `basisText`
// is the interpolation basis as the window's chooser shows it. The dates of the data file and the
// default file are empty when the file is missing.
// A `rebuilt` log (written when the master file is opened) gives only what the record holds and
// says "not recorded" for the rest: the day of the correction, the default file, the selection,
// rejection, U-isotope, outlier, common-lead and uncertainty settings.
std::vector<std::string> driftLogLines(const Store& s, platform::Platform& platform,
                                       const std::string& basisText, bool rebuilt = false);

inline constexpr const char* notRecorded = "not recorded";

// The log's line under its common-lead correction: the rows of the standards in the drift fits
// whose common lead the factors took removed, and those taken as measured. Empty when none was
// taken removed and the common-lead correction is not in use (the log then reads as before).
std::string fittedStandardsLead(const Store& s, bool leadCorrectionInUse);

// The log's basis line from the basis each ratio (0..3) was fitted on, as the chooser named it
// (empty for a ratio not interpolated): that basis when they agree (`shown`, the chooser's text,
// when none was), otherwise each ratio's basis.
std::string basisLine(const std::array<std::string, 4>& basisOfRatio, const std::string& shown);

enum class SaveOutcome {
    saved,         // master and log written; the time-selection window goes on with the samples
    masterFailed,  // nothing changed: the phase and the remarks are as before; the window stays
    logFailed,     // the master file is saved; the log is not (a message said so); the window stays
    unchangeable,  // the correction and its log were saved before: nothing is written (said so)
};

// The save command. On success it hands over: reductionDone False, and reopenOnActivate True when
// the sequence has a sample to continue with (otherwise a message says there is none). Once the
// master file holds the correction (phase 3), a save writes the log when it is missing.
SaveOutcome saveCorrection(Store& s, platform::Platform& platform, const std::string& basisText);

// The basis line of a log written after the correction window was closed: the window's choice is
// not kept in the master file.
inline constexpr const char* notRecordedBasis =
    "Interpolation basis: not recorded (this log was written when the master file was opened)";

// A master file opened in the samples phase without its log (the log's write failed, or the
// program ended between the two writes) gets it now, from the record: what it does not hold is
// said to be not recorded, and the secondary standards' figures are computed from its rows.
// False, after a message naming the log, when it cannot be written.
bool writeMissingLog(Store& s, platform::Platform& platform);

// Leaving without saving: every exclusion of the drift plot is forgotten, and before the
// correction is saved, everything it put in the record (factors, corrected values, the header's
// sensitivities, figures and texts) is taken out.
void closeCorrection(Store& s);

}  // namespace zelkor::drift
