#include "drift/DriftSave.h"

#include <algorithm>
#include <cstdio>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftQuantities.h"
#include "drift/StandardsEvaluation.h"
#include "files/MasterFile.h"
#include "files/MasterOpenElsewhere.h"
#include "files/OlderMeanings.h"
#include "files/RecordReadOnly.h"
#include "files/TextFile.h"
#include "files/UserText.h"
#include "platform/Platform.h"
#include "runtime/NumberRules.h"
#include "runtime/VbText.h"

namespace zelkor::drift {

using zelkor::files::changedOnDiskRefusal;
using zelkor::files::fileExists;
using zelkor::files::noteSeenOnDisk;
using zelkor::files::Save_Master;
using zelkor::files::toCodePage;
using zelkor::files::writeFileAtomic;

namespace {

// The first ten characters of a file's modification date and time ("yyyy-mm-dd"); empty when the
// file is missing.
std::string fileDate(platform::Platform& platform, const std::string& path) {
    if (path.empty()) return {};
    const auto t = platform.fileModified(path);
    if (!t) return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t->year % 10000, t->month % 100, t->day % 100);
    return buf;
}

std::string text(const Value& v) {
    return v.toText();
}

bool is(const Value& v, double d) {
    return leadingNumber(v) == d;
}

std::string averagingMethod(const Value& v) {
    if (is(v, 2)) return "AMoR (= Arithmetic  Mean of Ratios)";
    if (is(v, 3)) return "MEDoR (= Median of Ratios)";
    if (is(v, 4)) return "Tzero (Intercept of lin. regression)";
    return "RoMa (= Ratio of Mean)";
}

// The three lines of standard-matching figures of one standard.
void figureLines(std::vector<std::string>& l, const Value aaDiff[3], const Value aaDisc[2],
                 const Value mswd[3]) {
    l.push_back("Average absolute difference from nominal age    206/238: " + text(aaDiff[0]) +
                "%     207/235: " + text(aaDiff[1]) + "%     207/206: " + text(aaDiff[2]) + "%");
    l.push_back("Average absolute discordance    206/238 vs 207/235: " + text(aaDisc[0]) +
                "%      206/238 vs 207/206: " + text(aaDisc[1]) + "%");
    l.push_back("MSWD  206/238: " + text(mswd[0]) + "     207/235: " + text(mswd[1]) +
                "     207/206: " + text(mswd[2]));
}

// The data file of the first row of the sequence that can be found: its date is the date of the
// measurements.
std::string measurementDate(const Store& s, platform::Platform& platform) {
    for (int r = 1; r <= s.nFiles; ++r) {
        const std::string name = s.mstMatrix(mst::fileName, r).toText();
        if (name.empty()) continue;
        const std::string date = fileDate(platform, s.mstDataDir + name);
        if (!date.empty()) return date;
    }
    return {};
}

// The slice count of the analysis in memory, when it is a file of the sequence; a table pasted or
// a file browsed meanwhile says nothing of the sequence.
std::string sequenceSlices(const Store& s) {
    if (!s.analysisOwned) return {};
    for (int r = 1; r <= s.nFiles; ++r) {
        const std::string name = s.mstMatrix(mst::fileName, r).toText();
        if (!name.empty() && s.analysisName == name && s.analysisPath == s.mstDataDir + name)
            return std::to_string(s.nSlices);
    }
    return {};
}

}  // namespace

std::string correctionText(const Store& s, int k) {
    static const char* const ratio[] = {"206/238", "207/235", "208/232", "207/206"};
    // A master file keeps "x" in the cell of a ratio that no interpolation corrected.
    const std::string& t = s.corrText(k);
    if (t.empty() || t == "x") return std::string(ratio[k]) + " not corrected.";
    return t;
}

std::string correctionDetails(const Store& s) {
    std::string text;
    for (int k = 0; k <= 3; ++k) text += correctionText(s, k) + "\r\r";
    return text;
}

