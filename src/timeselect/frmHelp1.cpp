/*
 * Lays out the help window once and, each time it is loaded, fills it with the page whose number
 * the calling window left in the store's fieldBuf. Value 5 fills the two labels with the
 * abbreviations text at the constructor's size, and value 10 hides the labels, enlarges the window
 * and paints the About picture. Any other value leaves the layout as the constructor set it. Close
 * unloads the window.
 */
#include "timeselect/frmHelp1.h"

#include <cmath>

#include "core/Store.h"

namespace zelkor::timeselect {

// Sized for the abbreviations page; Form_Load resizes for the About page and moves Close.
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
    // The About picture leaves a strip below it for the Close button.
    Image1.Move(0, 0, 12225, 8280);
    Image1.BorderStyle = 0;
    Image1.Visible = false;
    lblAboutTitle.Move(600, 240, 9600, 900);
    lblAboutTitle.FontSize = 36;
    lblAboutTitle.FontBold = true;
    lblAboutTitle.BackStyle = 0;
    lblAboutText.Move(600, 1140, 11000, 1000);
    lblAboutText.FontSize = 11;
    lblAboutText.BackStyle = 0;
    lblAboutText.WordWrap = true;
    txt1.Visible = false;
    pictAbout.Visible = false;
    pictCutTime.Visible = false;
    cmdClose.Caption = "Close";
    cmdClose.Move(8040, 4980, 1200, 420);
    cmdClose.onClick = [this] { cmdClose_Click(); };
    cmdClose.Cancel = true;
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
    // Entries 0 to 14 each end in a CR, with a second CR after entry 6 (skew.) and entry 9 (rse),
    // so the list shows as three groups.
    for (int i = 0; i < 15; ++i) {
        text += lines[i];
        text += '\r';
        if (i == 6 || i == 9) text += '\r';
    }
    return text;
}

void frmHelp1::Form_Load() {
    const Value page = prog.s.fieldBuf;
    // fieldBuf is compared as a Value, so a blank or other number matches neither branch and the
    // window opens unchanged.
    if (page.equals(5)) {
        Label1.Caption = "Most important abbreviations of Zelkor";
        Label3.Caption = abbreviationText();
        pictAbout.Visible = false;
        pictCutTime.Visible = false;
        Image1.Visible = false;
        // Sets the constructor's size again, so this page always opens at that size.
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
        // Image1 ends at 8280, so the button at 8400 sits in the strip below the picture, inside a
        // window 9585 high.
        cmdClose.Move(10920, 8400, 1200, 420);
        drawAbout();
    }
}

// The About page: the program's name and purpose over a concordia diagram, the curve of concordant
// U-Pb ages, with a discordant array of analyses pointing back to it.
void frmHelp1::drawAbout() {
    const forms::Color curve = forms::RGB(255, 200, 80), spots = forms::RGB(120, 200, 255),
                       axes = forms::RGB(160, 170, 190);
    Image1.Cls();
    Image1.BackColor = forms::RGB(24, 40, 72);
    Image1.DrawWidth = 2;

    // 207Pb/235U across, 206Pb/238U up, ages 0 to 3000 Ma.
    constexpr double lambda238 = 1.55125e-4, lambda235 = 9.8485e-4;  // per million years
    constexpr double left = 1200, bottom = 7700, width = 10200, height = 4900;
    // The ratios at 3000 Ma scale the plot so that age reaches the box's top right. For example,
    // expm1(1.55125e-4 × 3000) ≈ 0.593, so 3000 Ma lands at y = 7700 − 4900 = 2800, and age 0 maps
    // to (1200, 7700).
    const double xMax = std::expm1(lambda235 * 3000), yMax = std::expm1(lambda238 * 3000);
    auto at = [&](double ageMa, double& x, double& y) {
        x = left + std::expm1(lambda235 * ageMa) / xMax * width;
        y = bottom - std::expm1(lambda238 * ageMa) / yMax * height;
    };
    Image1.Line(left, bottom, left + width, bottom, axes);
    Image1.Line(left, bottom, left, bottom - height, axes);
    double x, y;
    // Puts the pen at age 0 so the first LineTo starts the curve at the origin.
    at(0, Image1.CurrentX, Image1.CurrentY);
    // 120 steps of 25 Ma trace the curve as straight segments.
    for (int age = 25; age <= 3000; age += 25) {
        at(age, x, y);
        Image1.LineTo(x, y, curve);
    }
    // Marks 500, 1000, … 3000 Ma with six small circles.
    for (int age = 500; age <= 3000; age += 500) {
        at(age, x, y);
        Image1.Circle(x, y, 70, curve);
    }

    // Analyses lost lead along a line from a 2000 Ma crystal towards today.
    double x0, y0;
    at(0, x0, y0);
    at(2000, x, y);
    // Direction of the chord from the origin to the 2000 Ma point, used to tilt every ellipse
    // along it.
    const double angle = std::atan2(y - y0, x - x0);
    // Each share places an ellipse centre at that fraction of the chord, so share 1.0 sits on the
    // curve at 2000 Ma.
    for (double share : {1.0, 0.88, 0.76, 0.64, 0.52}) {
        const double cx = x0 + share * (x - x0), cy = y0 + share * (y - y0);
        // Starts the pen at the ellipse's phi = 0 point, so step 36 (phi = 2π) closes the outline.
        Image1.CurrentX = cx + 260 * std::cos(angle);
        Image1.CurrentY = cy + 260 * std::sin(angle);
        for (int step = 1; step <= 36; ++step) {
            const double phi = step * 2 * 3.14159265358979 / 36;
            // Semi-axes are 260 along the chord and 90 across it, rotated by the chord angle.
            const double u = 260 * std::cos(phi), v = 90 * std::sin(phi);
            Image1.LineTo(cx + u * std::cos(angle) - v * std::sin(angle),
                          cy + u * std::sin(angle) + v * std::cos(angle), spots);
        }
    }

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

}  // namespace zelkor::timeselect
