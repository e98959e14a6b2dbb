#include <gtest/gtest.h>

#include "core/AnalysisOwner.h"
#include "core/Program.h"
#include "core/Store.h"
#include "import/frm_Hg_isot.h"
#include "import/frm_Missing_UPb.h"
#include "settings/frm1_Settings.h"
#include "support/FakePlatform.h"
#include "timeselect/frm2_UP.h"

using zelkor::settings::frm1_Settings;

using zelkor::import::frm_Hg_isot;
using zelkor::import::frm_Missing_UPb;

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

namespace {

class ImportDialogs : public ::testing::Test {
protected:
    Store s;
    test::FakePlatform platform;
    Program prog{s, platform};

    bool shown(forms::Form* f) const { return f && f->Visible(); }
    template <class F>
    bool isShown() const {
        return shown(prog.loadedForm<F>());
    }

    // Data holding 199Hg in column 2 and 202Hg in column 4; recognition preselected 202.
    frm_Hg_isot& openHgDialog() {
        s.idxHg199 = 2;
        s.idxHg202 = 4;
        s.massHgRef = 202;
        s.idxHgRef = 4;
        s.hgChoiceDone = false;
        s.reductionDone = true;
        s.setOL_SD = 2.5;
        analysisRead(s, s.dataFilePath, s.dataFileName);  // as the opening before the question
        auto& dlg = prog.form<frm_Hg_isot>();
        dlg.Show();
        return dlg;
    }
};

TEST_F(ImportDialogs, MercuryChoiceOfferedOnlyForTheIsotopesPresent) {
    frm_Hg_isot& dlg = openHgDialog();
    EXPECT_FALSE(dlg.opt198.Enabled());
    EXPECT_TRUE(dlg.opt199.Enabled());
    EXPECT_FALSE(dlg.opt200.Enabled());
    EXPECT_TRUE(dlg.opt202.Enabled());
    EXPECT_FALSE(dlg.opt202.Value());
    EXPECT_FALSE(dlg.cmd199.Visible());

    dlg.opt200.click();  // disabled: nothing happens
    EXPECT_EQ(s.massHgRef, 202);

    dlg.opt199.click();
    EXPECT_EQ(s.massHgRef, 199);
    EXPECT_EQ(s.idxHgRef, 2);
    EXPECT_TRUE(s.hgChoiceDone);
    EXPECT_EQ(s.hgIsoFixed, 0);
    EXPECT_EQ(prog.loadedForm<frm_Hg_isot>(), nullptr);
    EXPECT_TRUE(isShown<frm2_UP>());
    // Shown with reductionDone False, the window initialised itself on the data already read.
    EXPECT_TRUE(s.reductionDone);
    EXPECT_EQ(prog.form<frm2_UP>().txtSD.Text(), "2.5");
}

TEST_F(ImportDialogs, MercuryChoiceKeptForTheFollowingFiles) {
    frm_Hg_isot& dlg = openHgDialog();
    dlg.chkHgMoreFix.click();
    EXPECT_EQ(s.hgMoreFix, 1);
    dlg.opt202.click();
    EXPECT_EQ(s.hgIsoFixed, 202);

    // The box shows ticked the next time.
    frm_Hg_isot& again = openHgDialog();
    EXPECT_EQ(again.chkHgMoreFix.Value(), 1);

    // Ticking and unticking before choosing keeps nothing.
    again.chkHgMoreFix.click();
    EXPECT_EQ(s.hgMoreFix, 0);
    s.hgIsoFixed = 0;
    again.opt199.click();
    EXPECT_EQ(s.hgMoreFix, 0);
    EXPECT_EQ(s.hgIsoFixed, 0);
}

TEST_F(ImportDialogs, HiddenMercuryButtonsChooseForThisFileOnly) {
    frm_Hg_isot& dlg = openHgDialog();
    dlg.chkHgMoreFix.click();
    dlg.cmd199.Visible = true;
    dlg.cmd199.click();
    EXPECT_EQ(s.massHgRef, 199);
    EXPECT_EQ(s.idxHgRef, 2);
    EXPECT_TRUE(s.hgChoiceDone);
    EXPECT_EQ(s.hgIsoFixed, 0);
    EXPECT_TRUE(isShown<frm2_UP>());
    EXPECT_EQ(prog.form<frm2_UP>().txtSD.Text(), "") << "the window was not initialised again";
}

TEST_F(ImportDialogs, ClosingTheMercuryDialogLeadsBackToTheStartWindow) {
    frm_Hg_isot& dlg = openHgDialog();
    EXPECT_TRUE(dlg.close());
    EXPECT_EQ(prog.loadedForm<frm_Hg_isot>(), nullptr);
    EXPECT_TRUE(isShown<frm1_Settings>());
    EXPECT_FALSE(isShown<frm2_UP>());
    EXPECT_FALSE(s.hgChoiceDone);
    EXPECT_EQ(s.massHgRef, 202);
}

TEST_F(ImportDialogs, MissingIsotopesAreListedInTheirOrder) {
    struct Case {
        int pb206, pb207, pb208, u235, u238;
        const char* list;
    };
    const Case cases[] = {
        {0, 2, 3, 4, 5, "  Pb206"},  // no 206Pb (and no 204Pb, which is not checked)
        {1, 0, 3, 0, 5, "  Pb207  U235"},
        {1, 2, 0, 0, 0, "  Pb208  U235  U238"},
    };
    for (const Case& c : cases) {
        s.idxPb206 = c.pb206;
        s.idxPb207 = c.pb207;
        s.idxPb208 = c.pb208;
        s.idxU235 = c.u235;
        s.idxU238 = c.u238;
        s.idxPb204 = 0;
        auto& dlg = prog.form<frm_Missing_UPb>();
        dlg.Show();
        EXPECT_EQ(dlg.lblLista.Caption(), c.list);
        dlg.Unload();
        prog.collect();
    }
}

TEST_F(ImportDialogs, MissingIsotopesLeadBackToTheStartWindowByButtonOrCloseBox) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "button");
        s.hgChoiceDone = true;
        auto& dlg = prog.form<frm_Missing_UPb>();
        dlg.Show();
        EXPECT_EQ(dlg.cmdSorry.Caption(), "Calculation is not possible");
        if (closeBox)
            dlg.close();
        else
            dlg.cmdSorry.click();
        EXPECT_EQ(prog.loadedForm<frm_Missing_UPb>(), nullptr);
        EXPECT_TRUE(isShown<frm1_Settings>());
        EXPECT_FALSE(s.hgChoiceDone);
        prog.form<frm1_Settings>().Hide();
    }
}

}  // namespace