std::string basisLine(const std::array<std::string, 4>& basisOfRatio, const std::string& shown) {
    static const char* const ratio[] = {"206/238", "207/235", "208/232", "207/206"};
    std::string common;
    bool differ = false;
    for (const std::string& b : basisOfRatio) {
        if (b.empty()) continue;
        if (common.empty()) common = b;
        differ = differ || b != common;
    }
    if (!differ) return common.empty() ? shown : common;
    // "Interpolation based on Primary standard" and its like: each ratio's basis after its name.
    const std::string lead = "Interpolation based on ";
    std::string line = lead + "other standards for each ratio --";
    for (int k = 0; k <= 3; ++k) {
        const std::string& b = basisOfRatio[static_cast<std::size_t>(k)];
        if (b.empty()) continue;
        line += std::string("  ") + ratio[k] + ": " +
                (b.rfind(lead, 0) == 0 ? b.substr(lead.size()) : b) + ";";
    }
    line.pop_back();
    return line;
}

std::string fittedStandardsLead(const Store& s, bool leadCorrectionInUse) {
    std::vector<long> rows;
    for (int k : correctedRatios(s))
        for (long i : fittedRows(s, k)) rows.push_back(i);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::string removed, measured;
    for (long i : rows) {
        std::string& list = commonLeadRemoved(s, i) ? removed : measured;
        list += (list.empty() ? "" : ", ") + std::to_string(i);
    }
    if (removed.empty())
        return leadCorrectionInUse && !rows.empty()
                   ? "Standards fitted as measured (none corrected for common lead)."
                   : std::string();
    return "Standards fitted without their common lead (204Pb based correction), rows: " + removed +
           (measured.empty() ? std::string(".") : ";  as measured, rows: " + measured + ".");
}

