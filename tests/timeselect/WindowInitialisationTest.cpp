#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/MasterColumns.h"
#include "files/DefaultFile.h"
#include "support/LayoutCheck.h"
#include "support/TempDir.h"
#include "support/TimeSelectionFixture.h"

using zelkor::files::Load_Defaults;

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

namespace {

// A seven-analyte analysis without a selection: the initialisation sets the window up and the
// reduction waits for the bounds.
struct Initialisation : test::TimeSelectionFixture, ::testing::Test {
    Initialisation() {
        analysis(30);
        s.sigStart = s.sigEnd = s.blkStart = s.blkEnd = std::string();
        s.nSigSlices = s.nBlkSlices = 0;
        s.seqMode = false;
        s.setOL_method = 0;
        s.setOL_SD = 3;
        s.setFusion = 1;
    }

    // A sequence of 40 files, 12 of them primary standards, and row `row` current.
    void sequence(int phase, int stdDone, int filesDone, int row = 1) {
        s.seqMode = true;
        s.mstPhase = phase;
        s.nFiles = 40;
        s.nStdFiles = 12;
        s.nStdDone = stdDone;
        s.nFilesDone = filesDone;
        s.curRow = row;
        s.progVersion = "2.07";
        s.mstName = "run.mst";
    }
};

}  // namespace

TEST_F(Initialisation, AnalytePanelGrowsToTheLowestFurtherAnalyte) {
    EXPECT_EQ(frm2_UP::analytePanelHeight(0), 2175);
    EXPECT_EQ(frm2_UP::analytePanelHeight(12), 3135);
    s.dispIso(12) = 8;
    s.dispIsoName(12) = "Zr90";
    up().A_0_Joreggelt();
    EXPECT_EQ(up().picUP_elems.Height, 3135);
    EXPECT_EQ(up().picUP_elems.Left, 240);
    EXPECT_EQ(up().lblQUOXiso(12).Caption(), "Zr90");
    EXPECT_TRUE(up().chkI(12).Visible);
    for (int p : {9, 10, 11, 13}) EXPECT_FALSE(up().lblQUOXiso(p).Visible) << p;
    s.dispIso(12) = 0;
    up().A_0_Joreggelt();
    EXPECT_EQ(up().picUP_elems.Height, 2175);
}

TEST_F(Initialisation, CalculatedUraniumIsMarked) {
    s.set235_Calc = 1;
    up().A_0_Joreggelt();
    auto& w = up();
    EXPECT_EQ(w.lblQUOXiso(2).Caption(), "U235 #");
    EXPECT_TRUE(w.lblQUOXiso(2).FontItalic);
    EXPECT_FALSE(w.lblQUOXiso(2).FontBold);
    EXPECT_TRUE(w.lblAver(2).FontItalic);
    EXPECT_FALSE(w.lblLoD(2).Visible);
    EXPECT_TRUE(w.lbl235C.Visible);
    EXPECT_FALSE(w.lbl238C.Visible);
    EXPECT_EQ(w.lblQUOXiso(1).Caption(), "U238");
    EXPECT_TRUE(w.lblQUOXiso(1).FontBold);
    s.set235_Calc = 0;
    w.A_0_Joreggelt();
    EXPECT_EQ(w.lblQUOXiso(2).Caption(), "U235");
    EXPECT_TRUE(w.lblLoD(2).Visible);
    EXPECT_FALSE(w.lbl235C.Visible);
}

// Settings out of their ranges (a default file edited by hand) select the nearest entry instead of
// stopping the initialisation; without 235U the refinement scatter is Tera-Wasserburg whatever
// the setting says.
TEST_F(Initialisation, SettingsOutOfRangeAreClampedWhereApplied) {
    s.idxU235 = 0;
    s.setBzzPlot = 1;
    s.setFusion = 0;
    s.setZizzType = 7;
    s.setBzzMethod = -2;
    s.setConcordia = 0;
    s.set_68 = 5;
    up().A_0_Joreggelt();
    auto& w = up();
    EXPECT_TRUE(s.reductionDone);  // the initialisation got through to the reduction
    EXPECT_EQ(w.Combo7.ListCount(), 1);
    EXPECT_EQ(w.Combo7.Text(), "Tera-Wasserburg");
    EXPECT_EQ(w.comboFusion.ListIndex, 0);
    EXPECT_EQ(w.comboBzz.Text(), "data");
    EXPECT_EQ(w.Combo8.Text(), "RMS");
    EXPECT_TRUE(w.optConcord(1).Value);
    EXPECT_FALSE(w.optConcord(0).Enabled);
    EXPECT_TRUE(s.setConcordia.equals(1));
    EXPECT_EQ(w.chkRatio(1).Value, 1);
    EXPECT_FALSE(w.Shape2.Visible);
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
}

