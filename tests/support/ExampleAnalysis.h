#pragma once

// The delivered example analysis made ready for a reduction, as the tests of the whole reduction
// use it: read by the raw-file reader with the corrections off, or opened at start-up in the
// samples phase of a sequence with the mercury and common-lead corrections on.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/Store.h"
#include "import/RawDataReaders.h"
#include "support/FakePlatform.h"
#include "support/ReductionFixture.h"
#include "timeselect/StartUp.h"

namespace zelkor::test {

inline const std::string exampleDataPath =
    std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/" + import::exampleDataFileName;

// The five user ratios, as opening the file finds their columns.
inline const std::pair<std::string, std::string> exampleUserRatios[] = {{"Pb208", "Pb206"},
                                                                        {"Th232", "U238"},
                                                                        {"U238", "U235"},
                                                                        {"Pb206", "Pb207"},
                                                                        {"Pb208", "Th232"}};

// The data column of the analyte headed `head`, 0 when the file has none.
inline int analyteColumn(const Store& s, const std::string& head) {
    for (int j = 1; j <= s.nAnalytes; ++j)
        if (s.analyteName(j) == head) return j;
    return 0;
}

// Read by the raw-file reader, with the user ratios opening the file finds, every slot averaged
// with rejection by the one-step test, no correction, signal start searched on 238U.
inline void readExampleFirstPass(Store& s, FakePlatform& fake) {
    loadDeliveredTables(s, fake);
    s.programTitle = "Zelkor";
    s.edition = 1;
    s.Method = 1;
    s.setCPS = 0;
    s.setFusion = 1;
    s.setXLisoLINE = 2;
    s.setXLdatLINE = 3;
    s.setXLfirstCOL = 2;
    s.setXLtime = 1;
    s.dataFilePath = exampleDataPath;
    Clear_Data(s);
    ASSERT_TRUE(import::readDataFile(s, fake, s.dataFilePath)) << fake.lastMessage();

    for (int m = 0; m < 5; ++m) {
        s.ratioAnalyteIndex(2 * m) = analyteColumn(s, exampleUserRatios[m].first);
        s.ratioAnalyteIndex(2 * m + 1) = analyteColumn(s, exampleUserRatios[m].second);
    }
    for (int p = 1; p <= 7; ++p) s.dwellTime(p) = 0.01;
    s.UU8_5 = 137.88;
    s.set235_Calc = 0;
    s.setMinMaxBL = 0;
    s.setMinMax = 0;
    s.setHg_corr = 0;
    s.setComm_Pb = 0;
    s.setOL_method = 0;
    s.rejup = 1;
    for (Value* sw : {&s.setOL_68, &s.setOL_75, &s.setOL_082, &s.setOL_382, &s.setOL_76}) *sw = 1;
    for (int k = 1; k <= 10; ++k) s.setUserAver(k) = 2;
    s.setTzero = 0;
    s.setSig1 = "238U";
    s.setSig2 = 10000;
    s.setSig3 = 3;
    s.setSig4 = 1;
    s.corrStage = 1;
}

// Opened at start-up, in the samples phase (row 1 of a one-row sequence) whose drift correction
// left the fractionation factors 0.95, 0.97, 1.02 and 1.01 with errors of 1: mercury correction by
// natural 202Hg/204Hg, common lead of the model composition. Averaging and outlier test as the
// start-up values leave them.
inline void openExampleInSamplesPhase(Store& s, FakePlatform& fake) {
    timeselect::Start_Up(s, fake, ZELKOR_PROGRAM_DIR);
    ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();
    s.setHg_corr = 1;
    s.Hg2_4 = 4.346;  // natural 202Hg/204Hg, as in the delivered default file
    s.setHgSignalI = 0;
    s.setComm_Pb = 1;
    s.Pb6_4 = 18.7;
    s.Pb7_4 = 15.628;
    s.Pb8_4 = 38.63;
    s.commPbOn = 1;
    s.set75_Ratio = 0;

    s.seqMode = true;
    s.mstPhase = 3;
    s.nFiles = 1;
    s.curRow = 1;
    const int ffCols[] = {38, 40, 42, 44};
    const double ffs[] = {0.95, 0.97, 1.02, 1.01};
    for (int n = 0; n < 4; ++n) {
        s.mstMatrix(ffCols[n], 1) = ffs[n];
        s.mstMatrix(ffCols[n] + 1, 1) = 1.0;
    }
    s.beamStart = 0;
    s.corrStage = 1;
}

}  // namespace zelkor::test
