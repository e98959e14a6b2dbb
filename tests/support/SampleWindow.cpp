/*
 * Lays out the sample window in twips and fills its controls with fixed captions, items and
 * values. It then connects handlers that append an event name, and sometimes the control's state,
 * to log. Tests can compare that list after pressing controls. drawSample paints a fixed picture
 * on pict1 and can be called again at any time.
 */
#include "support/SampleWindow.h"

namespace zelkor::test {

using namespace forms;

SampleWindow::SampleWindow(WindowManager& wm) : Form(wm, "SampleWindow") {
    Caption = "Sample window";
    // The outer size adds two frame widths, the title and the menu bar to an inside of 9600 by
    // 7200.
    Move(300, 300, 9600 + 2 * frameTwips, 7200 + titleTwips + 2 * frameTwips + menuBarTwips);
    mnuFile.Caption = "&File";
    mnuOpen.Caption = "Open master file...";
    mnuExit.Caption = "Exit";
    lblTitle.Caption = "Count rates";
    lblTitle.Move(120, 120, 2400, 255);
    cmdOK.Caption = "Next Step";
    cmdOK.Move(120, 480, 1500, 375);
    chkHgCorr.Caption = "Hg --> 204Pb correction";
    chkHgCorr.Move(120, 960, 2400, 255);
    Frame1.Caption = " Scale ";
    Frame1.Move(120, 1320, 2400, 900);
    optLi.Caption = "Linear";
    // optLi and optLo sit in Frame1, so their positions are measured from the frame.
    optLi.Move(120, 240, 1000, 255);
    optLi.Value = true;
    optLo.Caption = "Logarithmic";
    optLo.Move(120, 540, 1500, 255);
    txtSD.Text = "2";
    txtSD.Move(120, 2340, 600, 300);
    combo1.Move(840, 2340, 1680, 315);
    combo1.Style = 2;
    combo1.AddItem("RoMa");
    combo1.AddItem("AMoR");
    combo1.ListIndex = 1;
    List1.Move(120, 2760, 2400, 900);
    List1.AddItem("sample_001.csv");
    List1.AddItem("sample_002.csv");
    VScroll3.Move(2640, 120, 255, 3540);
    VScroll3.Max = 10;
    Shape1.Move(120, 3780, 1200, 600);
    Shape1.FillStyle = 0;
    Shape1.FillColor = QBColor(14);
    Shape1.ShapeKind = 2;
    Line1.X1 = 1440;
    Line1.Y1 = 3780;
    Line1.X2 = 2520;
    Line1.Y2 = 4380;
    Line1.BorderColor = QBColor(12);
    pict1.Move(3120, 120, 6300, 3000);
    pict1.BackColor = vbWhite;
    lblBeam_St.Caption = "Signal ON";
    lblBeam_St.ToolTipText = "Click it for manual replace of signal start.";
    // This position is measured from pict1, the label's container.
    lblBeam_St.Move(60, 60, 900, 255);
    lblBeam_St.BackColor = QBColor(10);
    Grid_Out.Move(3120, 3240, 6300, 1800);
    Grid_Out.Rows = 6;
    Grid_Out.Cols = 4;
    const char* heads[] = {"Method", "Ratio ± 1rse[%]", "Mean/Tzero", "Skewness"};
    for (int c = 0; c < 4; ++c) Grid_Out.TextMatrix(0, c) = heads[c];
    Grid_Out.ColWidth(0) = 1200;
    Grid_Out.ColWidth(1) = 2100;
    for (int r = 1; r < 6; ++r) {
        Grid_Out.TextMatrix(r, 0) = "AMoR";
        Grid_Out.TextMatrix(r, 1) = "0.1005  ± 0.5";
        Grid_Out.TextMatrix(r, 2) = "1.02";
    }
    // Row and Col pick the cell that the next two lines colour and make bold, so they must be set
    // first; here that is row 2, column 1.
    Grid_Out.Row = 2;
    Grid_Out.Col = 1;
    Grid_Out.CellBackColor = QBColor(14);
    Grid_Out.CellFontBold = true;
    SSTab1.Move(120, 5160, 9300, 1800);
    SSTab1.setTabCaption(0, "Processing");
    SSTab1.setTabCaption(1, "Export");
    lblPage0.Caption = "On the first page";
    lblPage0.Move(120, 480, 3000, 255);
    lblPage1.Caption = "On the second page";
    // It has the same position as lblPage0 but sits on the other page of SSTab1.
    lblPage1.Move(120, 480, 3000, 255);
    for (int i = 1; i <= 3; ++i) {
        lblAver(i).Caption = "lblAver(" + std::to_string(i) + ")";
        // For i from 1 to 3 the lefts are 3120, 4620 and 6120 and the top is 4725. Each label
        // therefore ends 60 above 5040, the bottom of Grid_Out (3240 + 1800).
        lblAver(i).Move(3120 + (i - 1) * 1500.0f, 5040 - 255 - 60, 1400, 255);
        lblAver(i).BackStyle = 0;
    }

    // Each handler logs the event under its control and event name, so a test can check which
    // events fired and in what order.
    cmdOK.onClick = [this] { log.push_back("cmdOK_Click"); };
    chkHgCorr.onClick = [this] {
        log.push_back("chkHgCorr_Click " + std::to_string(chkHgCorr.Value));
    };
    chkHgCorr.onMouseUp = [this](int, int, float, float) {
        log.push_back("chkHgCorr_MouseUp " + std::to_string(chkHgCorr.Value));
    };
    optLo.onClick = [this] { log.push_back("optLo_Click"); };
    txtSD.onChange = [this] { log.push_back("txtSD_Change " + txtSD.Text()); };
    txtSD.onKeyPress = [this](int& key) {
        if (key == 13) log.push_back("txtSD_Enter");
        // The key arrives by reference, so a rewritten key is what the text box receives.
        if (key == ',') key = '.';  // a comma typed becomes the decimal point
    };
    // The coordinates are cut to whole numbers so the log line is the same on every run.
    pict1.onMouseDown = [this](int button, int, float x, float y) {
        log.push_back("pict1_MouseDown " + std::to_string(button) + " " +
                      std::to_string(static_cast<int>(x)) + " " +
                      std::to_string(static_cast<int>(y)));
    };
    Grid_Out.onClick = [this] {
        log.push_back("Grid_Out_Click " + std::to_string(Grid_Out.Row) + " " +
                      std::to_string(Grid_Out.Col));
    };
    mnuOpen.onClick = [this] { log.push_back("mnuOpen_Click"); };
    lblAver.onClick = [this](int i) { log.push_back("lblAver_Click " + std::to_string(i)); };
}

void SampleWindow::drawSample() {
    // The scale is set before clearing and drawing, so every later coordinate uses 0 to 200 across
    // and 0 to 100 up or down.
    pict1.Scale(0, 100, 200, 0);
    pict1.Cls();
    pict1.Box(20, 0, 60, 100, RGB(220, 220, 255), true);
    pict1.DrawWidth = 2;
    for (int i = 0; i < 200; ++i)
        pict1.Line(i, 50 + 40 * ((i * 37) % 11) / 11.0, i + 1,
                   50 + 40 * (((i + 1) * 37) % 11) / 11.0, QBColor(12));
    pict1.DrawWidth = 1;
    pict1.DrawStyle = vbDot;
    pict1.Line(0, 50, 200, 50, vbBlack);
    // The width and style are put back so later drawing starts from the plain solid pen.
    pict1.DrawStyle = vbSolid;
    pict1.Circle(150, 80, 10, vbBlue);
}

}  // namespace zelkor::test
