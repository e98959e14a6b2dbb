// A sequence measured on an instrument that drifts, from its raw files to corrected ages: the
// standards are reduced and saved through the window, the drift is fitted and applied, the samples
// are processed with the stored factors, and the master file and the log read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <random>

#include "core/MasterClaim.h"
#include "drift/AcceptInterpolation.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftQuantities.h"
#include "drift/DriftSave.h"
#include "drift/StandardsEvaluation.h"
#include "drift/frm_Regress.h"
#include "files/RecordReadOnly.h"
#include "files/StandardsFile.h"
#include "import/frm_Missing_UPb.h"
#include "reduction/ReductionMath.h"
#include "runtime/VbText.h"
#include "sequence/SequenceFixture.h"
#include "settings/frm1_Settings.h"
#include "settings/frm_Defaults.h"
#include "support/UserPress.h"

namespace zelkor {

using drift::frm_Regress;

using files::Load_Master;
using files::Load_Standards;
using files::Save_Master;
using platform::Answer;
namespace {

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= bytes.size()) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = line.find('\t', at);
        cells.push_back(line.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) return cells;
        at = end + 1;
    }
}

// Where two master files differ: "line L cell C" for every cell, "line L" for lines that only
// one of them has.
std::vector<std::string> differences(const std::string& a, const std::string& b) {
    const auto la = linesOf(a), lb = linesOf(b);
    std::vector<std::string> out;
    for (std::size_t l = 0; l < std::max(la.size(), lb.size()); ++l) {
        const std::string where = "line " + std::to_string(l + 1);
        if (l >= la.size() || l >= lb.size()) {
            out.push_back(where);
            continue;
        }
        const auto ca = cellsOf(la[l]), cb = cellsOf(lb[l]);
        for (std::size_t c = 0; c < std::max(ca.size(), cb.size()); ++c)
            if (c >= ca.size() || c >= cb.size() || ca[c] != cb[c])
                out.push_back(where + " cell " + std::to_string(c) + ": '" +
                              (c < ca.size() ? ca[c] : "") + "' -> '" +
                              (c < cb.size() ? cb[c] : "") + "'");
    }
    return out;
}

struct DriftFromRawFiles : test::SequenceFixture, ::testing::Test {
    // The instrument's drift along the sequence: measured 206Pb/238U and 207Pb/206Pb are the true
    // ratios times these factors at row i; 207Pb/235U follows from the two.
    static double drift68(int i) { return 1.03 - 0.002 * i; }
    static double drift76(int i) { return 0.995 + 0.0004 * i; }

    // True ratios 206/238, 208/232, 207/206 of a concordant mineral of `ageMa`.
    struct Truth {
        double r68, r82, r76;
    };
    Truth concordant(double ageMa) const {
        const double t = ageMa * 1e6;
        const double r68 = std::expm1(strictNumber(s.lambda238) * t),
                     r75 = std::expm1(strictNumber(s.lambda235) * t);
        return {r68, std::expm1(strictNumber(s.lambda232) * t),
                r75 / (r68 * strictNumber(s.UU8_5))};
    }

    // A raw file of row i (".csv", 40 slices, blank up to slice 10) whose count rates give the
    // drifted ratios of `truth`, with a small ripple of a few per mille for the statistics.
    // `spot` multiplies the file's 206Pb/238U, as a spot of a slightly different lead loss would.
    std::string rawFile(int i, const Truth& truth, double spot = 1) const {
        const double u238 = 200000, th232 = 80000;
        const double pb206 = u238 * truth.r68 * drift68(i) * spot;
        const double signal[] = {u238,
                                 u238 / strictNumber(s.UU8_5),
                                 th232,
                                 th232 * truth.r82,
                                 pb206 * truth.r76 * drift76(i),
                                 pb206,
                                 0};
        const char* heads[] = {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Pb204"};
        std::string f = "generated\r\nTime";
        for (const char* h : heads) f += std::string(",") + h;
        f += "\r\n";
        for (int n = 1; n <= 40; ++n) {
            f += std::to_string(0.25 * n);
            for (int j = 0; j < 7; ++j) {
                const double ripple = 1 + 0.003 * std::sin(2.3 * n + 1.1 * j + i);
                f += "," + std::to_string(10 + (n > 10 ? signal[j] * ripple : 0));
            }
            f += "\r\n";
        }
        return f;
    }

    // The same spot with common lead of the fixed composition making `common` of its 206Pb, and
    // 204Hg under its 204 signal, measured through 202Hg. The 204 signal ripples by half, as a
    // signal of a few hundred counts does.
    std::string leadFile(int i, const Truth& truth, double common) const {
        const double u238 = 200000, th232 = 80000, hg204 = 40;
        const double rad206 = u238 * truth.r68 * drift68(i);
        const double pb204 = rad206 / (1 - common) * common / strictNumber(s.Pb6_4);
        const double signal[] = {u238,
                                 u238 / strictNumber(s.UU8_5),
                                 th232,
                                 th232 * truth.r82 + pb204 * strictNumber(s.Pb8_4),
                                 rad206 * truth.r76 * drift76(i) + pb204 * strictNumber(s.Pb7_4),
                                 rad206 + pb204 * strictNumber(s.Pb6_4),
                                 pb204 + hg204,
                                 hg204 * strictNumber(s.Hg2_4)};
        const char* heads[] = {"U238",  "U235",  "Th232", "Pb208",
                               "Pb207", "Pb206", "Pb204", "Hg202"};
        std::string f = "generated\r\nTime";
        for (const char* h : heads) f += std::string(",") + h;
        f += "\r\n";
        for (int n = 1; n <= 40; ++n) {
            f += std::to_string(0.25 * n);
            for (int j = 0; j < 8; ++j) {
                const double depth = j == 6 ? 0.5 : 0.003;
                const double ripple = 1 + depth * std::sin(2.3 * n + 1.1 * j + i);
                f += "," + std::to_string(10 + (n > 10 ? signal[j] * ripple : 0));
            }
            f += "\r\n";
        }
        return f;
    }

    // The settings and the standards table as delivered, 91500 the primary standard; with `lead`,
    // mercury and common lead corrected by the 204 signal.
    void deliveredSettings(bool lead) {
        loadSettings();
        s.defaultsDir = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults";
        ASSERT_TRUE(Load_Standards(s, s, fake)) << fake.lastMessage();
        s.mstPrimaryStd = "91500";
        if (!lead) return;
        s.setHg_corr = 1;
        s.setComm_Pb = 1;
    }

    // A sequence of rows of `types` written with 91500 the primary standard and GJ-1 the
    // secondary one (the rows typed "St_2"), its header naming both.
    void writeWithSecondaryStandard(const std::vector<std::string>& types) {
        deliveredSettings(false);
        s.primaryStdName = "91500";
        writeSequence(types);
        s.nStdTypes = 2;
        s.stdTypeName2 = "GJ-1";
        s.mstHeader(1, 6) = "Standard types:2";
        s.mstHeader(2, 6) = "91500";
        s.mstHeader(3, 6) = "GJ-1";
        s.mstHeader(3, 5) = "Error of age in:";
        s.mstHeader(4, 5) = "percent";
        for (int r = 1; r <= s.nFiles; ++r)
            if (types[static_cast<std::size_t>(r - 1)] == "St_2")
                s.mstMatrix(mst::rowStdName, r) = "GJ-1";
    }

    // Four blocks of a primary standard and two samples, closed by a standard.
    static std::vector<std::string> fourBlocksOfStandards() {
        std::vector<std::string> types;
        for (int b = 0; b < 4; ++b) types.insert(types.end(), {"STD", "", ""});
        types.push_back("STD");
        return types;
    }

    // The record's analytes and titles as the files with mercury and 204Pb hold them, and the
    // master file written again with them.
    void takeMercuryAndLeadAnalytes() {
        s.nAnalytes = 8;
        const char* names[] = {"",      "U238",  "U235",  "Th232", "Pb208",
                               "Pb207", "Pb206", "Pb204", "Hg202"};
        for (int k = 1; k <= 8; ++k) s.analyteName(k) = names[k];
        for (int c = 0; c <= mst::recordEnd(s); ++c) s.mstMatrix(c, 0) = mst::columnTitle(s, c);
        ASSERT_TRUE(files::Save_Master(s, fake, masterPath)) << fake.lastMessage();
    }

    // "Start correction" and a straight line through the standards of 206/238, 207/235 and
    // 207/206, each accepted; `points` standards enter each fit.
    void fitEachRatioByALine(int points) {
        drift::startCorrection(s);
        for (int k : {0, 1, 3}) {
            s.plotWhat = k;
            drift::A_1_What_to_plot(s, fake);
            EXPECT_EQ(s.nDataOK, points) << k;
            ASSERT_EQ(drift::acceptInterpolation(s, fake, drift::Method::linear, 6).outcome,
                      drift::AcceptOutcome::accepted)
                << k << ": " << fake.lastMessage();
        }
    }

    // The standards saved so far, as a version that kept the ratios after the common-lead
    // correction in the measured-ratio columns wrote them: each row's measured ratios and errors
    // replaced by those its reduction adopted (`adopted`, by row), and no record of the rows' data
    // files, which that version did not keep. Written over the master file, then opened again.
    struct Adopted {
        Value value[4], err[4], measured[4];
        // The user ratios' cells as the program saved them, where that version left "0" and
        // "n. c.".
        Value user[10];
    };
    std::map<int, Adopted> adopted;
    void noteAdopted() {
        const int slots[] = {1, 2, 3, 5};
        Adopted& a = adopted[s.curRow];
        for (int g = 0; g < 4; ++g) {
            const int k = slots[g];
            const int decimals = static_cast<int>(vb::Val(s.setDec(k).toText())) + 1;
            a.value[g] = vb::Round(s.adoptedValue(k).number(), decimals);
            a.err[g] = vb::Round(s.adoptedErr(k).number(), 2);
            a.measured[g] = vb::Round(s.measuredValue(k).number(), decimals);
        }
    }
    // A version after measured ratios were kept as measured but before the rows' files were
    // named writes the rows as they are, without the files.
    bool olderKeptMeasured = false;
    void writeAsOlderVersion() {
        Store older;
        ASSERT_TRUE(files::Load_Master(older, fake, masterPath));
        for (auto& [r, a] : adopted) {
            if (older.mstMatrix(mst::pbCorrNote, r).toText() != "yes / by 204Pb cps" ||
                olderKeptMeasured)
                continue;
            for (int g = 0; g < 4; ++g) {
                older.mstMatrix(mst::mr68 + 2 * g, r) = a.value[g];
                older.mstMatrix(mst::mr68Err + 2 * g, r) = a.err[g];
            }
            for (int c = 0; c < 10; ++c) {
                a.user[c] = older.mstMatrix(mst::userRatio1 + c, r);
                older.mstMatrix(mst::userRatio1 + c, r) = c % 2 == 0 ? "0" : "n. c.";
            }
        }
        older.rowSource.clear();
        older.progVersion = s.progVersion;
        older.fileListMode = 1;
        ASSERT_TRUE(files::Save_Master(older, fake, masterPath)) << fake.lastMessage();
        ASSERT_EQ(test::fileBytes(masterPath).find("Data files of the rows"), std::string::npos);
    }

    // A sequence of 91500 (common lead making `stdCommon` of its 206Pb, "204Pb based correction"
    // ticked or not while the standards are saved) and samples of 500 Ma with 5 % common 206Pb,
    // each corrected, through the drift correction (a line through 206/238, 207/235 and 207/206)
    // and "Process all samples", checked from the master file and the log read back. With
    // `olderAfter` standards saved, the master is written as an earlier version wrote it and
    // opened again: its rows are then brought to the ratios as measured, and `brought` says
    // whether the opening named them.
    void runLeadedCase(double stdCommon, bool ticked, int olderAfter = 0) {
        deliveredSettings(true);
        const std::vector<std::string> types = fourBlocksOfStandards();
        writeSequence(types);
        takeMercuryAndLeadAnalytes();
        const Truth standard{0.17917, concordant(1065).r82, 0.07488};
        const Truth sample = concordant(500);
        const double sampleCommon = 0.05;
        auto isStd = [&](int r) { return types[static_cast<std::size_t>(r - 1)] == "STD"; };
        for (int r = 1; r <= s.nFiles; ++r)
            dir.write(fileNameOf(r), leadFile(r, isStd(r) ? standard : sample,
                                              isStd(r) ? stdCommon : sampleCommon));

        s.commPbOn = ticked ? 1 : 0;
        openMaster();
        selectAndReduce();
        for (int n = 0; n < 5 && s.mstPhase == 1 && (olderAfter == 0 || s.nStdDone < olderAfter);
             ++n) {
            noteAdopted();
            up().cmdTarolEs(1).click();
        }
        if (olderAfter > 0) {
            ASSERT_EQ(s.nStdDone, olderAfter);
            writeAsOlderVersion();
            fake.messages.clear();
            openMaster();
            // Ticked rows are named as brought to the ratios as measured; unticked ones held
            // those all along.
            const std::string said = fake.messages.empty() ? "" : fake.messages.front().text;
            for (int r = 1; r <= 3 * (olderAfter - 1) + 1; r += 3)
                EXPECT_EQ(said.find("   row " + std::to_string(r) + ": " + fileNameOf(r) + "\r") !=
                              std::string::npos,
                          ticked && !olderKeptMeasured)
                    << r << ": " << said;
            if (olderKeptMeasured) EXPECT_TRUE(fake.messages.empty()) << said;
            if (ticked && !olderKeptMeasured) {
                EXPECT_NE(said.find("gave back the ratios as measured"), std::string::npos);
                // The rows brought back hold the user ratios a row saved now holds.
                for (const auto& [r, a] : adopted) {
                    ASSERT_GT(vb::Val(a.user[2].toText()), 100) << r;  // 206Pb/204Pb
                    for (int c = 0; c < 10; ++c)
                        EXPECT_EQ(s.mstMatrix(mst::userRatio1 + c, r).toText(), a.user[c].toText())
                            << r << ", column " << mst::userRatio1 + c;
                }
            }
            EXPECT_EQ(said.find("open for reading"), std::string::npos) << said;
            // The standards not yet saved follow.
            while (s.mstPhase == 1 && !s.mstMatrix(mst::mr68, s.curRow).isBlank())
                up().cmdOpenNext.click();
            if (s.mstPhase == 1) selectAndReduce();
            for (int n = 0; n < 5 && s.mstPhase == 1; ++n) up().cmdTarolEs(1).click();
        }
        ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();
        fitEachRatioByALine(5);
        ASSERT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::done)
            << fake.lastMessage();
        // The standards' evaluation compares the ages of what their factors took: a corrected
        // standard matches its nominal ages without its common lead.
        ASSERT_TRUE(
            drift::evaluateStandards(s, fake, drift::StandardKind::primary, "91500").figuresDone);
        EXPECT_LT(leadingNumber(s.aaDiff(1)), 0.5) << s.aaDiff(1).toText();
        ASSERT_EQ(drift::saveCorrection(s, fake, "Interpolation based on Primary standard"),
                  drift::SaveOutcome::saved)
            << fake.lastMessage();
        // The samples are corrected for their common lead whatever the standards were.
        s.commPbOn = 1;
        up().cmdOpenNext.click();
        fake.answers.push_back(platform::Answer::Yes);
        up().cmdProcSamp.click();
        // The rows their files gave back name those files from then on.
        checkCarriedThrough(types, stdCommon, ticked, olderAfter == 0 || ticked);

        // The log says which standards the factors took without their common lead.
        const auto log = vb::splitLines(vb::fileTextToUtf8(test::fileBytes(dir.file("seq.log"))));
        ASSERT_EQ(log.size(), 56u);
        EXPECT_EQ(log[33],
                  ticked ? "Standards fitted without their common lead (204Pb based correction), "
                           "rows: 1, 4, 7, 10, 13."
                         : "Standards fitted as measured (none corrected for common lead).");
    }

