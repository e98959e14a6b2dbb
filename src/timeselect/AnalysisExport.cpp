/*
 * Turns the analysis on screen into a spreadsheet title line, column-head line and data line, and
 * sends them to the clipboard or the summary file. buildAnalysisExport picks the U-Pb or the
 * solution layout by `Method`; each builder fills heads and fields in the same column order, so
 * the two lines stay aligned. copy_to_clpb drives the whole path. It first reduces again with the
 * settings in force, then checks that the intervals are set and that writing is allowed. It builds
 * the lines and then copies them or appends them. Every failure on the way is gathered into one
 * text, warned once at the end.
 */
#include "timeselect/AnalysisExport.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/AnalysisOwner.h"
#include "core/Store.h"
#include "files/TextFile.h"
#include "files/UserText.h"
#include "reduction/ReductionMath.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

using files::appendFileAtomic;
using files::cannotHoldText;
using files::fileExists;
using files::joinPath;
using files::toCodePage;
using files::writeProtectedFile;

namespace {

// Written for every statistic of an analyte or ratio whose role index is 0, meaning the file lacks
// that isotope.
const char* const notDetected = "n. d.";

// The separator goes only between fields, so {"a","b"} with "\t" gives "a\tb"; an empty vector
// gives "".
std::string joined(const std::vector<std::string>& fields, const char* separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += separator;
        line += fields[i];
    }
    return line;
}

// The title text in column 1 and each section head over the first column of its group: the
// number of TABs before each head says where its group starts.
std::string titleLine(const char* title,
                      std::initializer_list<std::pair<int, const char*>> sections) {
    // The tab counts are relative to the previous head: with {{7,"A"},{5,"B"}}, "A" lands in
    // column 8 and "B" five columns further, in column 13.
    std::string line = title;
    for (const auto& [tabs, head] : sections) line += std::string(tabs, '\t') + head;
    return line;
}

// The five heads of each statistic group: plain, "se ", "sd ", "blk ", "bSD " before the analyte.
void addGroupHeads(std::vector<std::string>& heads, std::initializer_list<const char*> analytes) {
    // The prefix loop is outside, so all plain heads come first, then all "se " heads, and so on:
    // eight analytes give 40 heads in five groups of eight.
    for (const char* prefix : {"", "se ", "sd ", "blk ", "bSD "})
        for (const char* a : analytes) heads.push_back(std::string(prefix) + a);
}

// A blank or signal interval, "first to last".
std::string interval(const Value& first, const Value& last) {
    return first.toText() + " to " + last.toText();
}

// Every field followed by a TAB, the last one included.
std::string dataLine(const std::vector<std::string>& fields) {
    // Unlike joined, a TAB also follows the last field, so the data line ends in a TAB.
    std::string line;
    for (const std::string& f : fields) line += f + "\t";
    return line;
}

// Rounds first, then formats the rounded number in general format.
std::string rounded(double x, int decimals) {
    return vb::generalNumber(vb::Round(x, decimals));
}

// The standard error of a mean count rate over the accepted slices (n - 1 in the root, as the
// statistics step divides); it needs two accepted slices.
bool standardError(const Store& s, double sd, double& se) {
    // With 5 accepted slices and sd 2 the result is 2 / sqrt(4) = 1. Below two slices `se` is left
    // untouched and the caller writes its own placeholder.
    if (s.nSigAccepted < 2) return false;
    se = sd / std::sqrt(static_cast<double>(s.nSigAccepted - 1));
    return true;
}

// Mean, standard error, standard deviation, blank and blank s.d. of each role, group by group.
void addGroupFields(const Store& s, std::vector<std::string>& fields,
                    std::initializer_list<int> roles) {
    // The group loop is outside and the role loop inside, the same order addGroupHeads uses, so
    // each field falls under its head.
    for (int group = 0; group < 5; ++group)
        for (int j : roles) {
            // A missing role fills all five of its groups with "n. d.", keeping the column count
            // fixed.
            if (j == 0) {
                fields.push_back(notDetected);
                continue;
            }
            double v = 0;
            switch (group) {
                case 0:
                    v = s.sigMean(j);
                    break;
                case 1:
                    if (!standardError(s, s.sigSD(j), v)) {
                        fields.push_back(notComputable);
                        continue;
                    }
                    break;
                case 2:
                    v = s.sigSD(j);
                    break;
                case 3:
                    v = s.blkMean(j);
                    break;
                default:
                    v = s.blkSD(j);
            }
            // Every count statistic is rounded to whole counts.
            fields.push_back(rounded(v, 0));
        }
}

