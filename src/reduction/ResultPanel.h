#pragma once

// Stand-in controls for a reduction without the time-selection window: one bare form holding
// every control a ResultView names, under the window's names, and the view over them. A row's data
// file reduced again at opening, and the tests of the steps, write on these.

#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Grid.h"
#include "forms/PictureBox.h"
#include "forms/WindowManager.h"
#include "platform/Platform.h"
#include "reduction/ResultView.h"

namespace zelkor::reduction {

class ResultPanel : public forms::Form {
public:
    ResultPanel(forms::WindowManager& wm, platform::Platform& platform);

    forms::ControlArray<forms::Label> lblAver{*this, "lblAver", 1, 15};
    forms::ControlArray<forms::Label> lblLoD{*this, "lblLoD", 1, 15};
    forms::ControlArray<forms::Label> lblQUOXiso{*this, "lblQUOXiso", 1, 15};
    forms::CommandButton cmdReject{*this, "cmdReject"};
    forms::CommandButton cmdCopySel{*this, "cmdCopySel"};
    forms::CommandButton cmdCopyHead{*this, "cmdCopyHead"};
    forms::CommandButton cmdCopy{*this, "cmdCopy"};
    forms::CommandButton cmdApp{*this, "cmdApp"};
    forms::TextBox txtSD{*this, "txtSD"};
    forms::PictureBox pict2{*this, "pict2"};
    forms::PictureBox pict1{*this, "pict1"};
    forms::Label lblLow{*this, "lblLow"};
    forms::Label lblUpp{*this, "lblUpp"};
    forms::Label lblLowBL{*this, "lblLowBL"};
    forms::Label lblUppBL{*this, "lblUppBL"};
    forms::Label lblBLKtolig{*this, "lblBLKtolig"};
    // pictTime comes before the four time labels because they are its children, not the form's,
    // and it must exist when they are built.
    forms::PictureBox pictTime{*this, "pictTime"};
    forms::Label lblSec1{pictTime, "lblSec1"};
    forms::Label lblSec2{pictTime, "lblSec2"};
    forms::Label lblSecBL1{pictTime, "lblSecBL1"};
    forms::Label lblSecBL2{pictTime, "lblSecBL2"};
    forms::CheckBox chkHgCorr{*this, "chkHgCorr"};
    forms::CheckBox chkCommLead{*this, "chkCommLead"};
    forms::Label lblHgCorrNegative{*this, "lblHgCorrNegative"};
    forms::Label lblPbCorrNegative{*this, "lblPbCorrNegative"};
    forms::Label lblCoP7{*this, "lblCoP7"};
    forms::Label lblRemark{*this, "lblRemark"};
    // The mean, median and time-zero intercept labels of the five main ratios that
    // writeRatioLabels fills.
    forms::ControlArray<forms::Label> lblMean{*this, "lblMean", 1, 5};
    forms::ControlArray<forms::Label> lblMedi{*this, "lblMedi", 1, 5};
    forms::ControlArray<forms::Label> lblTz{*this, "lblTz", 1, 5};
    forms::Label lblNegativeTz{*this, "lblNegativeTz"};
    // Each uncertainty bar is a black and a coloured picture box; the view names bars 1, 2, 3 and
    // 5 only.
    forms::PictureBox PictErrBar1black{*this, "PictErrBar1black"};
    forms::PictureBox pictErrBar1{*this, "pictErrBar1"};
    forms::PictureBox PictErrBar2black{*this, "PictErrBar2black"};
    forms::PictureBox pictErrBar2{*this, "pictErrBar2"};
    forms::PictureBox PictErrBar3black{*this, "PictErrBar3black"};
    forms::PictureBox pictErrBar3{*this, "pictErrBar3"};
    forms::PictureBox PictErrBar5black{*this, "PictErrBar5black"};
    forms::PictureBox pictErrBar5{*this, "pictErrBar5"};
    forms::Label lblER{*this, "lblER"};
    forms::Label lblConcord1{*this, "lblConcord1"};
    forms::Label lblConcord2{*this, "lblConcord2"};
    // writeResultsGrid clears, sizes and fills this grid on each results pass, even while it is
    // hidden.
    forms::Grid Grid_Out{*this, "Grid_Out"};

    // Declared last, so every control it refers to is built before the constructor's viewOver
    // binds the view's references.
    ResultView view;
};

}  // namespace zelkor::reduction