    // The sequence of runLeadedCase as the master file holds it once every sample is saved: each
    // row as its note says it was reduced, the factors through what the standards were reduced
    // to, and the samples against their truth. The standards name their data files where
    // `sourced`.
    void checkCarriedThrough(const std::vector<std::string>& types, double stdCommon, bool ticked,
                             bool sourced) {
        const Truth standard{0.17917, concordant(1065).r82, 0.07488};
        const Truth sample = concordant(500);
        auto isStd = [&](int r) { return types[static_cast<std::size_t>(r - 1)] == "STD"; };
        Store back;
        ASSERT_TRUE(files::Load_Master(back, fake, masterPath));
        ASSERT_EQ(back.mstPhase, 3);
        const auto num = [&](int col, int r) { return vb::Val(back.mstMatrix(col, r).toText()); };
        // Every standard holds its ratios as measured, whoever saved it.
        for (const auto& [r, a] : adopted) {
            EXPECT_EQ(back.rowSource.count(r), sourced ? 1u : 0u) << r;
            for (int k : {0, 3})
                EXPECT_NEAR(num(mst::mr68 + 2 * k, r), a.measured[k].number(), 1e-9) << r;
        }
        const auto text = [&](int col, int r) { return back.mstMatrix(col, r).toText(); };
        double sum68 = 0, sumAge = 0;
        int samples = 0;
        for (int r = 1; r <= s.nFiles; ++r) {
            SCOPED_TRACE(r);
            for (int k = 0; k < 4; ++k) {
                const double mr = num(mst::mr68 + 2 * k, r), ff = num(mst::ff68 + 2 * k, r);
                if (ff > 0)
                    EXPECT_NEAR(num(mst::fcr68 + 2 * k, r), mr / ff, 2e-5 + 1e-4 * mr / ff) << k;
            }
            if (isStd(r)) {
                // What the row says: its note, its common fractions, and, where its common lead
                // was removed, the ratios its factors took over those factors.
                EXPECT_EQ(text(mst::pbCorrNote, r), ticked ? "yes / by 204Pb cps" : "no");
                EXPECT_NEAR(num(mst::f206Comm, r), 100 * stdCommon, 0.1 + 5 * stdCommon);
                for (int k : {0, 3}) {
                    const double mr = num(mst::mr68 + 2 * k, r), ff = num(mst::ff68 + 2 * k, r);
                    if (!ticked) {
                        EXPECT_EQ(text(mst::ccr68 + 2 * k, r), "") << k;
                        continue;
                    }
                    const double f6 = num(mst::f206Comm, r) / 100, f7 = num(mst::f207Comm, r) / 100;
                    const double taken = mr * (k == 0 ? 1 - f6 : (1 - f7) / (1 - f6));
                    EXPECT_NEAR(num(mst::ccr68 + 2 * k, r) * ff, taken, 2e-5 * ff + 1e-4 * taken)
                        << k;
                }
                // The factor took the ratio the standard was reduced to: as measured, or without
                // its common lead; the line through the five standards meets each within 0.5 %.
                const double f6 = num(mst::f206Comm, r) / 100;
                const double seen68 = num(mst::mr68, r) * (ticked ? 1 - f6 : 1);
                EXPECT_NEAR(num(mst::ff68, r) * 0.17917 / seen68, 1, 0.005);
                const double seen76 = ticked ? standard.r76 * drift76(r) : num(mst::mr76, r);
                EXPECT_NEAR(num(mst::ff76, r) * 0.07488 / seen76, 1, 0.005);
                continue;
            }
            // Samples: the common-lead corrected ratios and starred ages are the truth within
            // their errors when the standards were corrected as the samples are.
            const double dev68 = (num(mst::ccr68, r) / sample.r68 - 1) * 100;
            const double err68 = num(mst::ccr68Err, r);
            const double age76 = num(mst::ageCcr76, r), ageErr76 = num(mst::ageCcr76Err, r);
            const double devAge = text(mst::ageCcr76, r) == "n. c." ? NAN : age76 - 500;
            sum68 += dev68;
            sumAge += devAge;
            ++samples;
            if (ticked) {
                EXPECT_LT(std::fabs(dev68), err68) << dev68 << " ± " << err68;
                EXPECT_LT(std::fabs(devAge), ageErr76) << age76 << " ± " << ageErr76;
            }
        }
        // On average over the samples, within what their own 204 signals leave.
        if (ticked) {
            EXPECT_LT(std::fabs(sum68 / samples), 0.06);
            EXPECT_LT(std::fabs(sumAge / samples), 10);
        }
    }

    // Masters that went through two earlier versions. The standards of runLeadedCase, ticked, are
    // saved by a version that kept in MR the ratios after the common-lead correction, or one that
    // kept them as measured (neither named the rows' files); the next version applies the drift
    // correction as it read them: taking MR as it stood, or removing the standards' common lead
    // itself (stating it in their CcR); it may save the first two samples. Then the program opens
    // the master and carries it on.
    struct Chain {
        const char* name;
        bool savedCorrected, fitRemovesLead, samplesSaved;
    };
    static constexpr Chain chains[] = {
        {"saved corrected, corrected as it stood", true, false, false},
        {"saved corrected, corrected as it stood, samples", true, false, true},
        {"saved corrected, corrected again", true, true, false},
        {"saved corrected, corrected again, samples", true, true, true},
        {"saved as measured, corrected without common lead", false, true, false},
        {"saved as measured, corrected without common lead, samples", false, true, true},
    };
    // The program's messages at that opening; `beforeOpening` does what it does to the data
    // files first.
    std::vector<platform::MessageBox> openChain(double stdCommon, const Chain& c,
                                                const std::function<void()>& beforeOpening = {}) {
        deliveredSettings(true);
        writeSequence(fourBlocksOfStandards());
        takeMercuryAndLeadAnalytes();
        const Truth standard{0.17917, concordant(1065).r82, 0.07488};
        const Truth sample = concordant(500);
        for (int r = 1; r <= s.nFiles; ++r) {
            const bool isStd = (r - 1) % 3 == 0;
            dir.write(fileNameOf(r),
                      leadFile(r, isStd ? standard : sample, isStd ? stdCommon : 0.05));
        }
        s.commPbOn = 1;
        openMaster();
        selectAndReduce();
        for (int n = 0; n < 5 && s.mstPhase == 1; ++n) {
            noteAdopted();
            up().cmdTarolEs(1).click();
        }
        EXPECT_EQ(s.mstPhase, 2) << fake.lastMessage();
        olderKeptMeasured = !c.savedCorrected;
        writeAsOlderVersion();

        // The next version reads the record as it stands and applies its correction.
        EXPECT_TRUE(Load_Master(s, fake, masterPath));
        std::map<int, Value> shares;
        if (!c.fitRemovesLead)
            for (const auto& [r, a] : adopted) {
                shares[r] = s.mstMatrix(mst::f206Comm, r);
                s.mstMatrix(mst::f206Comm, r) = Value();
            }
        fitEachRatioByALine(5);
        EXPECT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::done)
            << fake.lastMessage();
        for (const auto& [r, share] : shares) s.mstMatrix(mst::f206Comm, r) = share;
        EXPECT_EQ(drift::saveCorrection(s, fake, "Interpolation based on Primary standard"),
                  drift::SaveOutcome::saved)
            << fake.lastMessage();
        for (const auto& [r, a] : adopted)
            EXPECT_EQ(s.mstMatrix(mst::ccr68, r).isBlank(), !c.fitRemovesLead) << r;
        if (c.samplesSaved) {
            s.commPbOn = 1;
            up().cmdOpenNext.click();
            fake.answers.assign(2, platform::Answer::Yes);
            for (int n = 0; n < 2; ++n) up().cmdTarolEs(1).click();
            fake.answers.clear();
            EXPECT_EQ(s.nFilesDone, 7) << fake.lastMessage();
            // The version that took MR as it stood named no row's file.
            if (!c.fitRemovesLead) {
                olderKeptMeasured = true;
                writeAsOlderVersion();
            }
        }

        if (beforeOpening) beforeOpening();
        fake.messages.clear();
        openMaster();
        return fake.messages;
    }

    // The data file of row `r` exported again with its 206Pb `by` times what it was.
    void scale206(int r, double by) { exportAgain(r, 6, by); }

    // The data file of row `r` with its 204 signal (blank and all) `by` times what it was: the
    // same measured ratios, another common lead.
    void scale204(int r, double by) { exportAgain(r, 6, by, 7); }

    // The data file of row `r` exported again: its counts written with `decimals` decimals, those
    // of column `column` (Time, U238 ... Pb206, Pb204) `by` times what they were.
    void exportAgain(int r, int decimals, double by = 1, std::size_t column = 6) {
        std::string f;
        for (const std::string& line : vb::splitLines(test::fileBytes(dir.file(fileNameOf(r))))) {
            std::string out = line;
            if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
                std::vector<std::string> cells;
                for (std::size_t at = 0, comma;; at = comma + 1) {
                    comma = line.find(',', at);
                    cells.push_back(line.substr(at, comma - at));
                    if (comma == std::string::npos) break;
                }
                out = cells[0];
                for (std::size_t k = 1; k < cells.size(); ++k) {
                    char figure[64];
                    std::snprintf(figure, sizeof figure, "%.*f", decimals,
                                  vb::Val(cells[k]) * (k == column ? by : 1));
                    out += std::string(",") + figure;
                }
            }
            f += out + "\r\n";
        }
        dir.write(fileNameOf(r), f);
    }

    // The standards' measured ratios as the master file holds them.
    std::map<int, std::string> standardsMR(const std::string& path) {
        Store back;
        EXPECT_TRUE(Load_Master(back, fake, path));
        std::map<int, std::string> held;
        for (int r = 1; r <= back.nFiles; ++r)
            if (mst::isStandardRow(back, r))
                held[r] = back.mstMatrix(mst::mr68, r).toText() + " " +
                          back.mstMatrix(mst::mr76, r).toText();
        return held;
    }
};