std::string rejectionText(const Store& s, const std::string& outlierCount,
                          const std::string& sdLimitText) {
    // Any rejection setting other than 1 reads "no", whatever the outlier counter shows.
    if (!s.rejup.equals(1)) return "no";
    // The s.d. limit belongs to the one-step test; the iterative test has none to name.
    if (s.setOL_method.equals(1)) return outlierCount + ", rejected by Grubbs test";
    // The limit is the number Val reads from the s.d.-limit box, so trailing text in the box is
    // dropped.
    return outlierCount + ", rejected by " + vb::generalNumber(vb::Val(sdLimitText)) + " s.d.";
}

// The averaging methods of the five ratios, in their order.
std::string averagingMethods(const Store& s) {
    // Index 0 stands for any code outside 1 to 4. A code inside the range is truncated, so 2.5
    // reads "AMoR". Codes 1, 2, 2, 3, 1 give "RoMa AMoR AMoR MEDoR RoMa".
    const char* names[] = {"?", "RoMa", "AMoR", "MEDoR", "Tzero"};
    std::vector<std::string> methods;
    for (int k = 1; k <= 5; ++k) {
        const double m = strictNumber(s.setUserAver(k));
        methods.push_back(m >= 1 && m <= 4 ? names[static_cast<int>(m)] : names[0]);
    }
    return joined(methods, " ");
}

// Whether ratio slot k (1 to 5) has both its isotopes in the file.
bool ratioDetected(const Store& s, int k) {
    // Row 0 is padding so `k` indexes directly; `k` must be 1 to 5.
    const int roles[][2] = {{0, 0},
                            {s.idxPb206, s.idxU238},
                            {s.idxPb207, s.idxU235},
                            {s.idxPb208, s.idxTh232},
                            {s.idxTh232, s.idxU238},
                            {s.idxPb207, s.idxPb206}};
    return roles[k][0] != 0 && roles[k][1] != 0;
}

std::string ratioField(const Value& v, int decimals) {
    // Blank and not-computable values keep their own text, unrounded.
    if (v.isBlank() || reduction::isNotComputable(v)) return v.toText();
    return rounded(strictNumber(v), decimals);
}

void buildUPb(const Store& s, AnalysisExport& out, const std::string& outlierCount,
              const std::string& sdLimitText, const std::string& date) {
    out.title =
        titleLine("Zelkor  -  Export of LA-ICP-MS U/Pb data", {{7, "[Isotope ratios]"},
                                                               {5, "[Std. error of isot. ratios]"},
                                                               {5, "[Blank corrected cps]"},
                                                               {8, "[Std. error of cps]"},
                                                               {8, "[Std. deviation of cps]"},
                                                               {8, "[Blank cps]"},
                                                               {8, "[Std. dev. of blank]"}});

    std::vector<std::string> heads = {"File:",    "Date of processing", "Blank:",    "Selection:",
                                      "Average:", "error x times:",     "Rejection:"};
    // Slot 4 holds 232Th/238U; its heads say so.
    const std::initializer_list<const char*> errorHeads = {"SE 206/238", "SE 207/235", "SE 208/232",
                                                           "SE 232/238", "SE 207/206"};
    // Only editions 1 and 4 add the ratio, error and count heads; for any other edition the head
    // line holds just the seven leading heads.
    if (s.edition == 1) {
        for (const char* h :
             {"206Pb/238U", "207Pb/235U", "208Pb/232Th", "232Th/238U", "207Pb/206Pb"})
            heads.push_back(h);
        heads.insert(heads.end(), errorHeads.begin(), errorHeads.end());
        addGroupHeads(heads,
                      {"238U", "235U", "232Th", "208Pb", "207Pb", "206Pb", "204Pb", "20xHg"});
    } else if (s.edition == 4) {
        for (const char* h : {"233U/238U", "230Th/235U", "230Th/232Th", "238U/232Th", "230Th/233U"})
            heads.push_back(h);
        heads.insert(heads.end(), errorHeads.begin(), errorHeads.end());
        addGroupHeads(heads, {"238U", "235U", "232Th", "230Th", "230Th", "233U", "204Pb", "20xHg"});
    }
    out.head = joined(heads, "\t");

    // The order matches the heads: seven descriptive fields, five ratios, five errors, then the 40
    // count statistics.
    std::vector<std::string> fields = {s.dataFileName,
                                       date,
                                       interval(s.blkStart, s.blkEnd),
                                       interval(s.sigStart, s.sigEnd),
                                       averagingMethods(s),
                                       s.setOL_SD.toText(),
                                       rejectionText(s, outlierCount, sdLimitText)};
    // Each ratio is rounded to the decimals its own setDec slot asks for.
    for (int k = 1; k <= 5; ++k)
        fields.push_back(
            ratioDetected(s, k)
                ? ratioField(s.adoptedValue(k), checked::toInt16(strictNumber(s.setDec(k))))
                : notDetected);
    // The ratio errors are always rounded to one decimal.
    for (int k = 1; k <= 5; ++k)
        fields.push_back(ratioDetected(s, k) ? ratioField(s.adoptedErr(k), 1) : notDetected);
    // The role order matches the eight analytes of the head list: uranium and thorium first, then
    // the lead isotopes and the Hg reference.
    addGroupFields(s, fields,
                   {s.idxU238, s.idxU235, s.idxTh232, s.idxPb208, s.idxPb207, s.idxPb206,
                    s.idxPb204, s.idxHgRef});
    out.data = dataLine(fields);
}