std::vector<std::string> driftLogLines(const Store& s, platform::Platform& platform,
                                       const std::string& basisText, bool rebuilt) {
    // A log written when the master file is opened knows what the record holds, and no more:
    // the settings in force then need not be those the sequence was processed with.
    auto known = [rebuilt](const std::string& text) {
        return rebuilt ? std::string(notRecorded) : text;
    };
    std::vector<std::string> l;
    l.reserve(56);
    l.push_back("******************  Zelkor Data Reduction Log File   ******************");
    l.push_back("Zelkor " + s.mstHeader(2, 1) +
                "  **************************************************");
    l.push_back("");
    l.push_back("Date of ICP measurements:   " + measurementDate(s, platform));
    l.push_back("Master file created:  " + s.mstHeader(6, 5) +
                "      Correction done: " + known(vb::dateText(platform.now())));
    l.push_back("Master file:  " + s.mstPath);
    l.push_back(rebuilt ? std::string("Default file: ") + notRecorded
                        : "Default file: " + s.defaultFileName +
                              "      last update: " + fileDate(platform, s.defaultFilePath));
    l.push_back("No. of files:  " + std::to_string(s.nFiles) +
                "    No. of std. files:   " + std::to_string(s.nStdFiles));
    const std::vector<std::string> analytes = mst::recordAnalytes(s);
    l.push_back("No. of time slices:  " + sequenceSlices(s) +
                "    No. of analytes:   " + std::to_string(analytes.size()));
    std::string names;
    for (const std::string& name : analytes) names += name + "  ";
    l.push_back(names);
    l.push_back("");
    l.push_back("--------------------------------   CPS   -------------------------------");
    l.push_back("");
    // The record's header holds the integration and the start criterion (a file of the older
    // layout holds neither).
    const Value fusion = rebuilt ? Value(s.mstHeader(2, 5)) : s.setFusion;
    const bool fusionKnown = !rebuilt || s.mstHeader(1, 5) == "Integration of time slices:";
    l.push_back("Integration of scans:  " + (!fusionKnown                ? std::string(notRecorded)
                                             : leadingNumber(fusion) > 1 ? text(fusion)
                                                                         : std::string("NO")));
    if (rebuilt && s.mstHeader(1, 3) != "Signal detection parameters:")
        l.push_back("Criterion for automatic signal start detection:  " + std::string(notRecorded));
    else
        l.push_back("Criterion for automatic signal start detection:  " +
                    (rebuilt ? s.mstHeader(2, 3) : text(s.setSig1)) +
                    "    threshold: " + (rebuilt ? s.mstHeader(3, 3) : text(s.setSig2)) + " cps");
    // The selection may be given in seconds rather than in time slices.
    const std::string preSelUnit = is(s.setPreSelSec, 1) ? "seconds" : "time slices";
    l.push_back("Pre-defined signal selection:  " +
                (rebuilt ? std::string(notRecorded)
                 : is(s.setPreSelAbs, 1)
                     ? "from " + text(s.setPreSelD) + " " + preSelUnit +
                           " after 'Signal ON', length: " + text(s.setPreSelL) +
                           (is(s.setPreSelSec, 1) ? " seconds" : "")
                     : "from " + text(s.setPreSel1) + "    until" + text(s.setPreSel2)));
    l.push_back("Reject minimum and maximum blank cps values in each analytes: " +
                known(is(s.setMinMaxBL, 1) ? "YES" : "NO"));
    l.push_back("Reject minimum and maximum cps values from the selected signal section: " +
                known(is(s.setMinMax, 1) ? "YES" : "NO"));
    l.push_back("Limit of detection calculated as: " +
                std::string(is(s.setLoD, 1) ? " 3 sd" : " blank + 3 sd"));
    std::string u = "U isotopes: ";
    if (is(s.set235_Calc, 0))
        u += "both measured.";
    else if (is(s.set235_Calc, 1))
        u += "235U cps calculated from 238U.";
    else if (is(s.set235_Calc, 2))
        u += "238U cps calculated from 235U.";
    l.push_back(rebuilt ? std::string("U isotopes: ") + notRecorded : u);
    l.push_back("");
    l.push_back("--------------------------   Analyte ratios   --------------------------");
    l.push_back("");
    l.push_back("206Pb/238U ratio calculated by " + averagingMethod(s.setUserAver(1)));
    l.push_back("207Pb/235U ratio calculated by " + averagingMethod(s.setUserAver(2)));
    l.push_back("207Pb/206Pb ratio calculated by " + averagingMethod(s.setUserAver(5)));
    l.push_back("208Pb/232Th ratio calculated by " + averagingMethod(s.setUserAver(3)));
    std::string ol = "Outlier test of analyte ratios based on:";
    const std::pair<const Value*, const char*> tests[] = {{&s.setOL_68, "   206/238"},
                                                          {&s.setOL_75, "   207/235"},
                                                          {&s.setOL_082, "   208/232"},
                                                          {&s.setOL_382, "   232/238"},
                                                          {&s.setOL_76, "   207/206"}};
    for (const auto& [on, label] : tests)
        if (is(*on, 1)) ol += label;
    l.push_back(rebuilt ? "Outlier test of analyte ratios based on: " + std::string(notRecorded)
                        : ol);
    l.push_back("Preferred outlier test: " +
                (rebuilt ? std::string(notRecorded)
                 : is(s.setOL_method, 1)
                     ? std::string("Iterative Grubbs test of the most extreme data")
                     : "One-step outlier test using standard deviation of " + text(s.setOL_SD)));
    l.push_back("");
    l.push_back("----------------------   Common lead correction   ----------------------");
    l.push_back("");
    std::string pb = "Not applied";
    if (leadingNumber(s.setComm_Pb) > 0) {
        pb = "When applied, then 204Pb-based correction ";
        if (is(s.setComm_Pb, 1))
            pb += "is using the actual (fix) Pb isotope ratios.";
        else if (is(s.setComm_Pb, 2))
            pb +=
                "is using the Stacey-Kramers Pb isotope ratios according to the uncorrected "
                "206/238 age.";
        else if (is(s.setComm_Pb, 3))
            pb += "is using the Stacey-Kramers Pb isotope ratios for " + text(s.commPbAge) + " Ma.";
    }
    l.push_back(known(pb));
    l.push_back(fittedStandardsLead(s, leadingNumber(s.setComm_Pb) > 0 && !rebuilt));
    l.push_back("----------------   Drift and fractionation correction   ----------------");
    l.push_back("");
    l.push_back("Primary standard:  " + primaryStandard(s));
    {
        const Value diff[] = {s.aaDiff(1), s.aaDiff(2), s.aaDiff(3)};
        const Value disc[] = {s.aaDisc(2), s.aaDisc(3)};
        const Value mswd[] = {s.mswd(1), s.mswd(2), s.mswd(3)};
        figureLines(l, diff, disc, mswd);
    }
    l.push_back("Sensitivities  U: " + text(s.sensU) + " [cps/ppm]    Th: " + text(s.sensTh) +
                " [cps/ppm]    Pb: " + text(s.sensPb) + " [cps/ppm]");
    l.push_back("");
    std::string sec = "Secondary standard:  ";
    if (s.nStdTypes > 1) {
        const std::string* names2[] = {&s.stdTypeName2, &s.stdTypeName3, &s.stdTypeName4,
                                       &s.stdTypeName5, &s.stdTypeName6, &s.stdTypeName7,
                                       &s.stdTypeName8, &s.stdTypeName9};
        sec += *names2[0];
        for (int k = 3; k <= 9; ++k)
            if (s.nStdTypes > k - 1) sec += ",   " + *names2[k - 2];
    } else {
        sec += "NO";
    }
    l.push_back(sec);
    // Each secondary standard evaluated, under its own name.
    for (int k = 1; k <= 2; ++k) {
        const Store::StandardFigures& f = s.stdFigures[k];
        if (!f.done || (k == 2 && s.stdFigures[1].done && s.stdFigures[1].name == f.name)) continue;
        l.push_back("Figures of secondary standard " + f.name + ":");
        figureLines(l, f.aaDiff, f.aaDisc, f.mswd);
    }
    l.push_back(basisText);
    l.push_back("");
    for (int k = 0; k <= 3; ++k) l.push_back(correctionText(s, k));
    l.push_back("Propagated uncertainty of drift and fractionation correction: " +
                (rebuilt ? std::string(notRecorded)
                 : is(s.setDriftEr, 0)
                     ? text(s.setFixEr) + "% of the interpolated value"
                     : std::string("Standard error of the interpolation and excess "
                                   "scatter of the standards (1 sd).")));
    l.push_back("");
    l.push_back("----------------------   Uncertainties given as   ----------------------");
    l.push_back("");
    l.push_back(
        "Uncertainties of cps values, isotope ratios and fractionation factor are given as "
        "1 rse [%].");
    l.push_back("Uncertainty of the blank cps is given as 1 sd [cps].");
    l.push_back("Uncertainties of the calculated ages are given as " + text(s.setErr_times) +
                (is(s.setAgeErr, 1) ? "sigma [Ma]." : "sigma [%]."));
    return l;
}