TEST_F(DriftFromRawFiles, SamplesComeBackToTheirTrueRatiosAndAges) {
    deliveredSettings(false);
    // Five blocks of a primary standard and two samples, closed by a standard.
    std::vector<std::string> types;
    for (int b = 0; b < 5; ++b) types.insert(types.end(), {"STD", "", ""});
    types.push_back("STD");
    writeSequence(types);
    const Truth standard{0.17917, std::nan(""), 0.07488};  // 91500 in the delivered table
    const Truth sample = concordant(500);
    for (int r = 1; r <= s.nFiles; ++r) {
        const bool isStd = types[static_cast<std::size_t>(r - 1)] == "STD";
        Truth t = isStd ? standard : sample;
        if (std::isnan(t.r82)) t.r82 = sample.r82;
        dir.write(fileNameOf(r), rawFile(r, t));
    }

    // The standards, one after the other with the selection carried on.
    openMaster();
    ASSERT_EQ(s.curRow, 1);
    selectAndReduce();
    for (int n = 0; n < 6 && s.mstPhase == 1; ++n) up().cmdTarolEs(1).click();
    ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();
    EXPECT_EQ(s.nStdDone, 6);

    // The drift of each ratio fitted by a line through the six standards, and applied.
    fitEachRatioByALine(6);
    ASSERT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::done) << fake.lastMessage();
    fake.messages.clear();
    ASSERT_EQ(drift::saveCorrection(s, fake, "Interpolation based on Primary standard"),
              drift::SaveOutcome::saved)
        << fake.lastMessage();
    EXPECT_EQ(s.mstPhase, 3);

    // The samples, processed in one run with the factors stored in their rows.
    up().cmdOpenNext.click();
    ASSERT_EQ(s.mstMatrix(mst::rowType, s.curRow).toText(), "");
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcSamp.click();

    Store back;
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_EQ(back.mstPhase, 3);
    EXPECT_EQ(back.nFilesDone, s.nFiles);
    const auto log = vb::splitLines(vb::fileTextToUtf8(test::fileBytes(dir.file("seq.log"))));
    EXPECT_EQ(log.size(), 56u);

    const double trueAge = 500;
    int samples = 0;
    for (int r = 1; r <= s.nFiles; ++r) {
        if (types[static_cast<std::size_t>(r - 1)] == "STD") continue;
        ++samples;
        SCOPED_TRACE(r);
        // Measured 206/238 is off by the drift at its row ...
        const double measured = back.mstMatrix(mst::mr68, r).toDouble();
        EXPECT_NEAR(measured / sample.r68, drift68(r), 0.005);
        // ... the corrected one is the true ratio within its uncertainty (per cent) and 0.3 %.
        const double corrected = back.mstMatrix(mst::fcr68, r).toDouble();
        const double err = back.mstMatrix(mst::fcr68Err, r).toDouble();
        EXPECT_GT(err, 0);
        EXPECT_LT(std::fabs(corrected / sample.r68 - 1) * 100, std::max(err, 0.3));
        const double corrected76 = back.mstMatrix(mst::fcr76, r).toDouble();
        EXPECT_NEAR(corrected76 / sample.r76, 1, 0.005);
        // The ages come back to 500 Ma within their uncertainties.
        const double age68 = back.mstMatrix(mst::ageFcr68, r).toDouble();
        const double ageErr = back.mstMatrix(mst::ageFcr68Err, r).toDouble();
        EXPECT_LT(std::fabs(age68 - trueAge), std::max(ageErr, 1.5)) << age68 << " ± " << ageErr;
    }
    EXPECT_EQ(samples, 10);
}

// Samples that carry common lead, corrected by their 204 signal after the mercury
// correction: every row stores its measured ratios, the fractionation-corrected ones are those
// over the factors on standard and sample rows alike, the common-lead corrected ones come back to
// the true ratios, and their errors carry the 204 signal's.
TEST_F(DriftFromRawFiles, CommonLeadCorrectedRowsKeepTheirMeasuredRatios) {
    deliveredSettings(true);
    s.commPbOn = 1;
    const std::vector<std::string> types = fourBlocksOfStandards();
    writeSequence(types);
    takeMercuryAndLeadAnalytes();
    const Truth standard{0.17917, concordant(1065).r82, 0.07488};
    const Truth sample = concordant(500);
    // Common lead makes 5 % of the samples' 206Pb; the factors are fitted to the standards'
    // measured ratios, so the standards carry mercury but no common lead.
    const double common = 0.05;
    for (int r = 1; r <= s.nFiles; ++r) {
        const bool isStd = types[static_cast<std::size_t>(r - 1)] == "STD";
        dir.write(fileNameOf(r), leadFile(r, isStd ? standard : sample, isStd ? 0 : common));
    }

    openMaster();
    selectAndReduce();
    ASSERT_EQ(s.massHgRef, 202);
    for (int n = 0; n < 5 && s.mstPhase == 1; ++n) up().cmdTarolEs(1).click();
    ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();
    fitEachRatioByALine(5);
    ASSERT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::done) << fake.lastMessage();
    ASSERT_EQ(drift::saveCorrection(s, fake, "Interpolation based on Primary standard"),
              drift::SaveOutcome::saved)
        << fake.lastMessage();
    up().cmdOpenNext.click();
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcSamp.click();

    Store back;
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    const auto num = [&](int c, int r) { return vb::Val(back.mstMatrix(c, r).toText()); };
    int samples = 0;
    for (int r = 1; r <= s.nFiles; ++r) {
        SCOPED_TRACE(r);
        const bool isStd = types[static_cast<std::size_t>(r - 1)] == "STD";
        const double c6 = num(mst::f206Comm, r) / 100;
        EXPECT_NEAR(c6, isStd ? 0 : common, 0.002);
        // The measured ratio holds the common lead; over its factor it is the corrected ratio.
        for (int k = 0; k < 4; ++k) {
            const double mr = num(mst::mr68 + 2 * k, r), ff = num(mst::ff68 + 2 * k, r);
            EXPECT_NEAR(num(mst::fcr68 + 2 * k, r), mr / ff, 2e-5 + 1e-4 * mr / ff) << k;
        }
        const double measured68 = num(mst::mr68, r) / (isStd ? 1 : drift68(r) * sample.r68);
        if (isStd) continue;
        ++samples;
        EXPECT_NEAR(measured68, 1 / (1 - common), 0.005);
        // The common-lead corrected ratios come back to the sample's true ratios within their
        // errors, which carry the corrected 204 signal's besides those the measured ratios have.
        const double rse204 = num(mst::lastFixed + 2 + 8 + 7, r);
        EXPECT_GT(rse204, 1);
        for (int k : {0, 3}) {
            const double truth = k == 0 ? sample.r68 : sample.r76;
            const double ccErr = num(mst::ccr68Err + 2 * k, r),
                         fcErr = num(mst::fcr68Err + 2 * k, r);
            EXPECT_LT(std::fabs(num(mst::ccr68 + 2 * k, r) / truth - 1) * 100, 3 * ccErr) << k;
            EXPECT_GT(ccErr, fcErr) << k;
        }
        const double lead = c6 / (1 - c6) * rse204;
        const double fcErr = num(mst::fcr68Err, r);
        EXPECT_NEAR(num(mst::ccr68Err, r), std::sqrt(fcErr * fcErr + lead * lead), 0.06) << fcErr;
        EXPECT_GT(num(mst::ageCcr68Err, r), num(mst::ageFcr68Err, r));
        EXPECT_NE(back.mstMatrix(mst::rhoCcr, r).toText(), back.mstMatrix(mst::rhoFcr, r).toText());
    }
    EXPECT_EQ(samples, 8);
}

// Standards that carry common lead, reduced with "204Pb based correction" ticked or unticked, and
// samples with 5 % common 206Pb, all corrected: a ticked standard enters its factors without its
// common lead, as the window showed it and its row states it (its common fractions, and its
// common-lead corrected ratios over the factors), so the samples' corrected ratios and starred ages
// come back to the truth; an unticked one enters as measured. Every row keeps FcR = MR / FF.
TEST_F(DriftFromRawFiles, FactorsTakeTheStandardsAsTheUserCorrectedThem) {
    struct Case {
        double stdCommon;
        bool ticked;
    };
    const Case cases[] = {{0.001, true},  {0.003, true},  {0.01, true},  {0.03, true},
                          {0.001, false}, {0.003, false}, {0.01, false}, {0.03, false}};
    // Each case on a sequence of its own.
    struct Run : DriftFromRawFiles {
        void TestBody() override {}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stdCommon) + (c.ticked ? " ticked" : " unticked"));
        Run run;
        run.runLeadedCase(c.stdCommon, c.ticked);
    }
}

// The same sequences with their first standards (three: while standards are processed; all five:
// with the correction due) saved by a version that kept the ratios after the common-lead
// correction as the measured ones, and opened by the program: each ticked standard's data file,
// reduced again with the selection its row holds, gives its measured ratios back, so the factors
// remove its common lead once and the samples come back to the truth, where the standards were
// corrected twice before (FF 7/6 about 10 % low at 1 %, the samples' 207/206 ages +22 Ma at 0.1 %).
TEST_F(DriftFromRawFiles, StandardsOfAnEarlierVersionAreCorrectedOnce) {
    struct Case {
        double stdCommon;
        bool ticked;
        int olderAfter;
    };
    const Case cases[] = {{0.001, true, 3}, {0.01, true, 3},  {0.001, true, 5},
                          {0.01, true, 5},  {0.01, false, 3}, {0.001, false, 5}};
    struct Run : DriftFromRawFiles {
        void TestBody() override {}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stdCommon) + (c.ticked ? " ticked, " : " unticked, ") +
                     std::to_string(c.olderAfter) + " standards older");
        Run run;
        run.runLeadedCase(c.stdCommon, c.ticked, c.olderAfter);
    }
    // Rows of a version that kept the measured ratios but named no files: their files say so,
    // and nothing is brought or said.
    {
        SCOPED_TRACE("kept as measured");
        Run run;
        run.olderKeptMeasured = true;
        run.runLeadedCase(0.01, true, 5);
    }
}

// Each chain of two earlier versions at 0.1 % and 1 % common 206Pb on the standards, with and
// without samples saved by the second. Factors fitted to the standards without their common lead
// once, as now, carry on without a word of bias: fitted to MR that held the ratios without it,
// the standards take their ratios as measured from their files, named once, and the samples come
// back to the truth; fitted by removing the lead from such MR again, the master is read only,
// naming the standards, and nothing is written into it.
TEST_F(DriftFromRawFiles, MastersOfTwoEarlierVersionsAreToldByTheirDataFiles) {
    struct Run : DriftFromRawFiles {
        void TestBody() override {}
    };
    for (const double common : {0.001, 0.01})
        for (const Chain& c : chains) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(common));
            Run run;
            const std::vector<platform::MessageBox> said = run.openChain(common, c);
            const std::string text = said.empty() ? "" : said.front().text;
            for (const auto& m : said)
                EXPECT_EQ(m.text.find("as they were measured"), std::string::npos) << m.text;
            const bool twice = c.savedCorrected && c.fitRemovesLead;
            ASSERT_EQ(said.size(), c.savedCorrected ? 1u : 0u) << text;
            for (int r : {1, 4, 7, 10, 13})
                EXPECT_EQ(text.find("   row " + std::to_string(r) + ": " + fileNameOf(r) + "\r") !=
                              std::string::npos,
                          c.savedCorrected)
                    << r << ": " << text;
            if (twice) {
                EXPECT_EQ(said.front().icon, platform::Icon::Exclamation);
                for (const char* part : {"removed their common lead from those ratios once more",
                                         "kept the ratios after the common-lead correction in "
                                         "their measured-ratio columns (MR) and recorded no data "
                                         "file of a row",
                                         "the master file was last written by Zelkor v.2.07",
                                         "open for reading and export"})
                    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
                const std::string written = test::fileBytes(run.masterPath);
                run.fake.answers.assign(2, platform::Answer::Yes);
                run.up().cmdProcSamp.Enabled = true;
                run.up().cmdProcSamp.click();
                EXPECT_TRUE(test::fileBytes(run.masterPath) == written);
                EXPECT_EQ(run.s.nFilesDone, c.samplesSaved ? 7 : 5);
                continue;
            }
            if (c.savedCorrected) {
                EXPECT_EQ(said.front().icon, platform::Icon::Information);
                EXPECT_NE(text.find("gave back the ratios as measured"), std::string::npos) << text;
            }
            // The rest of the samples, with no question about the factors.
            run.fake.messages.clear();
            run.fake.answers.assign(1, platform::Answer::Yes);
            run.up().cmdProcSamp.click();
            ASSERT_EQ(run.fake.messages.size(), 1u) << run.fake.lastMessage();
            EXPECT_EQ(run.s.nFilesDone, 13) << run.fake.lastMessage();
            run.checkCarriedThrough(fourBlocksOfStandards(), common, true, true);
        }
}