TEST_F(Initialisation, OutlierTestControlsFollowTheMethod) {
    s.setOL_method = 1;
    up().A_0_Joreggelt();
    EXPECT_EQ(up().lblOLtest.Caption(), "Iterative test");
    EXPECT_EQ(up().lblOLtest.Left, 300);
    EXPECT_FALSE(up().txtSD.Visible);
    s.setOL_method = 0;
    up().A_0_Joreggelt();
    EXPECT_EQ(up().lblOLtest.Caption(), "If  s.d. > ");
    EXPECT_EQ(up().lblOLtest.Left, 120);
    EXPECT_TRUE(up().txtSD.Visible);
    EXPECT_EQ(up().txtSD.Text(), "3");
}

TEST_F(Initialisation, SequenceCountersAndTitle) {
    struct Case {
        int phase, stdDone, filesDone;
        const char* standards;
        const char* samples;
    };
    const Case cases[] = {{1, 5, 5, "12 (5 done)", "28"},
                          {3, 12, 20, "12 (ALL DONE)", "28 (8 done)"},
                          {3, 12, 40, "12 (ALL DONE)", "28 (ALL DONE)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standards);
        sequence(c.phase, c.stdDone, c.filesDone);
        up().A_0_Joreggelt();
        EXPECT_EQ(up().lblStdFiNum.Caption(), c.standards);
        EXPECT_EQ(up().lblSamFiNum.Caption(), c.samples);
        EXPECT_EQ(up().lblAllFile.Caption(), "40");
    }
    EXPECT_EQ(up().Caption(), "Zelkor v.2.07  ---  Master file:  run.mst");
    EXPECT_TRUE(up().pictSeq.Visible);
    EXPECT_FALSE(up().cmdNewFile.Visible);
    EXPECT_FALSE(up().cmdRecalc.Visible);
    EXPECT_FALSE(up().comboFusion.Enabled);
    EXPECT_TRUE(up().mnuExport1.Visible);
}

TEST_F(Initialisation, SequenceLocksByPhaseAndRowKind) {
    sequence(1, 5, 5, 7);
    s.mstMatrix(mst::rowType, 7) = "St_2";
    s.mstMatrix(mst::mr68, 7) = 0.18;
    up().A_0_Joreggelt();
    auto& w = up();
    EXPECT_EQ(w.lblPos.Caption(), "7 (processed)");
    EXPECT_EQ(w.lblMiKeszul.Caption(), "Sequential processing of standard files");
    EXPECT_FALSE(w.cmdTarolEs(1).Enabled);
    EXPECT_FALSE(w.cmdUseless.Enabled);
    EXPECT_FALSE(w.cmdProcSamp.Enabled);

    sequence(3, 12, 20, 7);
    s.mstMatrix(mst::rowType, 7) = "STD";
    w.A_0_Joreggelt();
    EXPECT_EQ(w.lblRizsa(3).Caption(), "Sequential processing of sample files");
    EXPECT_FALSE(w.cmdOpenNext.Enabled);
    EXPECT_TRUE(w.cmdProcSamp.Enabled);
    EXPECT_FALSE(w.cmdProcStd.Enabled);
    EXPECT_FALSE(w.pictInterpolation.Visible);
    EXPECT_TRUE(w.lblXYcorr.Visible);

    sequence(2, 12, 12, 1);
    w.A_0_Joreggelt();
    EXPECT_TRUE(w.pictInterpolation.Visible);
}

TEST_F(Initialisation, IndividualModeDisablesTheSequenceItem) {
    up().A_0_Joreggelt();
    EXPECT_FALSE(up().mnuFile1(4).Enabled);
    EXPECT_TRUE(up().cmdRecalc.Visible);
    EXPECT_FALSE(up().pictSeq.Visible);
    EXPECT_EQ(up().lblmicsoda.Caption(), "  " + s.dataFileName + "  ");
}

// A default file can switch to the solution mode: its own analyte labels (none are defined, so
// they stay empty), no 207Pb ratios, no concordia and no mercury correction.
TEST_F(Initialisation, SolutionModeFromTheDefaultFile) {
    std::string def =
        test::fileBytes(std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/Zelkor-defaults.def");
    const auto at = def.find("1,\"Method\"");
    ASSERT_NE(at, std::string::npos);
    def.replace(at, 1, "3");
    test::TempDir dir;
    ASSERT_TRUE(Load_Defaults(s, fake, dir.write("solution.def", def), ""));
    ASSERT_TRUE(s.Method.equals(3));
    s.massHgRef = 200;
    up().A_0_Joreggelt();
    auto& w = up();
    for (int p = 1; p <= 15; ++p) EXPECT_EQ(w.lblQUOXiso(p).Caption(), "") << p;
    EXPECT_EQ(w.chkRatio(1).Caption(), "U233/U238");
    EXPECT_EQ(w.chkRatio(3).Caption(), "Th230/Th232");
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &w.chkRatio(2), &w.chkRatio(5), &w.lblMean(2), &w.lblMean(5), &w.lblTz(2), &w.lblTz(5),
             &w.pict3, &w.lblFusion, &w.VScroll2, &w.lblRizsa(6), &w.lblXY, &w.Frame2})
        EXPECT_FALSE(c->Visible) << c->name() << c->Index;
    EXPECT_FALSE(w.chkHgCorr.Enabled);
    EXPECT_FALSE(w.chkCommLead.Enabled);
    EXPECT_FALSE(w.cmdCopySel.Enabled);
    EXPECT_EQ(w.FrameBzzz.Top, 5400);
    EXPECT_EQ(w.picUP_elems.Height, 3855);
    EXPECT_TRUE(w.chkRatio(4).Visible);
}