namespace {

enum class LogWrite { written, refused, failed };

// The log is written over only as this store last saw it: a log another writer put there is said
// (the refusal shown here) and kept.
LogWrite writeLog(Store& s, platform::Platform& platform, const std::string& basisText,
                  bool rebuilt = false) {
    s.logFileName = logPathFor(s.mstPath);
    if (const std::string refused =
            changedOnDiskRefusal(s, s.logFileName, true, "The log file was not written");
        !refused.empty()) {
        platform.msgBox(refused, s.programTitle, platform::Icon::Exclamation);
        return LogWrite::refused;
    }
    std::string log;
    for (const std::string& line : driftLogLines(s, platform, basisText, rebuilt))
        log += line + "\r\n";
    // The log is a report that nothing reads back, and a finished sequence must keep one: a
    // folder or file name outside its code page is written with "?" for what it cannot hold, and
    // the user is told so, rather than the log refused.
    std::string bytes;
    std::string misfit;
    const bool unchanged = toCodePage(log, "\r\n", bytes, misfit);
    if (!unchanged) bytes = vb::utf8ToCp1252(std::move(log));
    FileStamp written;
    if (!writeFileAtomic(s.logFileName, bytes, &written)) return LogWrite::failed;
    noteSeenOnDisk(s, s.logFileName, written);
    if (!unchanged)
        platform.msgBox("The log file " + s.logFileName + " is written, but its line '" + misfit +
                            "' cannot be stored in it unchanged.\r\rA log file holds Windows "
                            "Western characters only (code page 1252); it shows \"?\" for each "
                            "character it cannot hold.",
                        s.programTitle, platform::Icon::Exclamation);
    return LogWrite::written;
}

void handOver(Store& s, platform::Platform& platform) {
    s.reductionDone = false;
    s.reopenOnActivate = sequenceHasSample(s);
    if (!s.reopenOnActivate)
        platform.msgBox("The correction is saved. The sequence holds no sample to process.",
                        s.programTitle, platform::Icon::Exclamation);
}

}  // namespace

