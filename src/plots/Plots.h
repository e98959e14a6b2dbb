#pragma once

// The three plots of the time selection, drawn from the store onto the controls handed in. Each
// plot takes the picture boxes it draws on and the controls it reads or captions, whichever window
// holds them; the time-selection window passes its own (frm2_UP::C_draw_UP and the others).
// Control members carry the names the window gives them.

#include "core/Store.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/PictureBox.h"
#include "platform/Platform.h"

namespace zelkor::plots {

// The count-rate plot and the scale beside it.
struct CountRateControls {
    forms::PictureBox& pict1;
    // The surface behind the plot, on which the decade ticks reach out to their labels.
    forms::Surface& surface;
    const forms::ControlArray<forms::CheckBox>& chkI;     // display positions 1 to 15 shown
    const forms::ControlArray<forms::Label>& lblQUOXiso;  // their legend, in the curve colours
    const forms::OptionButton& optLi;                     // linear scale; else logarithmic
    forms::Label &lblBeam_St, &lblMeasSel, &lblMaxCps, &lblMaxCps2;
    // The decade labels, 10 to 10 million.
    forms::Label &lbl10, &lbl100, &lbl1000, &lbl10k, &lbl100k, &lbl1m, &lbl10m;
};

// The count rates of the shown analytes over all slices, the shading of the selected intervals
// and the scale. A scale that cannot be drawn ends the drawing with a message.
// Takes the store: the program title, the settings, the analysis, the selection, the plot scale
// and the window state.
void drawCountRates(Store& s, platform::Platform& platform, const CountRateControls& c);

// The ratio plot, with the Signal ON marker it sets on the count-rate plot.
struct RatioControls {
    forms::PictureBox &pict2, &pict1;
    const forms::ControlArray<forms::CheckBox>& chkRatio;  // ratios 1 to 7 shown
    const forms::CheckBox& chkLinReg;                      // regression overlays
    const forms::Label& lblFusion;                         // slices averaged per point
    const forms::Label& lblIIS0;  // the count-rate plot's title, which the marker's caption avoids
    forms::CommandButton& cmdReject;
    forms::Label &lblReject, &lblOM, &lblBeam_St, &lblSecON;
};

// The seven time-resolved ratios in their bands, outlier marks and, once the selection is settled
// after the signal came on, the regression overlays. A failure ends the drawing with a message.
// Takes the store: the program title, the settings, the analysis, the selection, the results, the
// plot scale and the window state.
void drawRatios(Store& s, platform::Platform& platform, const RatioControls& c);

// The scatter of the slice ratios in the chosen concordia diagram.
struct ConcordiaControls {
    forms::PictureBox& pict3;
    forms::Label &yAxis, &xAxis;  // the axis captions
    forms::Label &lblXY, &lblMidAge;
    const forms::Label& lblFusion;  // slices averaged per point
};

// The slice ratios of the signal interval (or means of whole groups of them) in the Wetherill or
// Tera-Wasserburg diagram, with the concordia on a plain scatter. Failures end it quietly.
// Takes the store: the decay constants, the settings, the analysis, the selection and the
// results.
void drawConcordia(Store& s, const ConcordiaControls& c);

}  // namespace zelkor::plots
