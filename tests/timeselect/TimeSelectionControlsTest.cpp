/*
 * Tests of the time-selection window's design-time state. Each test builds a Program around a
 * fresh Store and fake platform and takes its frm2_UP window. The tests then check control arrays,
 * menus, fixed captions and which panel each control sits in. The last test checks that no two
 * visible controls of one panel overlap, first in the design state and again after switching
 * visibility to the sequential-processing layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "support/FakePlatform.h"
#include "support/LayoutCheck.h"
#include "timeselect/frm2_UP.h"

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

namespace {

// Member order matters here: prog is built from s and platform, so both must be declared before
// it.
struct Window : ::testing::Test {
    Store s;
    test::FakePlatform platform;
    Program prog{s, platform};
    // up refers to the window that prog owns, so it stays valid for as long as the fixture lives.
    frm2_UP& up = prog.form<frm2_UP>();
};

// Captions of the menus as the window shows them, indexes included.
std::vector<std::string> itemsOf(const forms::Menu& menu) {
    // Each entry reads "name=caption" with the array index inside the name, e.g.
    // "hlp2(1)=Equations".
    std::vector<std::string> items;
    for (const forms::Menu* m : menu.items())
        items.push_back(m->name() + "=" + static_cast<std::string>(m->Caption));
    return items;
}

}  // namespace

TEST_F(Window, LabelArraySpreadOverPanelsIsFoundByItsIndexAlone) {
    struct Case {
        int index;
        const char* caption;
        forms::Container* panel;
    };
    // The indexes are not contiguous, and one label array hands out controls to several different
    // panels. Index 3 and index 21 sit on the window itself.
    const Case cases[] = {{0, "LoD#", &up.picUP_elems},
                          {1, "Selected:", &up.pictRightSide},
                          {3, "Select time interval for calculation", &up},
                          {6, "data / point", &up.pictLeftSide},
                          {9, "Selection (second):", &up.pictTime},
                          {13, "X: 207/235", &up.pict3},
                          {21, "Defaults:", &up},
                          {26, "207/206", &up.frameConc},
                          {28, "Minimum:", &up.FrameBzzz},
                          {32, "Comment to the selected interval", &up.pictCommentNewLine}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(up.lblRizsa(c.index).Caption(), c.caption);
        EXPECT_EQ(&up.lblRizsa(c.index).parent(), c.panel);
    }
    // The array holds 25 labels although its indexes reach 32, so some indexes in between are
    // gaps.
    EXPECT_EQ(up.lblRizsa.Count(), 25);
    // A gap inside the range (2) and an index past the end (30) both throw.
    EXPECT_THROW(up.lblRizsa(2), RunTimeError);  // indexes the window does not have
    EXPECT_THROW(up.lblRizsa(30), RunTimeError);
}

TEST_F(Window, MenusHaveTheirItemsAndGaps) {
    EXPECT_EQ(
        itemsOf(up.hlpHelp),
        (std::vector<std::string>{"hlp2(1)=Equations", "hlp2(2)=Introduction",
                                  "hlp2(5)=Abbreviations", "hlp2(6)=How to cut the time slices"}));
    // The help menu's indexes skip 3 and 4, so asking for either one throws.
    EXPECT_THROW(up.hlp2(3), RunTimeError);
    EXPECT_EQ(up.mnuFile1.Count(), 7);
    EXPECT_EQ(up.mnuFile1(3).Caption(), "-");
    EXPECT_EQ(up.mnuFile1(5).Caption(), "-");
    EXPECT_EQ(up.mnuFile1(4).Caption(), "Open a data file from the master sequence");
    EXPECT_FALSE(up.mnuExport1.Visible);  // offered only in sequential processing
}

TEST_F(Window, DesignStateHasTheFixedTexts) {
    EXPECT_EQ(up.Caption(), "Zelkor  -  Step 2: Time Selection");
    EXPECT_EQ(up.lblQUOXiso(7).Caption(), "    204");
    EXPECT_EQ(up.lblQUOXiso(9).Caption(), "");
    EXPECT_FALSE(up.lblQUOXiso(9).Visible);
    EXPECT_EQ(up.cmdTarolEs(2).Caption(), "Save in a new line");
    EXPECT_EQ(up.chkRatio(4).Caption(), "232Th/238U");
    EXPECT_EQ(up.optConcord(1).Caption(), "Tera-Wass.");
    EXPECT_EQ(up.txtYMaxInp.Text(), "") << "the box for a typed maximum starts empty";
    EXPECT_EQ(up.lblOLtest.Caption(), "If  s.d. > ");
    EXPECT_EQ(&up.txtSD.parent(), &up.Frame4);
    EXPECT_EQ(up.pict1.ToolTipText(), up.pict2.ToolTipText());
    EXPECT_FALSE(up.Command1.Visible);
}

// The result grid lies over the table of averages by the other methods, which shows in its place
// when the defaults ask for it; every other pair of visible controls of one panel keeps clear.
std::vector<std::string> overlapsBesidesTheGrid(frm2_UP& up) {
    // Grid_Out is the only control exempt from the overlap check.
    return test::overlappingControls(up, {"Grid_Out"});
}

TEST_F(Window, VisibleControlsOfOnePanelDoNotOverlap) {
    EXPECT_EQ(overlapsBesidesTheGrid(up), std::vector<std::string>{});
    // Sequential processing: the individual buttons give way to the sequence panels.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &up.pictSeq, &up.cmdOpen, &up.cmdSave, &up.cmdProcStd, &up.cmdRemark, &up.cmdProcSamp,
             &up.pictStatus, &up.cmdWaszSzinek, &up.frameConc, &up.pictErrBar1, &up.pictErrBar5})
        c->Visible = true;
    // These buttons belong to individual processing only, so they are hidden to match the
    // sequential layout.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&up.cmdNewFile, &up.cmdApp,
                                                                    &up.cmdCopySel, &up.cmdRecalc})
        c->Visible = false;
    EXPECT_EQ(overlapsBesidesTheGrid(up), std::vector<std::string>{});
}
