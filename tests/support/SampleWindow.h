/*
 * Declares a test window holding one control of each kind, with some nested in a frame, a picture
 * box or a tab page. Its constructor lays them out, and its handlers write into log.
 */
#pragma once

// A window with one control of every kind, for the host's tests, the screenshot and the
// benchmarks.

#include <string>
#include <vector>

#include "forms/Form.h"

namespace zelkor::test {

class SampleWindow : public forms::Form {
public:
    explicit SampleWindow(forms::WindowManager& wm);

    // Event lines in the order the handlers ran.
    std::vector<std::string> log;

    forms::Menu mnuFile{*this, "mnuFile"};
    forms::Menu mnuOpen{mnuFile, "mnuOpen"};
    forms::Menu mnuExit{mnuFile, "mnuExit"};
    forms::Label lblTitle{*this, "lblTitle"};
    forms::CommandButton cmdOK{*this, "cmdOK"};
    forms::CheckBox chkHgCorr{*this, "chkHgCorr"};
    forms::Frame Frame1{*this, "Frame1"};
    // These option buttons belong to Frame1 and not to the window.
    forms::OptionButton optLi{Frame1, "optLi"};
    forms::OptionButton optLo{Frame1, "optLo"};
    forms::TextBox txtSD{*this, "txtSD"};
    forms::ComboBox combo1{*this, "combo1"};
    forms::ListBox List1{*this, "List1"};
    forms::VScrollBar VScroll3{*this, "VScroll3"};
    forms::Shape Shape1{*this, "Shape1"};
    forms::Line Line1{*this, "Line1"};
    forms::PictureBox pict1{*this, "pict1"};
    forms::Label lblBeam_St{pict1, "lblBeam_St"};
    forms::Grid Grid_Out{*this, "Grid_Out"};
    forms::TabStrip SSTab1{*this, "SSTab1", 2};
    // Each label is placed on its own page of SSTab1.
    forms::Label lblPage0{SSTab1.page(0), "lblPage0"};
    forms::Label lblPage1{SSTab1.page(1), "lblPage1"};
    forms::ControlArray<forms::Label> lblAver{*this, "lblAver", 1, 3};

    void drawSample();
};

}  // namespace zelkor::test
