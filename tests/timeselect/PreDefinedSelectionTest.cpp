// The pre-defined selection in seconds placed on a spot file as it is opened with "Apply prompt":
// bounds before, inside and past the file's times, and time columns of other units.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "settings/frm1_Settings.h"
#include "support/DeliveredSettings.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::test {

namespace {

// A spot file of 109 slices over 30 s (0.275 s to 30 s, written with three decimals), the
// ablation from slice 26 (7.2 s) to slice 85 (23.4 s), so that Signal ON is found at slice 25 and
// a blank may also follow the ablation. `timeHead` heads the time column.
std::string spotFile(const std::string& timeHead = "Time") {
    const char* heads[] = {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Pb204"};
    const double signal[] = {100000, 725, 30000, 1500, 250, 5000, 20};
    std::string f = "spot 01\r\n" + timeHead;
    for (const char* h : heads) f += std::string(",") + h;
    f += "\r\n";
    for (int i = 1; i <= 109; ++i) {
        char time[16];
        std::snprintf(time, sizeof time, "%.3f", i * 30.0 / 109);
        f += time;
        for (int j = 0; j < 7; ++j) {
            const double ripple = 1 + 0.02 * std::sin(1.7 * i + j);
            f += "," + std::to_string(10 + (i >= 26 && i <= 85 ? signal[j] * ripple : 0));
        }
        f += "\r\n";
    }
    return f;
}

// The pre-defined selection: blank b1 to b2 and the signal s1 to s2 (absolute), or, with
// `relative`, s1 after Signal ON for s2.
struct PreDefined {
    double b1, b2, s1, s2;
    bool relative = false;
};

struct PreDefinedSeconds : ::testing::Test {
    Store s;
    FakePlatform fake;
    Program prog{s, fake};
    TempDir dir;

    void SetUp() override {
        loadDeliveredSettings(s, fake);
        ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();
        prog.form<settings::frm1_Settings>().Show();
        s.setPrePrompt = 1;
        s.setPreSelSec = 1;
    }

    timeselect::frm2_UP& up() { return prog.form<timeselect::frm2_UP>(); }

    // Opens the spot file with "Apply prompt", no selection carried over from before.
    void open(const PreDefined& p, const std::string& timeHead = "Time") {
        s.setPreSelB1 = p.b1;
        s.setPreSelB2 = p.b2;
        s.setPreSelAbs = p.relative ? 1 : 0;
        (p.relative ? s.setPreSelD : s.setPreSel1) = p.s1;
        (p.relative ? s.setPreSelL : s.setPreSel2) = p.s2;
        for (Value* bound : {&s.blkStart, &s.blkEnd, &s.sigStart, &s.sigEnd}) *bound = Value();
        s.nBlkSlices = s.nSigSlices = 0;
        fake.messages.clear();
        s.dataFilePath = dir.write("spot01.csv", spotFile(timeHead));
        s.dataFileName = "spot01.csv";
        up().Open_Manager();
    }

    // The selection placed, as "blank from-until, signal from-until" in slices, or "none".
    std::string selection() const {
        if (s.blkStart.isBlank() && s.blkEnd.isBlank() && s.sigStart.isBlank() &&
            s.sigEnd.isBlank())
            return "none";
        return s.blkStart.toText() + "-" + s.blkEnd.toText() + ", " + s.sigStart.toText() + "-" +
               s.sigEnd.toText();
    }

    // The first paragraph of each message shown.
    std::string firstParagraphs() const {
        std::string told;
        for (const auto& m : fake.messages)
            told += (told.empty() ? "" : " | ") + m.text.substr(0, m.text.find('\r'));
        return told;
    }
};

}  // namespace

// A bound past the file's last time stands for its end, one before its first time for its start;
// an interval wholly outside the file's times, or starting after its end, is refused in seconds.
// A time is never taken as a slice number.
TEST_F(PreDefinedSeconds, BoundsBeforeInsideAndPastTheFile) {
    const std::string span = "this file, whose 109 slices run from 0.275 s to 30 s";
    struct Case {
        PreDefined p;
        std::string selection;  // in slices
        std::string told;       // the first paragraph of every message
    } cases[] = {
        // Absolute signal. 0 s to 5 s: slices 1 to 19; 8.3 s: slice 31; 20 s: slice 73.
        {{0, 5, 8.3, 20}, "1-19, 31-73", ""},
        {{0, 5, 8.3, 40}, "1-19, 31-109", ""},
        {{0, 5, 8.3, 30.1}, "1-19, 31-109", ""},
        {{0, 5, 8.3, 30}, "1-19, 31-109", ""},
        {{0, 5, 8.3, 200}, "1-19, 31-109", ""},
        {{0, 5, 40, 60},
         "none",
         "The pre-defined signal interval (40 s to 60 s) begins at or after the last slice of " +
             span + ", so it was not applied."},
        {{0, 5, 30, 40},
         "none",
         "The pre-defined signal interval (30 s to 40 s) begins at or after the last slice of " +
             span + ", so it was not applied."},
        {{0, 5, 20, 8.3},
         "none",
         "The pre-defined signal interval starts after its end (20 s to 8.3 s), so it was not "
         "applied."},
        {{0, 5, -3, 0.2},
         "none",
         "The pre-defined signal interval (-3 s to 0.2 s) ends before the first slice of " + span +
             ", so it was not applied."},
        // Blank.
        {{-5, 5, 8.3, 20}, "1-19, 31-73", ""},
        {{25, 40, 8.3, 20}, "91-109, 31-73", ""},
        {{40, 50, 8.3, 20},
         "none",
         "The pre-defined blank interval (40 s to 50 s) begins at or after the last slice of " +
             span + ", so it was not applied."},
        {{-5, 0.1, 8.3, 20},
         "none",
         "The pre-defined blank interval (-5 s to 0.1 s) ends before the first slice of " + span +
             ", so it was not applied."},
        {{5, 0, 8.3, 20},
         "none",
         "The pre-defined blank interval starts after its end (5 s to 0 s), so it was not "
         "applied."},
        // Relative to Signal ON (slice 25). 1 s: slice 4; 10 s: slice 37.
        {{0, 5, 1, 10, true}, "1-19, 29-66", ""},
        {{0, 5, -1, 10, true}, "1-19, 26-63", ""},
        {{0, 5, 1, 40, true}, "1-19, 29-109", ""},
        {{0, 5, 40, 10, true},
         "none",
         "The pre-defined signal interval, 40 s after Signal ON (slice 25), begins after the last "
         "slice of " +
             span + ", so it was not applied."},
        {{0, 5, 25, 10, true},
         "none",
         "The pre-defined signal interval, 25 s after Signal ON (slice 25), begins after the last "
         "slice of " +
             span + ", so it was not applied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.b1) + " " + std::to_string(c.p.b2) + " " +
                     std::to_string(c.p.s1) + " " + std::to_string(c.p.s2) +
                     (c.p.relative ? " relative" : " absolute"));
        open(c.p);
        EXPECT_EQ(selection(), c.selection);
        EXPECT_EQ(firstParagraphs(), c.told);
        if (c.told.empty()) EXPECT_TRUE(s.reductionDone);
    }
}

// The times are read as seconds whatever the time column's head says; where it names another
// unit a selection in seconds would land elsewhere, and the refusal names the unit. A selection in
// slices does not depend on the times.
TEST_F(PreDefinedSeconds, ATimeColumnInAnotherUnitIsNamed) {
    struct Case {
        std::string head;
        std::string unit;  // empty: read as seconds, the selection placed; "?": a unit not read
    } cases[] = {
        {"Time [ms]", "milliseconds"},
        {"Time [min]", "minutes"},
        {"Zeit (msec)", "milliseconds"},
        {"t/min", "minutes"},
        {"Time in \xC2\xB5s", "microseconds"},
        {"Elapsed Time (h)", "hours"},
        {"Time", ""},
        {"Time [s]", ""},
        {"Time (sec)", ""},
        {"Zeit [Sekunden]", ""},
        {"Timestamp", ""},
        // Spellings of other languages, and words joined without a blank.
        {"Zeit [Millisekunden]", "milliseconds"},
        {"Temps (millisecondes)", "milliseconds"},
        {"Tiempo (milisegundos)", "milliseconds"},
        {"Tempo [millisecondi]", "milliseconds"},
        {"TimeMs", "milliseconds"},
        {"Zeit (mSec)", "milliseconds"},
        {"Tiempo [minutos]", "minutes"},
        {"Tempo (minuti)", "minutes"},
        {"Temps [mn]", "minutes"},
        {"Temps (heures)", "hours"},
        {"Tiempo [horas]", "hours"},
        {"Tempo (ore)", "hours"},
        {"ElapsedTimeSec", ""},
        // "MS" in capitals is the mass spectrometer's, not milliseconds.
        {"MS Time", ""},
        {"Time MS", ""},
        {"MSTime", ""},
        // A unit scaled by a figure, or two units, is no unit read: the times may be anything.
        {"Time [10^-3 s]", "?"},
        {"Time [Sec/1000]", "?"},
        {"Time [0.001 s]", "?"},
        {"Time [s/ms]", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        s.setPreSelSec = 1;
        open({0, 5, 8.3, 20}, c.head);
        if (c.unit.empty()) {
            EXPECT_EQ(selection(), "1-19, 31-73");
            EXPECT_EQ(firstParagraphs(), "");
        } else {
            EXPECT_EQ(selection(), "none");
            const std::string counts = c.unit == "?"
                                           ? "states its unit in a form the program does not read"
                                           : "counts " + c.unit;
            EXPECT_EQ(firstParagraphs(),
                      "The pre-defined selection is given in seconds, but the time column of "
                      "this file (\"" +
                          c.head + "\") " + counts + ", so it was not applied.");
            s.setPreSelSec = 0;
            open({2, 18, 31, 73}, c.head);
            EXPECT_EQ(selection(), "2-18, 31-73");
            EXPECT_EQ(firstParagraphs(), "");
        }
    }
}

}  // namespace zelkor::test