// The chains whose standards carry their common-lead corrected ratios (CcR) and were saved by the
// version that left 0 in their user ratios: the correction removed their common lead itself, once
// from MR as measured or twice from MR that held the ratios without it already. Their cells cannot
// tell which, so each standard is told by its own file; where the files are gone, exported again
// with 0.1 % more 206Pb, or all but one gone, the master is read only, names every standard that
// could not be told with why, and nothing is written into it or its log, whatever the user presses.
TEST_F(DriftFromRawFiles, AMasterWhoseStandardsFilesCannotTellIsReadOnly) {
    enum class Files { removed, changed, oneLeft };
    struct Case {
        const char* name;
        Files files;
        const char* why;
    };
    const Case cases[] = {
        {"every file removed", Files::removed, "its data file is not in the folder"},
        {"every file with 0.1 % more 206Pb", Files::changed,
         "its data file, reduced again with its selection, gives a 206Pb/238U of "},
        {"one file left", Files::oneLeft, "its data file is not in the folder"},
    };
    struct Run : DriftFromRawFiles {
        void TestBody() override {}
    };
    const int standards[] = {1, 4, 7, 10, 13};
    for (const Chain& c : chains)
        for (const Case& k : cases) {
            // Standards saved with the ratios as measured are told by their cells.
            if (!c.fitRemovesLead || !c.savedCorrected) continue;
            SCOPED_TRACE(std::string(c.name) + ", " + k.name);
            Run run;
            const auto said = run.openChain(0.01, c, [&] {
                for (int r : standards) {
                    if (k.files == Files::changed)
                        run.scale206(r, 1.001);
                    else if (k.files == Files::removed || r != 1)
                        std::filesystem::remove(run.dir.file(fileNameOf(r)));
                }
            });
            ASSERT_EQ(said.size(), 1u) << run.fake.lastMessage();
            const std::string& text = said.front().text;
            EXPECT_EQ(said.front().icon, platform::Icon::Exclamation);
            EXPECT_NE(text.find("open for reading and export"), std::string::npos) << text;
            // Every standard its file could not tell is named with why; the one file left tells
            // a standard corrected twice, or one corrected once, which is not named.
            for (int r : standards) {
                const std::string row = "   row " + std::to_string(r) + ": " + fileNameOf(r);
                if (k.files == Files::oneLeft && r == 1)
                    EXPECT_EQ(text.find(row + "\r") != std::string::npos, c.savedCorrected) << text;
                else
                    EXPECT_NE(text.find(row + ": " + k.why), std::string::npos) << r << "\n"
                                                                                << text;
            }
            EXPECT_NE(text.find("Put these data files beside the master file"), std::string::npos)
                << text;
            EXPECT_TRUE(run.up().lblReadOnly.Visible);
            EXPECT_FALSE(run.up().cmdProcSamp.Enabled);

            const std::string master = test::fileBytes(run.masterPath);
            const std::string log = test::fileBytes(run.dir.file("seq.log"));
            for (const Answer answer : {Answer::Yes, Answer::No}) {
                run.fake.answers.assign(3, answer);
                run.up().cmdProcSamp.Enabled = true;
                run.up().cmdProcSamp.click();
                run.selectAndReduce();
                run.up().cmdTarolEs(1).Enabled = true;
                run.up().cmdTarolEs(1).click();
            }
            EXPECT_TRUE(test::fileBytes(run.masterPath) == master);
            EXPECT_TRUE(test::fileBytes(run.dir.file("seq.log")) == log);
            EXPECT_EQ(run.s.nFilesDone, c.samplesSaved ? 7 : 5);
        }
}

// A twice-corrected master whose standards' files and log are gone still opens read only naming
// every file to bring, and gets no log rebuilt beside it (one would state what the opening says
// nothing can tell): opened and walked through as a user does, its folder holds what it held,
// but for the lock that tells other programs it is open.
TEST_F(DriftFromRawFiles, AReadOnlyMasterWithoutItsLogGetsNoneWritten) {
    const Chain& twice = chains[2];
    ASSERT_TRUE(twice.savedCorrected && twice.fitRemovesLead && !twice.samplesSaved);
    std::map<std::string, std::string> before;
    const std::string lock =
        std::filesystem::path(MasterClaim::lockPathFor(dir.file("seq.mst"))).filename().string();
    auto besideMaster = [&] {
        auto files = test::folderFiles(dir.path());
        files.erase(lock);
        return files;
    };
    const auto said = openChain(0.01, twice, [&] {
        for (int r : {1, 4, 7, 10, 13}) std::filesystem::remove(dir.file(fileNameOf(r)));
        std::filesystem::remove(dir.file("seq.log"));
        before = besideMaster();
    });
    ASSERT_EQ(said.size(), 1u) << fake.lastMessage();
    EXPECT_NE(said.front().text.find("open for reading and export"), std::string::npos);
    for (int r : {1, 4, 7, 10, 13})
        EXPECT_NE(said.front().text.find("   row " + std::to_string(r) + ": " + fileNameOf(r) +
                                         ": its data file is not in the folder"),
                  std::string::npos)
            << r;
    ASSERT_TRUE(up().lblReadOnly.Visible);
    selectAndReduce();
    for (int n = 0; n < 2; ++n) PRESS(up().cmdOpenNext);
    PRESS(up().lblReadOnly);
    PRESS(up().cmdPlot);
    PRESS(prog.loadedForm<frm_Regress>()->cmdClose);
    EXPECT_FALSE(std::filesystem::exists(dir.file("seq.log")));
    EXPECT_TRUE(besideMaster() == before);
}

// The chains whose standards a version saved with the ratios as measured (it left figures in their
// user ratios, where the version that kept the ratios after the common-lead correction in MR left
// 0), corrected by removing their common lead: with their files gone, exported again with 0.1 %
// more 206Pb or with three times their 204 signal, their cells tell what the factors rest on. The
// master takes results, says nothing of reading only, and its samples come back to the truth.
TEST_F(DriftFromRawFiles, StandardsSavedAsMeasuredAreToldByTheirCells) {
    struct Run : DriftFromRawFiles {
        void TestBody() override {}
    };
    // Files with three times the 204 signal give the same measured ratios from another common
    // lead: they are no more the standards' files than those of other ratios.
    enum class Files { removed, more206, more204 };
    const std::pair<Files, const char*> changes[] = {{Files::removed, ", files removed"},
                                                     {Files::more206, ", files changed"},
                                                     {Files::more204, ", three times the 204"}};
    for (const Chain& c : chains)
        for (const auto& [files, name] : changes) {
            if (c.savedCorrected || !c.fitRemovesLead) continue;
            SCOPED_TRACE(std::string(c.name) + name);
            const Files change = files;
            Run run;
            const auto said = run.openChain(0.01, c, [&] {
                for (int r : {1, 4, 7, 10, 13})
                    if (change == Files::removed)
                        std::filesystem::remove(run.dir.file(fileNameOf(r)));
                    else if (change == Files::more206)
                        run.scale206(r, 1.001);
                    else
                        run.scale204(r, 3);
            });
            for (const auto& m : said)
                EXPECT_EQ(m.text.find("open for reading"), std::string::npos) << m.text;
            EXPECT_FALSE(test::seen(run.up().lblReadOnly));
            run.fake.messages.clear();
            run.fake.answers.assign(1, Answer::Yes);
            PRESS(run.up().cmdProcSamp);
            EXPECT_EQ(run.s.nFilesDone, 13) << run.fake.lastMessage();
            // No standard is said to rest on a file now there.
            run.checkCarriedThrough(fourBlocksOfStandards(), 0.01, true, false);
        }
}

// The standards of a version that kept the ratios after the common-lead correction in MR, under a
// correction that took MR as it stood, their files exported again with their counts to two
// decimals instead of six, or with 206Pb a ten-millionth higher: figures far below the digits the
// rows hold, so the files still tell, the standards are brought, and the master takes results.
TEST_F(DriftFromRawFiles, FilesExportedAgainTellAtTheDigitsTheRowsHold) {
    struct Run : DriftFromRawFiles {
        void TestBody() override {}
    };
    for (const double common : {0.001, 0.01})
        for (const bool decimals : {true, false}) {
            SCOPED_TRACE(std::to_string(common) + (decimals ? ", two decimals" : ", 206Pb + 1e-7"));
            Run run;
            const auto said = run.openChain(common, chains[0], [&] {
                for (int r : {1, 4, 7, 10, 13}) run.exportAgain(r, decimals ? 2 : 6, 1 + 1e-7);
            });
            ASSERT_EQ(said.size(), 1u) << run.fake.lastMessage();
            EXPECT_NE(said.front().text.find("gave back the ratios as measured"), std::string::npos)
                << said.front().text;
            EXPECT_FALSE(test::seen(run.up().lblReadOnly));
        }
}

// The standards of that master exported again with their counts to 3, 2, 1 and 0 decimals: with
// two and more their files still tell and the master takes results; with one or none their figures
// move past the rows' digits, and the master, whose meaning only those files can tell, opens for
// reading and export only.
TEST_F(DriftFromRawFiles, StandardsExportedAgainWithFewerDecimalsTellDownToTwo) {
    struct Run : DriftFromRawFiles {
        void TestBody() override {}
    };
    for (const int decimals : {3, 2, 1, 0}) {
        SCOPED_TRACE(std::to_string(decimals) + " decimals");
        Run run;
        const auto said = run.openChain(0.01, chains[0], [&] {
            for (int r : {1, 4, 7, 10, 13}) run.exportAgain(r, decimals);
        });
        ASSERT_EQ(said.size(), 1u) << run.fake.lastMessage();
        const bool tells = decimals >= 2;
        EXPECT_EQ(said.front().text.find("gave back the ratios as measured") != std::string::npos,
                  tells)
            << said.front().text;
        EXPECT_EQ(said.front().text.find("open for reading and export") != std::string::npos,
                  !tells)
            << said.front().text;
        EXPECT_EQ(test::seen(run.up().lblReadOnly), !tells);
    }
}

// The correction of a version that took MR as it stood, over standards saved with the ratios
// after the common-lead correction in MR, with one standard's file gone: the others' files tell
// that the factors rest on the standards without their common lead, but the row without its file
// cannot be brought to the ratios as measured. One message names it and what to do; no warning
// calls the factors biased, no question is asked, nothing is written, and MR keeps one meaning
// on every standard (none brought) whatever the user answers. With the file back it goes on.
TEST_F(DriftFromRawFiles, OneStandardsFileGoneKeepsTheMasterAsItsFileHoldsIt) {
    struct Run : DriftFromRawFiles {
        void TestBody() override {}
    };
    for (const double common : {0.001, 0.01})
        for (const Chain& c : chains) {
            if (c.fitRemovesLead) continue;
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(common));
            Run run;
            std::string kept;
            const auto said = run.openChain(common, c, [&] {
                kept = test::fileBytes(run.dir.file("Run14.csv"));
                std::filesystem::remove(run.dir.file("Run14.csv"));
            });
            ASSERT_EQ(said.size(), 1u) << run.fake.lastMessage();
            const std::string& text = said.front().text;
            EXPECT_NE(text.find("   row 4: Run14.csv: its data file is not in the folder"),
                      std::string::npos)
                << text;
            for (const char* wrong : {"as they were measured", "off by", "so that each column"})
                EXPECT_EQ(text.find(wrong), std::string::npos) << wrong << "\n" << text;
            EXPECT_NE(text.find("open for reading and export"), std::string::npos) << text;

            const std::map<int, std::string> held = run.standardsMR(run.masterPath);
            const std::string master = test::fileBytes(run.masterPath);
            for (const Answer answer : {Answer::Yes, Answer::No}) {
                run.fake.messages.clear();
                run.fake.answers.assign(3, answer);
                run.up().cmdProcSamp.Enabled = true;
                run.up().cmdProcSamp.click();
                for (const auto& m : run.fake.messages)
                    EXPECT_EQ(m.text.find("drift factors of the master file"), std::string::npos)
                        << m.text;
                EXPECT_TRUE(test::fileBytes(run.masterPath) == master);
                for (const auto& [r, mr] : held)
                    EXPECT_EQ(run.cell(mst::mr68, r) + " " + run.cell(mst::mr76, r), mr) << r;
            }

            // The file back: every standard is brought, and the samples go on to the truth.
            run.dir.write("Run14.csv", kept);
            run.fake.messages.clear();
            run.openMaster();
            ASSERT_EQ(run.fake.messages.size(), 1u) << run.fake.lastMessage();
            EXPECT_NE(run.fake.lastMessage().find("   row 4: Run14.csv\r"), std::string::npos);
            run.fake.answers.assign(1, Answer::Yes);
            run.up().cmdProcSamp.click();
            EXPECT_EQ(run.s.nFilesDone, 13) << run.fake.lastMessage();
            run.checkCarriedThrough(fourBlocksOfStandards(), common, true, true);
        }
}