SaveOutcome saveCorrection(Store& s, platform::Platform& platform, const std::string& basisText) {
    // Neither the master file nor its log is written for a master opened for reading only.
    if (files::refuseWriteForReading(s, platform, s.mstPath)) return SaveOutcome::masterFailed;
    // Nor into a record that takes no write, and no correction while a standard's meaning is
    // unknown: it, or the log that would report it, would rest on what nothing can tell.
    if (const std::string refused =
            s.mstPhase == 3
                ? files::recordWriteRefusal(s, s, "The log file was not written")
                : files::olderMeaningCorrectionRefusal(s, s, "The correction is not saved");
        !refused.empty()) {
        platform.msgBox(refused, s.programTitle, platform::Icon::Exclamation);
        return SaveOutcome::masterFailed;
    }
    if (s.mstPhase == 3) {
        // The master file holds the correction already. Its log is written now when the save
        // that wrote the master file could not write it.
        if (fileExists(logPathFor(s.mstPath))) {
            platform.msgBox(
                "The correction is saved in the master file and its log file "
                "exists:\r" +
                    logPathFor(s.mstPath) + "\r\rNothing was written.",
                s.programTitle, platform::Icon::Exclamation);
            return SaveOutcome::unchangeable;
        }
        if (const LogWrite log = writeLog(s, platform, basisText); log != LogWrite::written) {
            if (log == LogWrite::failed)
                platform.msgBox(
                    "The log file of the correction could not be written:\r" + s.logFileName,
                    s.programTitle, platform::Icon::Exclamation);
            return SaveOutcome::logFailed;
        }
        handOver(s, platform);
        return SaveOutcome::saved;
    }

    if (refuseClosedRecord(s, platform)) return SaveOutcome::masterFailed;
    // The log goes beside the master file: one another writer changed is not written over, so
    // the master file is not written without it either.
    if (const std::string refused =
            changedOnDiskRefusal(s, logPathFor(s.mstPath), true, "The correction is not saved");
        !refused.empty()) {
        platform.msgBox(refused, s.programTitle, platform::Icon::Exclamation);
        return SaveOutcome::masterFailed;
    }
    if (refuseWithoutNominal(s, platform, correctedRatios(s), "The correction is not saved",
                             "save it again"))
        return SaveOutcome::masterFailed;
    // The samples phase and the remarks hold only if the master file takes them.
    const int phase = s.mstPhase;
    std::vector<std::pair<long, Value>> remarks;
    s.mstPhase = 3;
    for (long i = 1; i <= s.nFiles; ++i) {
        if (s.driftRejFlag(i) != 1) continue;
        remarks.emplace_back(i, s.mstMatrix(mst::remark, i));
        s.mstMatrix(mst::remark, i) = Value(notConsideredRemark);
    }
    if (!Save_Master(s, platform, s.mstPath, 1)) {
        s.mstPhase = phase;
        for (const auto& [i, v] : remarks) s.mstMatrix(mst::remark, i) = v;
        return SaveOutcome::masterFailed;
    }
    s.correctionSavedHere = true;
    // Saved, the correction is the record's: what it wrote is what the file holds now.
    s.beforeWaitingCorrection.reset();
    // The samples phase continues at the first sample.
    s.curRow = firstSampleRow(s);

    if (const LogWrite log = writeLog(s, platform, basisText); log != LogWrite::written) {
        if (log == LogWrite::failed)
            platform.msgBox("The master file is saved, but the log file could not be written:\r" +
                                s.logFileName + "\r\rSave again to write it.",
                            s.programTitle, platform::Icon::Exclamation);
        return SaveOutcome::logFailed;
    }
    handOver(s, platform);
    return SaveOutcome::saved;
}

