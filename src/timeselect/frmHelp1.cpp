#include "timeselect/frmHelp1.h"

#include "core/Store.h"

namespace zelkor {

frmHelp1::frmHelp1(Program& p) : Form(p, "frmHelp1"), prog(p) {
    Caption = "Zelkor  -  Help";
    Move(0, 0, 9525, 6045);
    BorderStyle = forms::vbFixedSingle;
    Label1.Move(240, 120, 8880, 420);
    Label1.FontName = "Times New Roman";
    Label1.FontSize = 14;
    Label1.FontBold = true;
    Label3.Move(240, 660, 8880, 4200);
    Label3.WordWrap = true;
    Image1.Move(0, 0, 12225, 9180);
    Image1.BorderStyle = 0;
    Image1.Visible = false;
    lblAboutTitle.Move(1200, 900, 9600, 900);
    lblAboutTitle.FontSize = 36;
    lblAboutTitle.FontBold = true;
    lblAboutTitle.BackStyle = 0;
    lblAboutText.Move(1200, 2000, 9600, 1600);
    lblAboutText.FontSize = 11;
    lblAboutText.BackStyle = 0;
    lblAboutText.WordWrap = true;
    txt1.Visible = false;
    pictAbout.Visible = false;
    pictCutTime.Visible = false;
    cmdClose.Caption = "Close";
    cmdClose.Move(8040, 4980, 1200, 420);
    cmdClose.onClick = [this] { cmdClose_Click(); };
}

std::string frmHelp1::abbreviationText() {
    const char* lines[] = {
        "BLK = blank",
        " cps = counts per second (blank corrected averages with rejections)",
        " xLoD = signal is x-time above the Level of Detection",
        " Med. = Median",
        " M/Tz = Mean / Tzero intercept (expresses down-hole fractionation)",
        " Extra-Poisson error = ratio of the empirical scatter of ratios and the expected "
        "Poisson scatter according to counts (needs correct usage of dwell times)",
        " skew. = skewness of distribution of individual ratios",
        " n.d. = not detected",
        " n.c. = not calculated (due to either negative value or missing nominal value of the "
        "used standard)",
        " rse = relative standard error",
        " MR = Measured Isotope Ratio",
        " FF = Fractionation Factor (measured value / nominal value of standard -- drift "
        "corrected)",
        " FcR = Fractionation corrected isotope Ratio",
        " CcR = Common lead corrected isotope Ratio",
        " 6*/8 = Common lead corrected age"};
    std::string text;
    for (int i = 0; i < 15; ++i) {
        text += lines[i];
        text += '\r';
        if (i == 6 || i == 9) text += '\r';
    }
    return text;
}

void frmHelp1::Form_Load() {
    const Value page = prog.s.fieldBuf;
    if (page.equals(5)) {
        Label1.Caption = "Most important abbreviations of Zelkor";
        Label3.Caption = abbreviationText();
        pictAbout.Visible = false;
        pictCutTime.Visible = false;
        Image1.Visible = false;
        Height = 6045;
        Width = 9525;
    } else if (page.equals(10)) {
        txt1.Visible = false;
        pictAbout.Visible = false;
        pictCutTime.Visible = false;
        Label3.Visible = false;
        Label1.Visible = false;
        Image1.Visible = true;
        Height = 9585;
        Width = 12360;
        cmdClose.Move(10920, 8520, 1200, 420);
        drawAbout();
    }
}

// The About page: the program's name, what it does and where it comes from, drawn.
void frmHelp1::drawAbout() {
    Image1.Cls();
    Image1.BackColor = forms::RGB(24, 40, 72);
    Image1.ForeColor = forms::RGB(255, 200, 80);
    // Concordia-like arc of ages as the picture's motif.
    for (int i = 0; i < 40; ++i) {
        const double t = i / 40.0;
        Image1.Circle(1500 + t * 9000, 7800 - t * t * 5200, 60, forms::RGB(255, 200, 80));
    }
    Image1.Line(900, 8100, 11200, 8100, forms::RGB(160, 170, 190));
    Image1.Line(900, 8100, 900, 1500, forms::RGB(160, 170, 190));
    for (forms::Label* l : {&lblAboutTitle, &lblAboutText}) l->ForeColor = forms::vbWhite;
    lblAboutTitle.Caption = "Zelkor";
    lblAboutText.Caption = "Version " + prog.s.progVersion +
                           "\rData reduction and calculation of isotope ratios for U-Pb "
                           "geochronology from time resolved raw data files.\rFree software; "
                           "see the README beside the program.";
}

void frmHelp1::cmdClose_Click() {
    Unload();
}

}  // namespace zelkor