// Primary and secondary standards whose spots scatter by 0.5 % in 206Pb/238U beyond their counting
// statistics, corrected through the window: the factors carry that scatter as their one-sigma
// error, so the secondary standard's corrected ages scatter about as much as their errors say
// (MSWD near 1), each of its ages is compared with the age of its own nominal ratio, and the log
// writes each standard's figures under its own name.
TEST_F(DriftFromRawFiles, SecondaryStandardAgreesWithinItsHonestErrors) {
    // Ten blocks of two primary standards, GJ-1 and two samples, closed by two primary standards.
    std::vector<std::string> types;
    for (int b = 0; b < 10; ++b) types.insert(types.end(), {"STD", "STD", "St_2", "", ""});
    types.insert(types.end(), {"STD", "STD"});
    writeWithSecondaryStandard(types);
    const Truth primary{0.17917, concordant(1065).r82, 0.07488};     // the delivered table
    const Truth secondary{0.097877, concordant(602).r82, 0.060171};  // GJ-1: 602.0 and 608.5 Ma
    const Truth sample = concordant(500);
    std::mt19937 rng(91500);
    std::normal_distribution<double> spot(1, 0.005);
    for (int r = 1; r <= s.nFiles; ++r) {
        const std::string& type = types[static_cast<std::size_t>(r - 1)];
        const Truth& t = type == "STD" ? primary : type == "St_2" ? secondary : sample;
        dir.write(fileNameOf(r), rawFile(r, t, type.empty() ? 1 : spot(rng)));
    }
    ASSERT_TRUE(Save_Master(s, fake, masterPath)) << fake.lastMessage();

    openMaster();
    ASSERT_EQ(s.nStdTypes, 2);
    selectAndReduce();
    for (int n = 0; n < 40 && s.mstPhase == 1; ++n) up().cmdTarolEs(1).click();
    ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();

    // "Start correction", each ratio on offer fitted by a line and accepted.
    up().cmdInterpolation.click();
    auto* w = prog.loadedForm<frm_Regress>();
    ASSERT_NE(w, nullptr);
    for (int k : {0, 1, 3}) {
        ASSERT_EQ(std::string(w->lblIsotRatio[k].Caption), drift::toBeDone) << k;
        w->optIsoPL[k].click();
        w->optInt[0].click();
        w->cmdInterpolate2.click();
    }
    ASSERT_TRUE(w->cmdSave.Enabled) << fake.lastMessage();

    // The secondary standard's evaluation: its 206/238 ages against 602.0 Ma, its 207/206 ages
    // against the older age of that ratio, and an MSWD of one-sigma errors near 1, not the fraction
    // of it that a 95 % half-width taken as one sigma gives.
    const std::string caption = w->lblSEC.Caption;
    EXPECT_EQ(caption.substr(0, 50), "Secondary standard:  GJ-1  ( 206/238: 602.0,  207/");
    EXPECT_EQ(caption.find("207/206: 602.0"), std::string::npos) << caption;
    const double mswd68 = vb::Val(w->grid_Sec.TextMatrix(3, 1));
    EXPECT_GT(mswd68, 0.5);
    EXPECT_LT(mswd68, 2.0);
    EXPECT_LT(vb::Val(w->grid_Sec.TextMatrix(1, 1)), 1.0);  // A.A. difference, per cent
    const Store::StandardFigures primaryFigures = s.stdFigures[0], gj1 = s.stdFigures[1];
    ASSERT_TRUE(primaryFigures.done && gj1.done);
    EXPECT_EQ(gj1.mswd[0].toText(), w->grid_Sec.TextMatrix(3, 1));

    w->cmdSave.click();
    ASSERT_EQ(s.mstPhase, 3) << fake.lastMessage();
    const auto log = vb::splitLines(vb::fileTextToUtf8(test::fileBytes(dir.file("seq.log"))));
    ASSERT_EQ(log.size(), 60u);
    EXPECT_EQ(log[36], "Primary standard:  91500");
    EXPECT_EQ(log[39], "MSWD  206/238: " + primaryFigures.mswd[0].toText() +
                           "     207/235: " + primaryFigures.mswd[1].toText() +
                           "     207/206: " + primaryFigures.mswd[2].toText());
    EXPECT_EQ(log[42], "Secondary standard:  GJ-1");
    EXPECT_EQ(log[43], "Figures of secondary standard GJ-1:");
    EXPECT_EQ(log[46], "MSWD  206/238: " + gj1.mswd[0].toText() + "     207/235: " +
                           gj1.mswd[1].toText() + "     207/206: " + gj1.mswd[2].toText());
    // The master header carries the primary standard's figures.
    Store back;
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_EQ(back.mswd(1).toText(), primaryFigures.mswd[0].toText());
}

