#pragma once

// The help window: the abbreviations used on the windows and in the exports, or the About page.
// The window that opens it leaves the page number in fieldBuf (5 abbreviations, 10 About); the page
// is chosen when the window is loaded.

#include <string>

#include "core/Program.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"

namespace zelkor::timeselect {

class frmHelp1 : public forms::Form {
public:
    explicit frmHelp1(Program& prog);

    forms::Label Label1{*this, "Label1"};
    forms::Label Label3{*this, "Label3"};
    forms::PictureBox Image1{*this, "Image1"};  // the About page, drawn
    forms::Label lblAboutTitle{Image1, "lblAboutTitle"};
    forms::Label lblAboutText{Image1, "lblAboutText"};
    forms::TextBox txt1{*this, "txt1"};
    forms::PictureBox pictAbout{*this, "pictAbout"};
    forms::PictureBox pictCutTime{*this, "pictCutTime"};
    forms::CommandButton cmdClose{*this, "cmdClose"};

    void Form_Load() override;
    void cmdClose_Click();

    // The text of the abbreviations page: 15 lines and two empty ones, each ended by a CR.
    static std::string abbreviationText();

private:
    Program& prog;
    void drawAbout();
};

}  // namespace zelkor::timeselect
