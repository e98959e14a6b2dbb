#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "files/DefaultFile.h"
#include "files/StandardsFile.h"
#include "files/TextFile.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "timeselect/StartUp.h"

using namespace zelkor::files;

using zelkor::timeselect::Start_Up;

using namespace zelkor;

namespace {

const std::string deliveredDir = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults";

double number(const std::string& text) {
    return vb::Val(text);
}

}  // namespace

TEST(DeliveredDefaults, DefaultFileReadsAndIsWrittenBackUnchanged) {
    const std::string path = deliveredDir + "/Zelkor-defaults.def";
    test::FakePlatform platform;
    Store s;
    ASSERT_TRUE(Load_Defaults(s, platform, path, ""));
    EXPECT_TRUE(platform.messages.empty());

    // Constants from the literature.
    EXPECT_EQ(s.UU8_5, Value(137.88));
    EXPECT_NEAR(s.Hg2_4.number(), 29.86 / 6.87, 5e-5);
    EXPECT_NEAR(s.Hg8_4.number(), 9.97 / 6.87, 5e-5);
    EXPECT_NEAR(s.Hg9_4.number(), 16.87 / 6.87, 5e-5);
    EXPECT_NEAR(s.Hg0_4.number(), 23.10 / 6.87, 5e-5);
    EXPECT_NEAR(s.Hg1_4.number(), 13.18 / 6.87, 5e-5);
    EXPECT_EQ(s.Pb6_4, Value(18.7));
    EXPECT_EQ(s.Pb7_4, Value(15.628));
    EXPECT_EQ(s.Pb8_4, Value(38.63));
    // The ".xl" layout reads the delivered example data: heads on line 2, time in column 1.
    EXPECT_EQ(s.setXLisoLINE, Value(2));
    EXPECT_EQ(s.setXLdatLINE, Value(3));
    EXPECT_EQ(s.setXLfirstCOL, Value(2));
    EXPECT_EQ(s.setXLtime, Value(1));
    // Every layout names its heads before its data.
    for (auto [iso, dat] : {std::pair{&s.setCSVisoLINE, &s.setCSVdatLINE},
                            {&s.setTXTisoLINE, &s.setTXTdatLINE},
                            {&s.setUseCoIsoLINE, &s.setUseCoDatLINE},
                            {&s.setUseTaIsoLINE, &s.setUseTaDatLINE}})
        EXPECT_LT(iso->number(), dat->number());

    s.setPrePrompt = Value(0);  // not read back from the file; the delivered file holds 0
    EXPECT_EQ(defaultFileBytes(s), test::fileBytes(path));
}

TEST(DeliveredDefaults, StandardsTableHoldsSevenZirconsWithConsistentValues) {
    test::FakePlatform platform;
    Store s;
    s.defaultsDir = deliveredDir;
    s.programTitle = "Zelkor";
    ASSERT_TRUE(Load_Standards(s, s, platform));
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(s.nStd, 7);
    EXPECT_EQ(s.stdName(1), "91500");
    EXPECT_EQ(s.stdAbbr(2), "PL");
    EXPECT_EQ(s.std68(1), "0.17917");
    EXPECT_EQ(s.std75(1), "1.8502");
    EXPECT_EQ(s.std76(1), "0.07488");
    EXPECT_EQ(s.std75(6), "");  // FC-1: no published 207/235

    // Derived ratios are concordant at the cited age.
    const double l238 = 1.55125e-10, l235 = 9.8485e-10, u85 = 137.818;
    for (int m : {2, 4}) {  // Plesovice and Temora 2, dated by 206/238
        const double t = number(s.stdAge(m)) * 1e6;
        const double r68 = std::expm1(l238 * t), r75 = std::expm1(l235 * t);
        EXPECT_NEAR(number(s.std68(m)), r68, 1e-6) << s.stdName(m);
        EXPECT_NEAR(number(s.std75(m)), r75, 1e-5) << s.stdName(m);
        EXPECT_NEAR(number(s.std76(m)), r75 / r68 / u85, 1e-6) << s.stdName(m);
        // The uncertainty of 206/238 follows from that of the age.
        const double dt = number(s.stdAgeErr(m)) * 1e6;
        EXPECT_NEAR(number(s.std68Err(m)), l238 * (r68 + 1) * dt, 2e-6) << s.stdName(m);
    }

    // Read and written again, the table is the same bytes.
    test::TempDir dir;
    s.defaultsDir = dir.path();
    ASSERT_TRUE(Save_Standards(s, s, platform));
    EXPECT_EQ(test::fileBytes(dir.file("Zelkor-standards.txt")),
              test::fileBytes(deliveredDir + "/Zelkor-standards.txt"));
}

TEST(DeliveredDefaults, StartUpReadsTheExampleDataWithTheDeliveredLayout) {
    test::FakePlatform platform;
    Store s;
    Start_Up(s, platform, ZELKOR_PROGRAM_DIR);
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_EQ(s.nStd, 7);
    EXPECT_EQ(s.commPbOn, 0);
    // Every isotope column of the example spot is recognised, with its slice times.
    EXPECT_EQ(s.nAnalytes, 8);
    EXPECT_GT(s.nSlices, 100);
    EXPECT_EQ(s.hasTime, 1);
    for (int idx : {s.idxHg202, s.idxPb204, s.idxPb206, s.idxPb207, s.idxPb208, s.idxTh232,
                    s.idxU235, s.idxU238})
        EXPECT_GT(idx, 0);
    EXPECT_EQ(s.massHgRef, 202);
    // The signal-start analyte of the defaults is among the labels shown.
    bool found = false;
    for (long p = 1; p <= 15; ++p) found = found || s.dispIsoName(p) == s.setSig1.toText();
    EXPECT_TRUE(found) << s.setSig1.toText();
}

TEST(DeliveredDefaults, RefusedDefaultFileAtStartUpKeepsTheStartValues) {
    test::TempDir program, defaults;
    program.write("start_path_Zelkor.txt", "\"" + defaults.path() + "\"\r\n");
    std::string def = test::fileBytes(deliveredDir + "/Zelkor-defaults.def");
    def.replace(def.find("Version 2.0."), 12, "Version D0.1");
    defaults.write("Zelkor-defaults.def", def);
    defaults.write("Zelkor-standards.txt", test::fileBytes(deliveredDir + "/Zelkor-standards.txt"));

    test::FakePlatform platform;
    Store s;
    Start_Up(s, platform, program.path());
    // The refusal comes after the tables' messages and before that of the example data file,
    // which this defaults directory lacks.
    const auto refusal =
        std::find_if(platform.messages.begin(), platform.messages.end(), [](const auto& m) {
            return m.text.find("does not fit to the current Zelkor version") != std::string::npos;
        });
    ASSERT_NE(refusal, platform.messages.end());
    EXPECT_EQ(refusal->title, "");
    // No default file holds the start values: the refused one is neither named nor kept as the
    // file a save would write.
    EXPECT_EQ(s.defaultFileName, "");
    EXPECT_EQ(s.defaultFilePath, "");
    EXPECT_TRUE(s.UU8_5.isEmpty());
    EXPECT_EQ(s.nStd, 7);
}