namespace {

// 91500 faulty on one pair of the delivered table.
struct FaultyPair {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;  // of the delivered table's bytes
    const char* said;                                        // the load's words for the cell
    int ratio;  // the ratio that takes the faulty pair; -1 for none
    int row;    // the editor's row of the cell to mend, and what to type there
    const char* mended;
    friend void PrintTo(const FaultyPair& p, std::ostream* os) { *os << p.name; }
};

struct FaultyPairOfTheDeliveredTable : DriftFromRawFiles,
                                       ::testing::WithParamInterface<FaultyPair> {};

const FaultyPair faultyPairs[] = {
    {"Th",
     {{"\r\n208Pb/232Th\t\t", "\r\n208Pb/232Th\t0.0535\t"},
      {"\r\n208Pb/232Th uncertainty\t\t", "\r\n208Pb/232Th uncertainty\t0.06\t"}},
     "Lines 21 and 22: the 208Pb/232Th uncertainty of column 1 (91500) is 0.06, as large as its "
     "208Pb/232Th ratio (0.0535) or larger",
     2,
     16,
     "0.0006"},
    {"Age",
     {{"\r\nAge [Ma]\t1065.4\t", "\r\nAge [Ma]\t0.3\t"},
      {"\r\nAge uncertainty [Ma]\t0.3\t", "\r\nAge uncertainty [Ma]\t1065.4\t"}},
     "Lines 25 and 26: the age uncertainty of column 1 (91500) is 1065.4, as large as its age "
     "(0.3) or larger",
     -1,
     0,
     ""},
};

INSTANTIATE_TEST_SUITE_P(OnePair, FaultyPairOfTheDeliveredTable, ::testing::ValuesIn(faultyPairs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The delivered table with 91500 alone faulty on one pair of lines, an uncertainty as large as its
// value: the table loads, naming the cell, and the pair costs only what takes it. The correction
// of every ratio whose nominal values are sound is taken on them through the window (the plot
// draws factors, not measured ratios); a ratio that takes the faulty pair is refused by that cell,
// and the way the refusal names, followed through the defaults window, ends in its accepted fit
// and the saved correction. Once, 91500 was out of force as a whole, and every Accept was refused
// as though the table gave it no 206Pb/238U value.
TEST_P(FaultyPairOfTheDeliveredTable, CostsOnlyTheFitThatTakesIt) {
    const FaultyPair& c = GetParam();
    deliveredSettings(false);
    std::string table = test::fileBytes(s.defaultsDir + "/" + files::standardsFileName);
    for (const auto& [from, to] : c.edits) {
        const std::size_t at = table.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        table.replace(at, from.size(), to);
    }
    std::filesystem::create_directories(dir.file("defaults"));
    s.defaultsDir = dir.file("defaults");
    dir.write(std::string("defaults/") + files::standardsFileName, table);
    fake.messages.clear();
    ASSERT_TRUE(Load_Standards(s, s, fake));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find(c.said), std::string::npos) << fake.lastMessage();
    fake.messages.clear();

    std::vector<std::string> types;
    for (int b = 0; b < 4; ++b) types.insert(types.end(), {"STD", "", ""});
    types.push_back("STD");
    writeSequence(types);
    const Truth standard{0.17917, 0.0535, 0.07488};  // 91500 in the delivered table
    for (int r = 1; r <= s.nFiles; ++r)
        dir.write(fileNameOf(r),
                  rawFile(r, types[static_cast<std::size_t>(r - 1)] == "STD" ? standard
                                                                             : concordant(500)));
    openMaster();
    selectAndReduce();
    for (int n = 0; n < 5 && s.mstPhase == 1; ++n) up().cmdTarolEs(1).click();
    ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();
    fake.messages.clear();

    // "Start correction": the 206Pb/238U factors are the measured ratios over 0.17917, and a
    // line through them is accepted.
    PRESS(up().cmdInterpolation);
    auto* w = prog.loadedForm<frm_Regress>();
    ASSERT_NE(w, nullptr);
    PRESS(w->optIsoPL[0]);
    EXPECT_FALSE(w->lblNoFit.Visible) << std::string(w->lblNoFit.Caption);
    EXPECT_NEAR(s.yData(1).toDouble(), drift68(1), 0.01);
    PRESS(w->optInt[0]);
    PRESS(w->cmdInterpolate2);
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_EQ(std::string(w->lblIsotRatio[0].Caption), "done by linear");
    EXPECT_NEAR(s.mstMatrix(mst::ff68, 1).toDouble(), drift68(1), 0.01);

    if (c.ratio >= 0) {
        // The ratio that takes the faulty pair: no fit, and no Accept, but the cell named.
        ASSERT_EQ(std::string(w->lblIsotRatio[c.ratio].Caption), drift::toBeDone);
        PRESS(w->optIsoPL[c.ratio]);
        ASSERT_TRUE(w->lblNoFit.Visible);
        const std::string label = w->lblNoFit.Caption;
        EXPECT_NE(label.find("91500: the 208Pb/232Th uncertainty of column 1 (91500), line 22"),
                  std::string::npos)
            << label;
        PRESS(w->optInt[0]);
        PRESS(w->cmdInterpolate2);
        ASSERT_EQ(fake.messages.size(), 1u);
        const std::string refusal = fake.lastMessage();
        EXPECT_NE(refusal.find("208Pb/232Th:  91500\r      " + std::string(c.said)),
                  std::string::npos)
            << refusal;
        EXPECT_EQ(refusal.find("Enter its nominal values"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("\"Standards\" page of the defaults window (\"Defaults\" on "
                               "the time-selection window, behind this one), where it is "
                               "marked, and press "
                               "\"Save standard  table\"; then press \"Interpolate Now\" "
                               "again."),
                  std::string::npos)
            << refusal;
        EXPECT_EQ(std::string(w->lblIsotRatio[c.ratio].Caption), drift::toBeDone);
        fake.messages.clear();

        // The way it names: the defaults window's "Standards" page marks the cell; mended
        // and saved there, the ratio is fitted and accepted.
        PRESS(up().cmdSett);
        auto* d = prog.loadedForm<settings::frm_Defaults>();
        ASSERT_NE(d, nullptr);
        d->SSTab1.selectTab(4);
        d->FlexGrid_STD.Row = c.row;
        d->FlexGrid_STD.Col = 1;
        EXPECT_EQ(d->FlexGrid_STD.CellBackColor(), settings::frm_Defaults::refusedCell);
        d->FlexGrid_STD.clickCell(c.row, 1);
        d->txtCell.edit("");
        d->txtCell.type(c.mended);
        d->txtCell.keyPress(13);
        PRESS(d->cmdSaveStd);
        EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
        PRESS(d->cmdCancel);
        PRESS(w->optIsoPL[c.ratio]);
        EXPECT_FALSE(w->lblNoFit.Visible) << std::string(w->lblNoFit.Caption);
        PRESS(w->optInt[0]);
        PRESS(w->cmdInterpolate2);
        EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
        EXPECT_EQ(std::string(w->lblIsotRatio[c.ratio].Caption), "done by linear");
        EXPECT_NEAR(s.mstMatrix(mst::ff68 + 2 * c.ratio, 1).toDouble(), 1, 0.05);
    } else {
        // The table gives 91500 no 208Pb/232Th ratio: not to be done.
        EXPECT_NE(std::string(w->lblIsotRatio[2].Caption), drift::toBeDone);
    }
    for (int k : {1, 3}) {
        PRESS(w->optIsoPL[k]);
        PRESS(w->optInt[0]);
        PRESS(w->cmdInterpolate2);
    }
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    // The standards are evaluated against the ages of their nominal ratios.
    const std::string evaluated = w->lblSTD.Caption;
    EXPECT_EQ(evaluated.find('?'), std::string::npos) << evaluated;
    PRESS(w->cmdSave);
    EXPECT_EQ(s.mstPhase, 3) << fake.lastMessage();
}

// A correction fitted and not saved: still waiting in the drift window, or left with "Do not save".
struct CorrectionLeftUnsaved : DriftFromRawFiles {
    void TestBody() override {}

    // Four primary standards with the secondary standard GJ-1 and samples between, every standard
    // saved through the window: the correction is due, and more files are done than primary
    // standards.
    void toCorrectionDue() {
        const std::vector<std::string> types = {"STD",  "St_2", "", "STD", "",
                                                "St_2", "STD",  "", "STD"};
        writeWithSecondaryStandard(types);
        // As a new master file holds them, no correction done.
        for (int k = 7; k <= 10; ++k) s.mstHeader(k, 5) = "x";
        const Truth primary{0.17917, concordant(1065).r82, 0.07488};
        const Truth secondary{0.097877, concordant(602).r82, 0.060171};
        for (int r = 1; r <= s.nFiles; ++r) {
            const std::string& type = types[static_cast<std::size_t>(r - 1)];
            dir.write(fileNameOf(r), rawFile(r, type == "STD"    ? primary
                                                : type == "St_2" ? secondary
                                                                 : concordant(500)));
        }
        ASSERT_TRUE(Save_Master(s, fake, masterPath)) << fake.lastMessage();
        openMaster();
        selectAndReduce();
        for (int n = 0; n < 20 && s.mstPhase == 1; ++n) PRESS(up().cmdTarolEs(1));
        ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();
        ASSERT_EQ(s.nFilesDone, 6);
        ASSERT_EQ(s.nStdDone, 4);
    }

    // "Start correction", each ratio on offer fitted by a line and accepted: the correction is
    // applied to the standards and waits to be saved.
    frm_Regress& fitEveryRatio() {
        up().cmdInterpolation.click();
        frm_Regress& d = *prog.loadedForm<frm_Regress>();
        for (int k : {0, 1, 3}) {
            d.optIsoPL[k].click();
            d.optInt[0].click();
            d.cmdInterpolate2.click();
        }
        EXPECT_TRUE(d.cmdSave.Enabled) << fake.lastMessage();
        return d;
    }
};

// Every write that a user makes beside a correction left unsaved, from the time-selection window:
// the file differs from the one before where the write puts something (the remark cell, the row
// saved) and nowhere else; a copy saved under another name is the file as it was. Opened again,
// the master is in the correction phase with no figure or text of a correction in its header.
TEST(CorrectionLeftUnsaved, StaysOutOfEveryWriteOfTheMasterFile) {
    struct Write {
        const char* what;
        // The file it writes, beside the master file.
        const char* file;
        void (*press)(CorrectionLeftUnsaved&);
        // Lines and cells allowed to differ: the remark of the row on screen, or its whole line.
        bool (*allowed)(const std::string& difference, int row);
    } writes[] = {
        {"Save remark", "seq.mst",
         [](CorrectionLeftUnsaved& t) {
             PRESS(t.up().cmdRemark);
             t.up().txtRemark.Text = "checked by hand";
             PRESS(t.up().cmdSaveRemark);
         },
         [](const std::string& d, int row) {
             return d.rfind("line " + std::to_string(13 + row) + " cell 4: ", 0) == 0;
         }},
        {"Save and open next", "seq.mst",
         [](CorrectionLeftUnsaved& t) { PRESS(t.up().cmdTarolEs(1)); },
         [](const std::string& d, int row) {
             return d.rfind("line " + std::to_string(13 + row) + " ", 0) == 0;
         }},
        {"Save master file as", "copy.mst",
         [](CorrectionLeftUnsaved& t) {
             t.fake.saveAnswers.push_back(t.dir.file("copy.mst"));
             PRESS(t.up().mnuFile1(2));
         },
         [](const std::string&, int) { return false; }},
    };
    for (const bool closed : {false, true}) {
        for (const Write& write : writes) {
            SCOPED_TRACE(std::string(write.what) + (closed ? ", correction closed" : ", waiting"));
            CorrectionLeftUnsaved t;
            ASSERT_NO_FATAL_FAILURE(t.toCorrectionDue());
            const std::string before = test::fileBytes(t.masterPath);
            frm_Regress& d = t.fitEveryRatio();
            if (closed) PRESS(d.cmdClose);
            const int row = t.s.curRow;
            t.fake.messages.clear();
            write.press(t);
            const std::string written = t.dir.file(write.file);
            EXPECT_TRUE(t.fake.messages.empty()) << t.fake.lastMessage();
            const std::string after = test::fileBytes(written);
            ASSERT_FALSE(after.empty());
            for (const std::string& difference : differences(before, after))
                EXPECT_TRUE(write.allowed(difference, row)) << difference;

            // Opened again: the correction is due, and the header holds none.
            if (auto* open = t.prog.loadedForm<frm_Regress>()) open->Unload();
            t.masterPath = written;
            t.openMaster();
            EXPECT_EQ(t.s.mstPhase, 2);
            EXPECT_EQ(t.s.nFilesDone, 6);
            EXPECT_EQ(t.s.sensU.toText(), "n. c.");
            for (int k = 7; k <= 10; ++k) EXPECT_EQ(t.s.mstHeader(k, 5), "x") << k;
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(t.s.mswd(k).toText(), "0") << k;
        }
    }
}

// A sequence of three primary standards and five samples, its standards processed, the drift of
// each ratio fitted by a line and applied, and its first two samples saved: the phase-3 master
// that the user opens to go on. With common lead, every row is corrected by its 204 signal, the
// standards carrying 1 % of common 206Pb and the samples 5 %; with the Tzero band, the errors of
// the Tzero ratios come from its 95 % confidence interval.
struct MastersOfMeaning : DriftFromRawFiles {
    enum class Kind { commonLead, tzeroInterval };
    const std::vector<std::string> types = {"STD", "", "", "STD", "", "", "STD", ""};

    void settingsOf(Kind kind) {
        deliveredSettings(kind == Kind::commonLead);
        if (kind == Kind::commonLead)
            s.commPbOn = 1;
        else
            s.setTzerEr = 1;
    }

    void writeDataFiles(Kind kind) {
        const Truth standard{0.17917, concordant(1065).r82, 0.07488};
        const Truth sample = concordant(500);
        for (int r = 1; r <= static_cast<int>(types.size()); ++r) {
            const bool isStd = types[static_cast<std::size_t>(r - 1)] == "STD";
            const Truth& t = isStd ? standard : sample;
            dir.write(fileNameOf(r), kind == Kind::commonLead ? leadFile(r, t, isStd ? 0.01 : 0.05)
                                                              : rawFile(r, t));
        }
    }

    // The sequence written and carried to its first two samples by the program at hand.
    void runSequence(Kind kind) {
        settingsOf(kind);
        writeSequence(types);
        if (kind == Kind::commonLead) takeMercuryAndLeadAnalytes();
        writeDataFiles(kind);
        openMaster();
        selectAndReduce();
        for (int n = 0; n < 4 && s.mstPhase == 1; ++n) up().cmdTarolEs(1).click();
        ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();
        fitEachRatioByALine(3);
        ASSERT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::done)
            << fake.lastMessage();
        ASSERT_EQ(drift::saveCorrection(s, fake, "Interpolation based on Primary standard"),
                  drift::SaveOutcome::saved)
            << fake.lastMessage();
        up().cmdOpenNext.click();
        for (int n = 0; n < 2; ++n) up().cmdTarolEs(1).click();
        ASSERT_EQ(s.nFilesDone, 5) << fake.lastMessage();
    }

    // A master of `kind` that an earlier version wrote, beside its data files.
    void placeOlder(Kind kind, const std::string& fixture) {
        settingsOf(kind);
        masterPath = dir.file("older.mst");
        std::filesystem::copy_file(std::string(ZELKOR_TEST_DATA) + "/master/" + fixture,
                                   masterPath);
        writeDataFiles(kind);
    }

    // Opened, the next row reduced and "Save and open next" pressed: the master is read, named as
    // holding an older meaning in `rows`, and nothing is saved into it.
    void openedForReadingOnly(const std::vector<int>& rows, const std::string& why) {
        const std::string written = test::fileBytes(masterPath);
        openMaster();
        ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
        const std::string said = fake.lastMessage();
        for (int r : rows)
            EXPECT_NE(said.find("row " + std::to_string(r) + ": " + fileNameOf(r) + "\r"),
                      std::string::npos)
                << r << ": " << said;
        for (int r = 1; r <= static_cast<int>(types.size()); ++r)
            if (std::find(rows.begin(), rows.end(), r) == rows.end())
                EXPECT_EQ(said.find("row " + std::to_string(r) + ":"), std::string::npos) << r;
        EXPECT_NE(said.find(why), std::string::npos) << said;
        EXPECT_NE(said.find("open for reading and export"), std::string::npos) << said;
        ASSERT_EQ(s.mstPhase, 3);
        EXPECT_EQ(s.nFilesDone, 5);

        selectAndReduce();
        const int row = s.curRow;
        ASSERT_EQ(types[static_cast<std::size_t>(row - 1)], "");
        ASSERT_TRUE(s.mstMatrix(mst::mr68, row).isBlank());
        fake.messages.clear();
        // The window offers no save; below it the refusal guards every path all the same.
        EXPECT_FALSE(up().cmdTarolEs(1).Enabled);
        up().cmdTarolEs(1).Enabled = true;
        up().cmdTarolEs(1).click();
        EXPECT_EQ(s.curRow, row);
        EXPECT_TRUE(s.mstMatrix(mst::mr68, row).isBlank());
        EXPECT_EQ(s.nFilesDone, 5);
        ASSERT_FALSE(fake.messages.empty());
        EXPECT_EQ(fake.messages.front().text.rfind("The row is not saved: ", 0), 0u)
            << fake.messages.front().text;
        EXPECT_NE(fake.messages.front().text.find(why), std::string::npos);
        EXPECT_TRUE(test::fileBytes(masterPath) == written);
    }

    // A master written by the program at hand is read and written again byte for byte, says
    // nothing of another meaning, and takes its next row.
    void ownMasterOpensUnchanged(Kind kind) {
        runSequence(kind);
        const std::string written = test::fileBytes(masterPath);
        Store back;
        fake.messages.clear();
        ASSERT_TRUE(Load_Master(back, fake, masterPath));
        EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
        back.progVersion = s.progVersion;
        const std::string copy = dir.file("copy.mst");
        ASSERT_TRUE(Save_Master(back, fake, copy, 3));
        EXPECT_TRUE(test::fileBytes(copy) == written);

        openMaster();
        EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
        EXPECT_TRUE(test::fileBytes(masterPath) == written);
        selectAndReduce();
        const int row = s.curRow;
        up().cmdTarolEs(1).click();
        EXPECT_NE(s.curRow, row) << fake.lastMessage();
        EXPECT_FALSE(s.mstMatrix(mst::mr68, row).isBlank());
        EXPECT_EQ(s.nFilesDone, 6);
    }

    // The sequence with mercury and 204Pb written and its standards saved as they are reduced
    // with the settings in force (each noted as adopted): the correction is due.
    void saveEachStandard() {
        writeSequence(types);
        takeMercuryAndLeadAnalytes();
        writeDataFiles(Kind::commonLead);
        openMaster();
        selectAndReduce();
        for (int n = 0; n < 4 && s.mstPhase == 1; ++n) {
            noteAdopted();
            up().cmdTarolEs(1).click();
        }
        ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();
    }

    // The master file as a version that recorded the rows' data files by their bytes alone wrote
    // it: the figures they read to left out of each line under "Data files of the rows:".
    void recordFilesByBytesAlone() {
        std::string bytes = test::fileBytes(masterPath);
        const std::size_t head = bytes.find("Data files of the rows:");
        ASSERT_NE(head, std::string::npos);
        std::string older = bytes.substr(0, head);
        for (const std::string& line : vb::splitLines(bytes.substr(head)))
            if (!line.empty()) older += line.substr(0, line.rfind('\t')) + "\r\n";
        dir.write("seq.mst", older);
    }

    // The standards saved with their common lead removed and written as an earlier version that
    // named no data file wrote them, the correction due; then row 4's file is replaced by another
    // of its name, or gone.
    void olderStandardsWithRow4Untold(bool replaced) {
        settingsOf(Kind::commonLead);
        saveEachStandard();
        writeAsOlderVersion();
        if (replaced)
            dir.write("Run14.csv", leadFile(4, concordant(900), 0.03));
        else
            std::filesystem::remove(dir.file("Run14.csv"));
    }
};

TEST_F(MastersOfMeaning, CommonLeadMastersOfTheProgramOpenUnchangedAndGoOn) {
    ownMasterOpensUnchanged(Kind::commonLead);
}

TEST_F(MastersOfMeaning, TzeroIntervalMastersOfTheProgramOpenUnchangedAndGoOn) {
    ownMasterOpensUnchanged(Kind::tzeroInterval);
}

// Written before the measured-ratio columns held the ratios as measured on every row: its rows
// saved with the common-lead correction hold the corrected ratios there, and their corrected
// errors lack the 204 signal's; the shares they keep to 0.1 % cannot give the measured ratios back.
TEST_F(MastersOfMeaning, AnOlderMasterWithCommonLeadRowsIsReadButNotCarriedOn) {
    placeOlder(Kind::commonLead, "before_one_meaning_common_lead.mst");
    openedForReadingOnly({1, 3, 4, 5, 7}, "common-lead shares only to 0.1 %");
}

// Written before the Tzero band's error was given at one sigma: its rows hold the band's
// half-widths under the interval's title, and no row holds the Student t that divides them.
TEST_F(MastersOfMeaning, AnOlderMasterWithTzeroIntervalErrorsIsReadButNotCarriedOn) {
    placeOlder(Kind::tzeroInterval, "before_one_meaning_tzero_interval.mst");
    openedForReadingOnly({1, 3, 4, 5, 7}, "half-widths of the 95 % confidence band");
}

// Samples saved by a version that recorded only the bytes of the rows' data files, whose files
// then had their line ends converted, or were exported again with fewer decimals and a footer line
// added: the rows still hold what the files give (their 206/204, over a 204 signal of a few counts,
// within a hair of its error), so the opening says nothing of other files, and "Process all
// samples" runs through them without asking whether to save over other figures.
TEST_F(MastersOfMeaning, FilesRecordedByTheirBytesAloneChangedOnlyInBytesAreTheRows) {
    runSequence(Kind::commonLead);
    recordFilesByBytesAlone();
    exportAgain(3, 2);
    std::string converted = test::fileBytes(dir.file(fileNameOf(2)));
    for (std::size_t at; (at = converted.find("\r\n")) != std::string::npos;)
        converted.replace(at, 2, "\n");
    dir.write(fileNameOf(2), converted);
    dir.write(fileNameOf(3), test::fileBytes(dir.file(fileNameOf(3))) + "Printed: 3 Mar. 2021\r\n");

    fake.messages.clear();
    openMaster();
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    fake.answers.assign(1, platform::Answer::Yes);
    PRESS(up().cmdProcSamp);
    for (const auto& m : fake.messages)
        EXPECT_EQ(m.text.find("other figures"), std::string::npos) << m.text;
    EXPECT_EQ(s.nFilesDone, 8) << fake.lastMessage();
}

// A saved sample's file exported again with its counts to 3, 2, 1 and 0 decimals (6 before). A
// row saved by the program records the figures its file reads to, and takes the file only where it
// reads to those very figures: any rounding names it. A row whose file an earlier version recorded
// by its bytes alone takes it where every figure the row holds comes out of it again at the row's
// digits: with two decimals and more; with one, the figures move by about their last digit (this
// sample's stay within it, an earlier version's standards exported alike do not); with none, past
// it. A file that does not tell is named at the opening, and "Process all samples", told not to
// save its row from it, stops there.
TEST(FilesExportedAgain, TellAsTheRowsFileOnlyWhereTheRowsFiguresComeOutAgain) {
    struct Run : MastersOfMeaning {
        void TestBody() override {}
    };
    for (const bool bytesAlone : {true, false})
        for (const int decimals : {3, 2, 1, 0}) {
            SCOPED_TRACE(std::string(bytesAlone ? "bytes alone, " : "figures, ") +
                         std::to_string(decimals) + " decimals");
            Run run;
            ASSERT_NO_FATAL_FAILURE(run.runSequence(Run::Kind::commonLead));
            if (bytesAlone) ASSERT_NO_FATAL_FAILURE(run.recordFilesByBytesAlone());
            run.exportAgain(3, decimals);
            const bool tells = bytesAlone && decimals >= 1;
            run.fake.messages.clear();
            run.openMaster();
            const std::string said = run.fake.messages.empty() ? "" : run.fake.lastMessage();
            EXPECT_EQ(said.find("   " + run.fileNameOf(3) + " (row 3)\r") == std::string::npos,
                      tells)
                << said;
            run.fake.messages.clear();
            run.fake.answers.assign(1, platform::Answer::Yes);  // and No to the question after it
            PRESS(run.up().cmdProcSamp);
            bool asked = false;
            for (const auto& m : run.fake.messages)
                asked = asked || m.text.rfind("Row 3 was computed from another file", 0) == 0;
            EXPECT_EQ(asked, !tells) << run.fake.lastMessage();
            // Stopped, the run saved the row on screen before it and none after.
            EXPECT_EQ(run.s.nFilesDone, tells ? 8 : 6) << run.fake.lastMessage();
            if (!tells) EXPECT_EQ(run.s.curRow, 3);
        }
}

// The same master, a saved sample's file and a standard's replaced by files of the same measured
// ratios but three times their 204 signal (the sample's common 206Pb some 24 % for its 5 %):
// neither is its row's file. The opening names both; "Process all samples" asks before the
// sample takes the other file's results, and answered No, the row keeps its own, and the master
// file keeps recording the files the rows were computed from.
TEST_F(MastersOfMeaning, FilesRecordedByTheirBytesAloneOfTheSameRatiosButOther204AreAskedAbout) {
    runSequence(Kind::commonLead);
    recordFilesByBytesAlone();
    // Row 3 a sample saved on the stored correction, row 4 a standard the correction rests on.
    const std::string share = cell(mst::f206Comm, 3), age = cell(mst::ageCcr76, 3);
    ASSERT_NEAR(vb::Val(share), 5, 0.3);
    for (int r : {3, 4}) scale204(r, 3);
    // The file the master file records for row r: its name, size and hash.
    const auto recorded = [&](int r) {
        const std::string written = test::fileBytes(masterPath);
        const std::size_t at = written.find(fileNameOf(r), written.find("Data files of the rows:"));
        if (at == std::string::npos) return std::string();
        const std::size_t hashAt = written.find('\t', written.find('\t', at) + 1) + 1;
        return written.substr(at, written.find('\t', hashAt) - at);
    };
    const std::string row3 = recorded(3), row4 = recorded(4);
    ASSERT_FALSE(row3.empty());

    fake.messages.clear();
    openMaster();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string said = fake.lastMessage();
    EXPECT_NE(said.find("These data files are not the files their rows were computed from"),
              std::string::npos)
        << said;
    for (int r : {3, 4})
        EXPECT_NE(said.find("   " + fileNameOf(r) + " (row " + std::to_string(r) + ")\r"),
                  std::string::npos)
            << r << ": " << said;
    ASSERT_EQ(s.curRow, 2);
    fake.messages.clear();
    fake.answers.assign(1, platform::Answer::Yes);  // and No to every question after it
    PRESS(up().cmdProcSamp);
    const auto asked = std::find_if(fake.messages.begin(), fake.messages.end(), [&](const auto& m) {
        return m.text.rfind("Row 3 was computed from another file named " + fileNameOf(3), 0) == 0;
    });
    EXPECT_NE(asked, fake.messages.end()) << fake.lastMessage();
    // The run stops saying why: the user's No, not a selection that failed.
    ASSERT_NE(asked + 1, fake.messages.end());
    EXPECT_NE((asked + 1)->text.find("The processing stopped at row 3 (" + fileNameOf(3) +
                                     "): its data file holds other figures than the file the "
                                     "row was computed from, and the row keeps its former "
                                     "results, as you chose."),
              std::string::npos)
        << (asked + 1)->text;
    EXPECT_NE((asked + 1)->text.find("Put the row's own data file back"), std::string::npos);
    EXPECT_EQ(s.curRow, 3);
    EXPECT_EQ(cell(mst::f206Comm, 3), share);
    EXPECT_EQ(cell(mst::ageCcr76, 3), age);
    EXPECT_EQ(recorded(3), row3);
    EXPECT_EQ(recorded(4), row4);
}

// A file list saved by an earlier version with the Tzero band's interval title, no row processed:
// the title takes the present one at opening, is named, and the rows saved under it hold one sigma.
TEST_F(MastersOfMeaning, AnOlderIntervalTitleOverNoFigureTakesThePresentOne) {
    settingsOf(Kind::tzeroInterval);
    writeSequence(types);
    writeDataFiles(Kind::tzeroInterval);
    const std::string present = " 1rse [%] calc. from 95% C.I.", older = " (95% C.I.)";
    std::string bytes = test::fileBytes(masterPath);
    int titles = 0;
    for (std::size_t at; (at = bytes.find(present)) != std::string::npos; ++titles)
        bytes.replace(at, present.size(), older);
    ASSERT_GE(titles, 2);  // 206Pb/238U and 207Pb/235U by Tzero, measured and corrected
    dir.write("seq.mst", bytes);

    openMaster();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    EXPECT_EQ(fake.messages[0].icon, platform::Icon::Information);
    const std::string said = fake.lastMessage();
    EXPECT_NE(said.find("   erMR 6/8" + present + "\r"), std::string::npos) << said;
    EXPECT_NE(said.find("   erMR 7/5" + present + "\r"), std::string::npos) << said;
    EXPECT_EQ(said.find("open for reading"), std::string::npos) << said;

    selectAndReduce();
    fake.messages.clear();
    up().cmdTarolEs(1).click();
    EXPECT_EQ(s.curRow, 4) << fake.lastMessage();
    const std::string after = test::fileBytes(masterPath);
    EXPECT_EQ(after.find(older), std::string::npos);
    Store back;
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_EQ(back.mstMatrix(mst::mr68Err, 0).toText(), "erMR 6/8" + present);
    EXPECT_GT(vb::Val(back.mstMatrix(mst::mr68Err, 1).toText()), 0);
}

// The same record before its correction: its samples not yet saved, no factor stored, only its
// standards' rows 1, 4 and 7 hold half-widths.
struct OlderIntervalBeforeCorrection : MastersOfMeaning {
    void SetUp() override {
        placeOlder(Kind::tzeroInterval, "before_one_meaning_tzero_interval.mst");
        Store older;
        ASSERT_TRUE(Load_Master(older, fake, masterPath));
        for (int r : {3, 5})
            for (int c = mst::remark; c <= older.mstLastCol; ++c) older.mstMatrix(c, r) = Value();
        older.nFilesDone = 3;
        older.mstPhase = 2;  // the writer leaves the correction's cells out
        older.progVersion = s.progVersion;
        // Written anew as a new file of the record: a rewrite (mode 1) of a record of an older
        // meaning is refused.
        std::filesystem::remove(masterPath);
        ASSERT_TRUE(Save_Master(older, fake, masterPath, 3)) << fake.lastMessage();
        fake.messages.clear();
    }
};

// Each standard's data file, reduced again with its row's selection, gives back the band its
// half-width was and the band's Student t: the rows then hold one sigma, as the program saves
// them now (the same cells as a sequence the program ran itself), under the present titles; the
// correction and the samples go on.
TEST_F(OlderIntervalBeforeCorrection, IsBroughtToOneSigmaFromItsDataFilesAndGoesOn) {
    std::map<int, double> halfWidths;
    {
        Store older;
        ASSERT_TRUE(Load_Master(older, fake, masterPath));
        for (int r : {1, 4, 7}) halfWidths[r] = vb::Val(older.mstMatrix(mst::mr68Err, r).toText());
    }
    openMaster();
    ASSERT_EQ(s.mstPhase, 2);
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    EXPECT_EQ(fake.messages[0].icon, platform::Icon::Information);
    const std::string said = fake.lastMessage();
    for (int r : {1, 4, 7})
        EXPECT_NE(said.find("   row " + std::to_string(r) + ": " + fileNameOf(r) + "\r"),
                  std::string::npos)
            << r << ": " << said;
    EXPECT_NE(said.find("gave back each band and its Student t"), std::string::npos) << said;
    const std::string present = " 1rse [%] calc. from 95% C.I.";
    EXPECT_EQ(cell(mst::mr68Err, 0), "erMR 6/8" + present);

    // The same standards as the program saves them now.
    struct Present : MastersOfMeaning {
        void TestBody() override {}
    } own;
    own.runSequence(Kind::tzeroInterval);
    for (int r : {1, 4, 7}) {
        SCOPED_TRACE(r);
        for (int c : {mst::mr68, mst::mr68Err, mst::mr75, mst::mr75Err})
            EXPECT_EQ(cell(c, r), own.cell(c, r)) << c;
        // Its user ratios too, where the earlier version left "0" and "n. c.".
        for (int c = mst::userRatio1; c <= mst::userRatioErrCol(5); ++c)
            EXPECT_EQ(cell(c, r), own.cell(c, r)) << c;
        // A 95 % half-width over one sigma: the Student t of about 20 slices, to the digits held.
        EXPECT_NEAR(vb::Val(cell(mst::mr68Err, r)) * 2.07, halfWidths[r], 0.016);
    }

    fitEachRatioByALine(3);
    ASSERT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::done) << fake.lastMessage();
    ASSERT_EQ(drift::saveCorrection(s, fake, "Interpolation based on Primary standard"),
              drift::SaveOutcome::saved)
        << fake.lastMessage();
    up().cmdOpenNext.click();
    selectAndReduce();
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcSamp.click();
    Store back;
    fake.messages.clear();
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_EQ(back.nFilesDone, 8);
    EXPECT_EQ(test::fileBytes(masterPath).find(" (95% C.I.)"), std::string::npos);
    // The samples the program's own run saved hold the same errors.
    int compared = 0;
    for (int r : {2, 3, 5, 6, 8}) {
        if (own.cell(mst::mr68Err, r).empty()) continue;
        EXPECT_EQ(back.mstMatrix(mst::mr68Err, r).toText(), own.cell(mst::mr68Err, r)) << r;
        EXPECT_EQ(back.mstMatrix(mst::fcr68Err, r).toText(), own.cell(mst::fcr68Err, r)) << r;
        ++compared;
    }
    EXPECT_EQ(compared, 2);
}

// One standard's data file gone: its band cannot be had, so none of the rows under the title is
// brought (one title holds one meaning); the master is read, says why, and is not corrected.
TEST_F(OlderIntervalBeforeCorrection, WithoutAStandardsDataFileIsNotCorrected) {
    std::filesystem::remove(dir.file("Run14.csv"));
    const std::string written = test::fileBytes(masterPath);
    openMaster();
    ASSERT_EQ(s.mstPhase, 2);
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    EXPECT_NE(fake.lastMessage().find("row 4: Run14.csv\r"), std::string::npos);
    EXPECT_NE(fake.lastMessage().find(
                  "row 4: Run14.csv: its data file is not in the folder of the master file\r"),
              std::string::npos)
        << fake.lastMessage();
    EXPECT_EQ(fake.lastMessage().find("row 3:"), std::string::npos) << fake.lastMessage();

    fitEachRatioByALine(3);
    fake.messages.clear();
    EXPECT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::refused);
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    EXPECT_EQ(fake.lastMessage().rfind("The drift corrected values are not calculated: ", 0), 0u)
        << fake.lastMessage();
    EXPECT_NE(fake.lastMessage().find("half-widths of the 95 % confidence band"),
              std::string::npos);
    EXPECT_EQ(s.mstPhase, 2);
    EXPECT_TRUE(test::fileBytes(masterPath) == written);