// What each phase shows keeps clear of the rest, at the design size and at two window sizes: the
// result grid lies only over the averages it replaces, the discordance frame of the samples beside
// the grid and the bulk buttons, the coloured share of each uncertainty bar in front of its black
// bar.
TEST_F(Initialisation, EachPhaseShowsItsControlsClearOfEachOther) {
    // While the correction is due its notice lies over the results, in front of them.
    auto overlaps = [&] {
        std::vector<std::string> found;
        for (const std::string& pair : test::overlappingControls(up(), {"pictInterpolation"})) {
            // "a / b" with array indexes: the grid over one of the averages is meant.
            std::string other = pair.rfind("Grid_Out / ", 0) == 0 ? pair.substr(11) : "";
            const std::size_t at = pair.find(" / Grid_Out");
            if (at != std::string::npos && at + 11 == pair.size()) other = pair.substr(0, at);
            other = other.substr(0, other.find('('));
            const auto averages = {"lblAv",   "lblMed",  "lblT_z", "Label12",
                                   "lblMean", "lblMedi", "lblTz",  "lblKS"};
            if (std::find(averages.begin(), averages.end(), other) == averages.end())
                found.push_back(pair);
        }
        std::string text;
        for (const auto& f : found) text += "\n  " + f;
        return text;
    };
    s.setConc = 1;
    for (int phase : {1, 2, 3}) {
        SCOPED_TRACE(phase);
        sequence(phase, phase == 1 ? 5 : 12, 12, 2);
        up().A_0_Joreggelt();
        EXPECT_EQ(overlaps(), "");
        for (float width : {18300.0f, 24000.0f}) {
            SCOPED_TRACE(width);
            up().resize(width, 12000);
            EXPECT_EQ(overlaps(), "");
        }
    }
    auto& w = up();
    EXPECT_TRUE(w.frameConc.Visible);
    // The Qt host stacks later siblings in front: the share comes after its full-length bar.
    const auto& inPanel = w.pictResults.controls();
    auto at = [&](const forms::Control& c) {
        return std::find(inPanel.begin(), inPanel.end(), &c) - inPanel.begin();
    };
    EXPECT_GT(at(w.pictErrBar1), at(w.PictErrBar1black));
    EXPECT_GT(at(w.pictErrBar5), at(w.PictErrBar5black));
}