void buildSolution(const Store& s, AnalysisExport& out, const std::string& outlierCount,
                   const std::string& sdLimitText, const std::string& date) {
    out.title = titleLine("Zelkor  -  Export of Solution-MS U & Th & Sm data",
                          {{6, "[Isotope ratios]"},
                           {4, "[Std. error of isot. ratios]"},
                           {4, "[Std. deviation of isot. ratios]"},
                           {4, "[Blank corrected cps]"},
                           {8, "[Std. error of cps]"},
                           {8, "[Std. deviation of cps]"},
                           {8, "[Blank cps]"},
                           {8, "[Std. dev. of blank]"}});
    std::vector<std::string> heads = {
        "File:",          "Date of processing:", "Blank:",      "Selection:", "Rejection:",
        "error x times:", "U233/U238",           "Th230/Th232", "U238/Th232", "U238/U235",
        "SE 233/238",     "SE 230/232",          "SE 238/232",  "SE 238/235", "SD 233/238",
        "SD 230/232",     "SD 238/232",          "SD 238/235"};
    addGroupHeads(heads, {"U238", "U235", "U233", "Th232", "Th230", "Sm147", "Ca43", "Pt195"});
    out.head = joined(heads, "\t");

    // Here the rejection field comes before "error x times:", the order of this layout's heads.
    std::vector<std::string> fields = {s.dataFileName,
                                       date,
                                       interval(s.blkStart, s.blkEnd),
                                       interval(s.sigStart, s.sigEnd),
                                       rejectionText(s, outlierCount, sdLimitText),
                                       s.setErr_times.toText()};
    // Slots 1, 3 and 4 fill the U233/U238, Th230/Th232 and U238/Th232 columns. After each block of
    // three an empty field stands in for 238/235.
    const int slots[] = {1, 3, 4};
    // The fourth ratio of each block (238U/235U) is not computed by the reduction: its column
    // stays empty.
    for (int k : slots) fields.push_back(vb::Format(s.meanRej(k), "0.0000"));
    fields.push_back("");
    for (int k : slots) {
        double se = 0;
        // The standard error uses the s.d. after rejection and needs two accepted slices like the
        // count rates.
        fields.push_back(standardError(s, s.sdRej(k), se) ? vb::Format(se, "0.0000")
                                                          : notComputable);
    }
    fields.push_back("");
    for (int k : slots) fields.push_back(vb::Format(s.sdRej(k), "0.0000"));
    fields.push_back("");
    // The eight columns are read from the role slots in this order; the head list names them U238
    // through Pt195.
    addGroupFields(s, fields,
                   {s.idxU238, s.idxU235, s.idxPb206, s.idxTh232, s.idxPb208, s.idxPb207,
                    s.idxPb204, s.idxHgRef});
    out.data = dataLine(fields);
}

}  // namespace

AnalysisExport buildAnalysisExport(const Store& s, const std::string& outlierCount,
                                   const std::string& sdLimitText,
                                   const platform::DateTime& today) {
    AnalysisExport out;
    const std::string date = vb::dateText(today);
    // For any other Method all three strings stay empty. copy_to_clpb then copies or appends only
    // line ends and an empty data line.
    if (s.Method.equals(1))
        buildUPb(s, out, outlierCount, sdLimitText, date);
    else if (s.Method.equals(3))
        buildSolution(s, out, outlierCount, sdLimitText, date);
    return out;
}