    // Through the window: the fits are shown, "Save values into the master file" cannot act, and
    // the status line says why instead of a message at the last "Interpolate Now".
    selectAndReduce();
    up().cmdInterpolation.click();
    auto* w = prog.loadedForm<frm_Regress>();
    ASSERT_NE(w, nullptr);
    fake.messages.clear();
    for (int k : {0, 1, 3}) {
        w->optIsoPL[k].click();
        w->optInt[0].click();
        w->cmdInterpolate2.click();
    }
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_FALSE(w->ratioToBeDone());
    EXPECT_TRUE(w->pictSave.Visible);
    EXPECT_FALSE(w->cmdSave.Enabled);
    EXPECT_NE(std::string(w->lblRizsa(4).Caption).find("open for reading only"), std::string::npos)
        << std::string(w->lblRizsa(4).Caption);
    EXPECT_EQ(s.mstPhase, 2);
    EXPECT_TRUE(test::fileBytes(masterPath) == written);
}

// Opened for reading only, the window offers no save: the buttons that would store a result or a
// rejection look disabled on every row it opens, one line above them says why, and a click on it
// gives the reason in full. Stepping through the rows goes on. A rejection asked for all the same
// writes nothing: it would drop the spot from the exports for good.
TEST_F(MastersOfMeaning, AnOlderMasterOffersNoSaveAndSaysWhy) {
    placeOlder(Kind::commonLead, "before_one_meaning_common_lead.mst");
    const std::string written = test::fileBytes(masterPath);
    openMaster();
    ASSERT_EQ(s.mstPhase, 3);
    auto& w = up();
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        selectAndReduce();
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &w.cmdTarolEs(0), &w.cmdTarolEs(1), &w.cmdTarolEs(2), &w.cmdUseless, &w.cmdProcStd,
                 &w.cmdProcSamp})
            EXPECT_FALSE(c->Enabled) << c->name();
        EXPECT_TRUE(w.cmdOpenNext.Enabled);
        EXPECT_TRUE(w.lblReadOnly.Visible);
        EXPECT_FALSE(w.lblMiKeszul.Visible);
        const int row = s.curRow;
        w.cmdOpenNext.click();
        EXPECT_NE(s.curRow, row);
    }
    fake.messages.clear();
    w.lblReadOnly.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("written by an earlier version"), std::string::npos)
        << fake.lastMessage();
    EXPECT_TRUE(test::fileBytes(masterPath) == written);

    selectAndReduce();
    const int row = s.curRow;
    fake.messages.clear();
    w.cmdUseless_Click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.lastMessage().rfind("The row is not rejected: this master file was written by "
                                       "an earlier version",
                                       0),
              0u)
        << fake.lastMessage();
    EXPECT_NE(s.mstMatrix(mst::remark, row).toText(), "rejected");
    EXPECT_EQ(s.curRow, row);
    EXPECT_TRUE(test::fileBytes(masterPath) == written);
}