namespace {

// The figures of the first two secondary standards, as the correction window's choosers start,
// from the corrected ages the record holds; the window's own state is left as it was.
void recomputeSecondaryFigures(Store& s, platform::Platform& platform) {
    const Value secStd1 = s.secStd1, secStd2 = s.secStd2;
    const int nData = s.nData, nDataOK = s.nDataOK;
    const double prim = s.aaDiffPrim, sec = s.aaDiffSec, sum = s.oifSum, former = s.oifSumFormer;
    s.secStd1 = "St_2";
    s.secStd2 = "St_3";
    s.nData = s.nFiles;
    s.nDataOK = std::max(s.nStdFiles, 1);
    for (int k = 1; k <= 2; ++k) s.stdFigures[k] = {};
    evaluateStandards(s, platform, StandardKind::firstSecondary, s.stdTypeName2);
    evaluateStandards(s, platform, StandardKind::secondSecondary, s.stdTypeName3);
    s.secStd1 = secStd1;
    s.secStd2 = secStd2;
    s.nData = nData;
    s.nDataOK = nDataOK;
    s.aaDiffPrim = prim;
    s.aaDiffSec = sec;
    s.oifSum = sum;
    s.oifSumFormer = former;
}

}  // namespace

bool writeMissingLog(Store& s, platform::Platform& platform) {
    if (s.edition == 4 || s.mstPhase != 3 || s.mstPath.empty()) return true;
    // A record that takes no write (opened for reading only, or holding rows an earlier version
    // wrote that nothing can bring) gets nothing written beside it: its log would state what the
    // record cannot tell.
    if (files::recordReadOnly(s, s) != files::ReadOnly::no || fileExists(logPathFor(s.mstPath)))
        return true;
    recomputeSecondaryFigures(s, platform);
    const LogWrite log = writeLog(s, platform, notRecordedBasis, true);
    if (log != LogWrite::failed) return log == LogWrite::written;
    platform.msgBox("The log file of the drift correction is missing and could not be written:\r" +
                        s.logFileName,
                    s.programTitle, platform::Icon::Exclamation);
    return false;
}

void closeCorrection(Store& s) {
    s.driftRejFlag.fill(0);
    s.nRejected = 0;
    // A correction left unsaved leaves nothing of it in the record: factors that stayed behind
    // would be saved with the rows, and a row saved anew before the correction would keep the
    // ages its former ratios gave; its sensitivities, figures and texts would stand in the header
    // of a master whose rows hold no correction.
    mst::takeOutWaitingCorrection(s, s, s);
}

}  // namespace zelkor::drift