bool placeOnClipboard(platform::Platform& platform, const std::string& text) {
    // Clearing first means an old text left on the clipboard cannot pass the read-back check.
    platform.clipboardClear();
    platform.clipboardSetText(text);
    return platform.clipboardText() == text;
}

namespace {

// The line names the data file: a name the summary file would hold altered, the file of a Czech
// or Chinese laboratory, is refused rather than written with "?" in its place.
constexpr files::CodePageRefusal summaryCannotHold{
    .notDone = "The results were not appended to the summary file",
    .holder = "The summary file",
    .besides = "",
    .remedy = "Rename the data file and open it again, or copy the results to the clipboard."};

}  // namespace

std::string summaryFilePath(const Store& s) {
    // The name has no extension and sits in the folder of the last data file chosen.
    return joinPath(s.lastDataDir, "0_summary");
}

void frm2_UP::cmdCopyHead_Click() {
    // Passes the default options, as the next handler does.
    copy_to_clpb({});
}

void frm2_UP::cmdCopyMas_Click() {
    copy_to_clpb({});
}

void frm2_UP::cmdCopy_Click() {
    // Only the data line, for pasting under heads already in a sheet.
    copy_to_clpb({.withHeads = false});
}

void frm2_UP::cmdApp_Click() {
    // Appends to the summary file instead of copying.
    copy_to_clpb({.toSummary = true});
}

void frm2_UP::copy_to_clpb(CopyOptions options) {
    // The line names the averaging methods in force: its figures are computed with them.
    if (!s.reopenOnActivate) reduceWithSettingsInForce();
    // Reset below on every path, since nothing returns in between.
    MousePointer = forms::vbHourglass;
    std::string clip;  // what goes onto the clipboard
    AnalysisExport lines;

    std::string failure;
    // Only the checks and the building are guarded; a RunTimeError there becomes a message instead
    // of leaving the pointer an hourglass.
    try {
        // The Export menu offers the export before anything is reduced.
        if (!allBoundsSet()) {
            failure =
                "There are no results to export yet: select the blank and the signal interval "
                "first, please.";
        } else if (failure = analysisWriteRefusal(s, s.dataFilePath, s.dataFileName);
                   failure.empty()) {
            lines = buildAnalysisExport(s, lblOM.Caption, txtSD.Text, prog.platform.now());
        }
    } catch (const RunTimeError&) {
        failure = "Error occurred while preparing the results for the export.";
    }

    if (failure.empty() && !options.toSummary) {
        if (options.withHeads) {
            // On the clipboard the lines are separated by "\r" only; the file below gets "\r\n".
            if (!lines.title.empty()) clip = lines.title + "\r";
            clip += lines.head + "\r";
        }
        clip += lines.data;
        if (!placeOnClipboard(prog.platform, clip))
            failure =
                "Error occurred while trying to copy the results to the clipboard, please "
                "retry.";
    } else if (failure.empty()) {
        const std::string path = summaryFilePath(s);
        // Heads only in a new file; the whole append is written or nothing.
        std::string text;
        // Heads are written only when the file does not exist yet, so an existing summary grows by
        // one data line.
        if (!fileExists(path)) {
            if (!lines.title.empty()) text = lines.title + "\r\n";
            text += lines.head + "\r\n";
        }
        text += lines.data + "\r\n";
        std::string bytes;
        std::string misfit;
        // When the text cannot be held in the code page, `misfit` holds the part that does not
        // fit. The message says whether that part is the data file name.
        if (!toCodePage(std::move(text), "\t\r\n", bytes, misfit))
            failure = cannotHoldText(summaryCannotHold,
                                     misfit == s.dataFileName ? "the data file name" : "the text",
                                     misfit);
        else if (appendFileAtomic(path, bytes))
            placeOnClipboard(prog.platform, clip);
        else if (writeProtectedFile(path))
            failure = "The summary file " + path +
                      " is write-protected, so nothing was appended to it.\r\rRemove its write "
                      "protection (in the file's properties, or ask whoever owns the folder), "
                      "or move it away so that a new summary file is begun, and append again.";
        else
            failure = "Error occurred while trying to append the results to the summary file " +
                      path + " , nothing was written. Please check the folder and retry.";
    }

    MousePointer = forms::vbDefault;
    // At most one warning per click, whichever step failed first.
    if (!failure.empty()) warn(failure);
}

}  // namespace zelkor::timeselect
