#pragma once

// Stand-in controls for the three plots without the time-selection window: one bare form holding
// every control the plots draw on, caption or read, under the window's names and at the window's
// sizes.

#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"
#include "forms/WindowManager.h"
#include "plots/Plots.h"

namespace zelkor::test {

class PlotPanel : public forms::Form {
public:
    explicit PlotPanel(forms::WindowManager& wm);

    // Count-rate plot, its legend and scale.
    forms::PictureBox pict1{*this, "pict1"};
    forms::ControlArray<forms::Label> lblIIS{"lblIIS"};  // 0: the plot's title
    forms::Label lblBeam_St{pict1, "lblBeam_St"};
    forms::ControlArray<forms::CheckBox> chkI{*this, "chkI", 1, 15};
    forms::ControlArray<forms::Label> lblQUOXiso{*this, "lblQUOXiso", 1, 15};
    forms::OptionButton optLi{*this, "optLi"};
    forms::OptionButton optLo{*this, "optLo"};
    forms::Label lblMeasSel{*this, "lblMeasSel"};
    forms::Label lblMaxCps{*this, "lblMaxCps"}, lblMaxCps2{*this, "lblMaxCps2"};
    forms::Label lbl10{*this, "lbl10"}, lbl100{*this, "lbl100"}, lbl1000{*this, "lbl1000"},
        lbl10k{*this, "lbl10k"}, lbl100k{*this, "lbl100k"}, lbl1m{*this, "lbl1m"},
        lbl10m{*this, "lbl10m"};

    // Ratio plot and the rejection it reports.
    forms::PictureBox pict2{*this, "pict2"};
    forms::ControlArray<forms::CheckBox> chkRatio{*this, "chkRatio", 1, 7};
    forms::CheckBox chkLinReg{*this, "chkLinReg"};
    forms::Label lblFusion{*this, "lblFusion"};
    forms::CommandButton cmdReject{*this, "cmdReject"};
    forms::Label lblReject{*this, "lblReject"}, lblOM{*this, "lblOM"}, lblSecON{*this, "lblSecON"};

    // Concordia scatter; lblRizsa 12 and 13 are its axis captions.
    forms::Label lblXY{*this, "lblXY"};
    forms::PictureBox pict3{*this, "pict3"};
    forms::ControlArray<forms::Label> lblRizsa{"lblRizsa"};
    forms::Label lblMidAge{pict3, "lblMidAge"};

    plots::CountRateControls countRates();
    plots::RatioControls ratios();
    plots::ConcordiaControls concordia();
};

}  // namespace zelkor::test