// The same master left for the start window (the missing-isotope window of a sample's file lacking
// 207Pb), a table pasted there and "Next Step": individual processing, the master still loaded and
// navigable. The mark stays, the buttons that would write stay grey on every row, and the record
// itself refuses a save, a rejection and a bulk run pressed all the same, which asks nothing
// before it says why.
TEST_F(MastersOfMeaning, AnOlderMasterStaysReadOnlyAfterAPaste) {
    placeOlder(Kind::commonLead, "before_one_meaning_common_lead.mst");
    dir.write(fileNameOf(6),
              test::withoutAnalyte(test::fileBytes(dir.file(fileNameOf(6))), "Pb207"));
    const std::string written = test::fileBytes(masterPath);
    openMaster();
    ASSERT_EQ(s.mstPhase, 3);
    auto& w = up();
    ASSERT_TRUE(test::seen(w.lblReadOnly));
    for (int n = 0; n < 8 && s.curRow != 6; ++n) PRESS(w.cmdOpenNext);
    auto* missing = prog.loadedForm<import::frm_Missing_UPb>();
    ASSERT_TRUE(missing && missing->Visible());
    PRESS(missing->cmdSorry);
    auto& start = prog.form<settings::frm1_Settings>();
    ASSERT_TRUE(start.Visible());
    fake.clipboard = test::clipboardTableOf(test::SequenceFixture::rawFile(9));
    PRESS(start.cmdPaste1);
    ASSERT_TRUE(s.seqMode.isFalse());
    PRESS(start.cmdOK1);
    ASSERT_TRUE(w.Visible());
    ASSERT_EQ(s.dataFileName, " pasted from clipboard ");
    const std::vector<forms::Control*> writing = {&w.cmdTarolEs(0), &w.cmdTarolEs(1),
                                                  &w.cmdTarolEs(2), &w.cmdUseless,
                                                  &w.cmdProcStd,    &w.cmdProcSamp};
    auto expectReadOnly = [&] {
        EXPECT_TRUE(test::seen(w.lblReadOnly));
        EXPECT_EQ(w.lblReadOnly.Caption(), "Read only: written by an earlier version");
        EXPECT_FALSE(test::seen(w.lblMiKeszul));
        for (forms::Control* c : writing) EXPECT_FALSE(test::pressable(*c)) << c->name();
    };
    expectReadOnly();
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        const int row = s.curRow;
        PRESS(w.cmdOpenNext);
        EXPECT_NE(s.curRow, row);
        selectAndReduce();
        expectReadOnly();
    }

    // Pressed all the same, a save, a rejection and a bulk run write nothing, and say why.
    fake.messages.clear();
    w.cmdTarolEs_Click(1);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.lastMessage().rfind("The row is not saved: this master file was written by an "
                                       "earlier version",
                                       0),
              0u)
        << fake.lastMessage();
    fake.messages.clear();
    w.cmdUseless_Click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.lastMessage().rfind("The row is not rejected", 0), 0u) << fake.lastMessage();
    fake.messages.clear();
    w.cmdProcSamp_Click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].buttons, platform::Buttons::OK);
    EXPECT_EQ(fake.lastMessage().rfind("Nothing is processed: this master file was written by an "
                                       "earlier version",
                                       0),
              0u)
        << fake.lastMessage();
    EXPECT_TRUE(test::fileBytes(masterPath) == written);
}

// Standards whose 206Pb/238U is a Tzero ratio with its error by the parallel intercept, saved by an
// earlier version with their common lead removed from their measured ratios: brought back from
// their data files, each row holds what the program saved it with, its error in the form the
// record's title states, whatever the settings in memory were.
TEST_F(MastersOfMeaning, BroughtStandardsTakeTheErrorFormTheirTitleStates) {
    settingsOf(Kind::commonLead);
    s.setUserAver(1) = 4;
    s.setTzerEr = 0;
    saveEachStandard();
    ASSERT_EQ(cell(mst::mr68Err, 0), "erMR 6/8 1rse [%] calc. by parallel intercept");
    std::map<int, std::pair<std::string, std::string>> saved;
    for (int r : {1, 4, 7}) saved[r] = {cell(mst::mr68, r), cell(mst::mr68Err, r)};
    writeAsOlderVersion();
    s.setTzerEr = 1;

    fake.messages.clear();
    openMaster();
    EXPECT_NE(fake.lastMessage().find("gave back the ratios as measured"), std::string::npos)
        << fake.lastMessage();
    for (int r : {1, 4, 7}) {
        EXPECT_EQ(cell(mst::mr68, r), saved[r].first) << r;
        EXPECT_EQ(cell(mst::mr68Err, r), saved[r].second) << r;
    }
}

// The standards' common-lead corrected errors carry the error of their 204 signal from the
// record's own 204 column, whatever file is in memory: one without 204 (browsed or pasted) gives
// the same factors and figures.
TEST_F(MastersOfMeaning, StandardsTakeThe204ErrorOfTheirRecord) {
    settingsOf(Kind::commonLead);
    saveEachStandard();
    const auto figures = [&] {
        fitEachRatioByALine(3);
        EXPECT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::done)
            << fake.lastMessage();
        std::vector<std::string> held;
        for (int r : {1, 4, 7})
            for (int c : {mst::ff68Err, mst::ccr68Err, mst::ccr76Err}) held.push_back(cell(c, r));
        return held;
    };
    const std::vector<std::string> withTheFile = figures();
    s.idxPb204 = 0;
    EXPECT_EQ(figures(), withTheFile);
}

// Standards an earlier version saved with their common lead removed from their measured ratios,
// with the correction due, one of whose data files cannot tell what its row holds: gone, or
// another file of its name. The others are brought; that one is named with why, and no correction
// is applied (it could remove that standard's common lead twice) until its own file is back.
TEST_F(MastersOfMeaning, AStandardOfUnknownMeaningKeepsTheCorrectionOut) {
    struct Case {
        const char* name;
        bool replaced;
        const char* why;
    };
    const Case cases[] = {
        {"gone", false,
         "row 4: Run14.csv: its data file is not in the folder of the master file\r"},
        {"another", true, "(another file of that name, or other settings)\r"}};
    struct Run : MastersOfMeaning {
        void TestBody() override {}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run run;
        run.olderStandardsWithRow4Untold(c.replaced);
        const std::string written = test::fileBytes(run.masterPath);
        run.fake.messages.clear();
        run.openMaster();
        ASSERT_EQ(run.fake.messages.size(), 1u) << run.fake.lastMessage();
        const std::string said = run.fake.lastMessage();
        EXPECT_EQ(run.fake.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        for (int r : {1, 7})
            EXPECT_NE(said.find("   row " + std::to_string(r) + ": " + fileNameOf(r) + "\r"),
                      std::string::npos)
                << r << ": " << said;
        EXPECT_EQ(said.find("open for reading"), std::string::npos) << said;

        run.fitEachRatioByALine(3);
        run.fake.messages.clear();
        EXPECT_EQ(drift::A_5_CALCULATE(run.s, run.fake), drift::CalculateOutcome::refused);
        ASSERT_EQ(run.fake.messages.size(), 1u);
        EXPECT_EQ(
            run.fake.lastMessage().rfind("The drift corrected values are not calculated: ", 0), 0u)
            << run.fake.lastMessage();
        EXPECT_NE(run.fake.lastMessage().find("row 4: Run14.csv: "), std::string::npos);
        EXPECT_TRUE(test::fileBytes(run.masterPath) == written);

        // Its own file back: the row is brought as the others, and the correction applies.
        run.writeDataFiles(Kind::commonLead);
        run.fake.messages.clear();
        run.openMaster();
        EXPECT_NE(run.fake.lastMessage().find("   row 4: Run14.csv\r"), std::string::npos)
            << run.fake.lastMessage();
        EXPECT_TRUE(run.s.rowMeaningUnknown.empty());
        run.fitEachRatioByALine(3);
        EXPECT_EQ(drift::A_5_CALCULATE(run.s, run.fake), drift::CalculateOutcome::done)
            << run.fake.lastMessage();
    }
}

// The same master pressed through the windows: fits accepted in the drift window store nothing
// and leave the record writable. Only the correction is refused, naming the row its file cannot
// tell and the way on the opening gave; a standard whose file is there is saved meanwhile, and
// once the named row is saved again (its file replaced) the correction applies and saves.
TEST_F(MastersOfMeaning, AStandardOfUnknownMeaningRefusesOnlyTheCorrection) {
    struct Run : MastersOfMeaning {
        void TestBody() override {}
        // "Start correction" and a line accepted for each ratio.
        void acceptEachRatio() {
            PRESS(up().cmdInterpolation);
            frm_Regress& d = *prog.loadedForm<frm_Regress>();
            for (int k : {0, 1, 3}) {
                PRESS(d.optIsoPL[k]);
                PRESS(d.optInt[0]);
                PRESS(d.cmdInterpolate2);
                // No ratio accepted turns the record read only.
                EXPECT_TRUE(files::recordWriteRefusal(s, s, "x").empty()) << k;
            }
        }
    };
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "gone");
        Run run;
        run.olderStandardsWithRow4Untold(replaced);
        run.openMaster();
        ASSERT_EQ(run.s.curRow, 1);
        run.selectAndReduce();
        const std::string written = test::fileBytes(run.masterPath);

        run.fake.messages.clear();
        run.acceptEachRatio();
        frm_Regress& d = *run.prog.loadedForm<frm_Regress>();
        ASSERT_EQ(run.fake.messages.size(), 1u) << run.fake.lastMessage();
        const std::string said = run.fake.lastMessage();
        EXPECT_EQ(said.rfind("The drift corrected values are not calculated: ", 0), 0u) << said;
        EXPECT_NE(said.find("   row 4: Run14.csv: "), std::string::npos) << said;
        EXPECT_NE(said.find("open the row, reduce it and save it again"), std::string::npos)
            << said;
        for (const char* untrue : {"earlier version fitted", "stored in this master file",
                                   "written by an earlier version", "open for reading"})
            EXPECT_EQ(said.find(untrue), std::string::npos) << untrue << "\n" << said;
        EXPECT_FALSE(d.cmdSave.Enabled);
        EXPECT_EQ(std::string(d.lblRizsa(4).Caption).find("reading only"), std::string::npos);
        // Below the window, the save refuses it all the same.
        EXPECT_EQ(drift::saveCorrection(run.s, run.fake, "Interpolation based on Primary standard"),
                  drift::SaveOutcome::masterFailed);
        EXPECT_EQ(run.fake.lastMessage().rfind("The correction is not saved: ", 0), 0u);
        EXPECT_EQ(run.s.mstPhase, 2);
        EXPECT_TRUE(test::fileBytes(run.masterPath) == written);
        EXPECT_FALSE(std::filesystem::exists(run.dir.file("seq.log")));

        // A standard whose file is there is saved as ever ("Save and open previous": the last
        // standard, row 7, opens after it).
        run.fake.messages.clear();
        EXPECT_FALSE(run.up().lblReadOnly.Visible);
        PRESS(run.up().cmdTarolEs(0));
        EXPECT_TRUE(run.fake.messages.empty()) << run.fake.lastMessage();
        EXPECT_EQ(run.s.rowsSavedHere, std::vector<int>{1});
        EXPECT_FALSE(test::fileBytes(run.masterPath) == written);
        if (!replaced) continue;

        // The row of the replaced file saved again: the correction applies and is saved.
        for (int n = 0; n < 3 && run.s.curRow != 4; ++n) PRESS(run.up().cmdOpenNext);
        ASSERT_EQ(run.s.curRow, 4);
        run.selectAndReduce();
        PRESS(run.up().cmdTarolEs(1));
        EXPECT_TRUE(run.s.rowMeaningUnknown.empty());
        run.fake.messages.clear();
        run.acceptEachRatio();
        EXPECT_TRUE(run.fake.messages.empty()) << run.fake.lastMessage();
        PRESS(run.prog.loadedForm<frm_Regress>()->cmdSave);
        EXPECT_EQ(run.s.mstPhase, 3) << run.fake.lastMessage();
        Store back;
        ASSERT_TRUE(Load_Master(back, run.fake, run.masterPath));
        EXPECT_EQ(back.mstPhase, 3);
    }
}

}  // namespace
}  // namespace zelkor
