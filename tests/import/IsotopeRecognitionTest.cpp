#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Store.h"
#include "import/IsotopeRecognition.h"
#include "runtime/RunTimeError.h"

using zelkor::import::Recognize_Isotopes;
using zelkor::import::Split_Isotope_Names;

using namespace zelkor;

namespace {

class Recognition : public ::testing::Test {
protected:
    Store s;

    void SetUp() override {
        s.edition = 1;
        s.setCPS = 0;
        s.setFusion = 1;
        s.hgIsoFixed = 0;
        for (long slot = 1; slot <= 20; ++slot) s.analyteNameInFile(slot) = std::string();
    }

    // Columns named as given, `slices` slices; cell (i, j) holds 100 i + j.
    void data(const std::vector<std::string>& heads, long slices = 2) {
        s.nAnalytes = static_cast<long>(heads.size());
        s.nSlices = slices;
        for (std::size_t j = 0; j < heads.size(); ++j) s.analyteName(long(j) + 1) = heads[j];
        for (long i = 1; i <= slices; ++i)
            for (long j = 1; j <= long(heads.size()); ++j) s.rawSignal(i, j) = 100.0 * i + j;
    }

    void recognize() {
        Split_Isotope_Names(s);
        Recognize_Isotopes(s, s, s);
    }
};

TEST_F(Recognition, EveryFixedSpellingOfEveryIsotope) {
    struct Iso {
        const char* e;
        const char* m;
        std::function<double(const Store&)> column;
    };
    const std::vector<Iso> isotopes = {
        {"Hg", "198", [](const Store& s) { return s.idxHg198; }},
        {"Hg", "199", [](const Store& s) { return s.idxHg199; }},
        {"Hg", "200", [](const Store& s) { return s.idxHg200; }},
        {"Hg", "201", [](const Store& s) { return s.idxHg201; }},
        {"Hg", "202", [](const Store& s) { return s.idxHg202; }},
        {"Pb", "204", [](const Store& s) { return s.idxPb204; }},
        {"Pb", "206", [](const Store& s) { return s.idxPb206; }},
        {"Pb", "207", [](const Store& s) { return s.idxPb207; }},
        {"Pb", "208", [](const Store& s) { return s.idxPb208; }},
        {"Th", "232", [](const Store& s) { return s.idxTh232; }},
        {"U", "235", [](const Store& s) { return s.idxU235; }},
        {"U", "238", [](const Store& s) { return s.idxU238; }},
    };
    for (const Iso& iso : isotopes) {
        const std::string e = iso.e, m = iso.m;
        for (const std::string& head :
             {e + m, e + "-" + m, e + " " + m, m + e, m + "-" + e, m + " " + e, e + m + "(LR)",
              e + m + "(MR)", e + m + "(HR)"}) {
            SCOPED_TRACE(head);
            data({"x", head});
            recognize();
            EXPECT_EQ(iso.column(s), 2);
        }
        for (const std::string& head : {e + m + " ", " " + e + m, e + m + "(lr)", e + "_" + m}) {
            SCOPED_TRACE(head);
            data({"x", head});
            recognize();
            EXPECT_EQ(iso.column(s), 0);
        }
    }
}

TEST_F(Recognition, LastColumnOfAnIsotopeWinsAndUserHeadsAddSpellings) {
    data({"t", "Pb206", "a", "b", "206 Pb", "c", "Pb206(MR)"});
    recognize();
    EXPECT_EQ(s.idxPb206, 7);

    // Lower case is not an accepted spelling, unless the user's head for slot 6 is exactly that.
    data({"t", "pb206", "pb 207"});
    recognize();
    EXPECT_EQ(s.idxPb206, 0);
    s.analyteNameInFile(6) = "pb206";
    recognize();
    EXPECT_EQ(s.idxPb206, 2);

    // An empty head never matches, also not an empty user head.
    data({"", "Pb207"});
    recognize();
    EXPECT_EQ(s.idxPb206, 0);
    EXPECT_EQ(s.idxPb207, 2);
}

TEST_F(Recognition, UserAnalytesFillPositionsNineToFifteenInColumnOrder) {
    s.analyteNameInFile(9) = "Sr88";
    s.analyteAbbr(9) = "88Sr";
    s.analyteNameInFile(10) = "Ni60";
    s.analyteAbbr(10) = "60Ni";
    for (long p = 9; p <= 15; ++p) s.dispIso(p) = 0;
    data({"Time", "Pb206", "Ni60", "Pb207", "Sr88", "U238"});
    recognize();
    EXPECT_EQ(s.dispIso(9), 3);
    EXPECT_EQ(s.dispIsoName(9), "60Ni");
    EXPECT_EQ(s.dispIso(10), 5);
    EXPECT_EQ(s.dispIsoName(10), "88Sr");
    EXPECT_EQ(s.dispIso(11), 0);
    // The user's heads stay as they are; only the working copy is used up.
    EXPECT_EQ(s.analyteNameInFile(9).toText(), "Sr88");

    // Blanks around a head the user typed are no part of its name, as in the file's heads; the
    // user ratios find their columns the same way.
    s.analyteNameInFile(9) = "Sr88 ";
    s.analyteNameInFile(6) = " 206Pb cps";
    s.ratioName(0) = "Ni60 ";
    for (long p = 9; p <= 15; ++p) s.dispIso(p) = 0;
    data({"Time", "206Pb cps", "Ni60", "Pb207", "Sr88", "U238"});
    recognize();
    import::mapUserRatios(s, s);
    EXPECT_EQ(s.idxPb206, 2);
    EXPECT_EQ(s.dispIso(10), 5);
    EXPECT_EQ(s.ratioAnalyteIndex(0), 3);
}

TEST_F(Recognition, DisplayPositionsOfTheFixedIsotopes) {
    s.dispIso(7) = 9;
    data({"Pb206", "Pb207", "Pb208", "Th232", "U235", "U238"});
    recognize();
    for (long p = 1; p <= 6; ++p) EXPECT_EQ(s.dispIso(p), 7 - p);
    EXPECT_EQ(s.dispIsoName(1), "238U");
    EXPECT_EQ(s.dispIsoName(6), "206Pb");
    EXPECT_EQ(s.dispIso(7), 0) << "no 204Pb in this file";
    EXPECT_EQ(s.analyteAbbr(7).toText(), "204Pb");
}

TEST_F(Recognition, HeaviestMercuryIsPreselectedUnlessOneIsFixed) {
    s.beamStart = 12;
    data({"Hg199", "Pb204", "Hg202", "Pb206"});
    recognize();
    EXPECT_EQ(s.beamStart, 0);
    EXPECT_EQ(s.massHgRef, 202);
    EXPECT_EQ(s.idxHgRef, 3);

    s.hgIsoFixed = 199;
    s.massHgRef = 199;
    s.idxHgRef = 1;
    data({"Pb206", "Hg199", "Hg202"});
    recognize();
    EXPECT_EQ(s.massHgRef, 199);
    EXPECT_EQ(s.idxHgRef, 1) << "a fixed choice keeps its column from the earlier file";

    s.hgIsoFixed = 0;
    data({"Pb206", "Pb207"});
    recognize();
    EXPECT_EQ(s.massHgRef, 0);
    EXPECT_EQ(s.idxHgRef, 0);
}

TEST_F(Recognition, CountsBecomeCountRatesByTheDwellTimes) {
    s.setCPS = 1;
    for (long slot = 1; slot <= 20; ++slot) s.dwellTime(slot) = 0.0;  // absent isotopes: no error
    s.dwellTime(6) = 0.02;
    s.dwellTime(1) = 0.01;
    data({"Pb206", "U238", "Sr88"});
    s.rawSignal(1, 1) = 5.0;
    recognize();
    EXPECT_DOUBLE_EQ(s.rawSignal(1, 1), 250.0);
    EXPECT_DOUBLE_EQ(s.rawSignal(1, 2), 10200.0);
    EXPECT_DOUBLE_EQ(s.rawSignal(1, 3), 103.0) << "other columns are not divided";

    // A measured isotope with a dwell time of 0 is an error, never an infinite count rate.
    s.dwellTime(1) = 0.0;
    data({"Pb206", "U238"});
    EXPECT_THROW(recognize(), RunTimeError);

    s.setCPS = 0;
    data({"Pb206", "U238"});
    recognize();
    EXPECT_EQ(s.rawSignal(1, 2), 102.0);
}

TEST_F(Recognition, MergingSlices) {
    s.setFusion = 3;
    data({"Pb206", "U238"}, 3001);
    recognize();
    EXPECT_EQ(s.nSlices, 1000);
    EXPECT_DOUBLE_EQ(s.rawSignal(1, 1), 201.0);        // mean of 101, 201, 301
    EXPECT_DOUBLE_EQ(s.rawSignal(1000, 2), 299902.0);  // file slices 2998 to 3000

    // A merged slice takes the mean time of its file slices.
    s.hasTime = 1;
    data({"Pb206"}, 7);
    for (long i = 1; i <= 7; ++i) s.sliceTime(i) = 0.25 * i;
    recognize();
    EXPECT_EQ(s.nSlices, 2);
    EXPECT_DOUBLE_EQ(s.sliceTime(1).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(s.sliceTime(2).toDouble(), 1.25);
    // Without slice times (a pasted table) the times are not touched.
    s.hasTime = 0;
    s.sliceTime(1) = std::string();
    data({"Pb206"}, 6);
    recognize();
    EXPECT_TRUE(s.sliceTime(1).isBlank());

    s.setFusion = 6;
    data({"Pb206", "U238"}, 10);
    recognize();
    EXPECT_EQ(s.nSlices, 10);
    EXPECT_EQ(s.rawSignal(2, 1), 201.0);

    // Merging follows the division by the dwell times.
    s.setFusion = 2;
    s.setCPS = 1;
    s.dwellTime(6) = 0.5;
    data({"Pb206"}, 2);
    recognize();
    EXPECT_DOUBLE_EQ(s.rawSignal(1, 1), (101.0 + 201.0) / 2 / 0.5);
}

TEST_F(Recognition, SolutionEditionUsesItsOwnHeads) {
    s.edition = 4;
    data({"Zr96", "Ca43", "U233", "Sm147", "Th230", "Th232", "U238", "Pb206"});
    recognize();
    EXPECT_EQ(s.idxHg202, 1);
    EXPECT_EQ(s.idxPb204, 2);
    EXPECT_EQ(s.idxPb206, 3);
    EXPECT_EQ(s.idxPb207, 4);
    EXPECT_EQ(s.idxPb208, 5);
    EXPECT_EQ(s.idxTh232, 6);
    EXPECT_EQ(s.idxU238, 7);
}

}  // namespace
