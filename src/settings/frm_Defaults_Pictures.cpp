// The pictures of the defaults window's ratio page: the Tzero intercept drawn small and large,
// and the selection guide for the averaging methods.

#include <string>

#include "settings/frm_Defaults.h"

namespace zelkor::settings {

using forms::QBColor;

// Draws two panels side by side, each 50 units wide: axes, dashed verticals at the reference time
// (ox+5) and at ox+11, sixteen blue points from ox+12 in steps of 2, a thick regression line back
// to the reference time, a red band around it and a red error bar at the reference time.
void frm_Defaults::drawTzPicture(forms::PictureBox& pict) {
    // Two panels of a ratio against time slices: the regression over the selected slices runs
    // back to the reference time, where its band (left: a parallel band of the projected
    // standard deviation, right: the confidence band) gives the intercept's uncertainty.
    pict.Scale(0, 100, 100, 0);
    pict.Cls();
    for (int panel = 0; panel < 2; ++panel) {
        const double ox = panel == 0 ? 3 : 53;
        const double bottom = 12, top = 95;
        // Falls by 0.55 per unit from 75 at the panel's left edge; at the reference time ox+5 it
        // gives 72.25.
        auto line = [&](double x) { return 75 - 0.55 * (x - ox); };
        pict.DrawWidth = 1;
        pict.DrawStyle = forms::vbSolid;
        pict.Line(ox, bottom, ox + 44, bottom, QBColor(0));
        pict.Line(ox, bottom, ox, top, QBColor(0));
        const double tz = ox + 5;
        pict.DrawStyle = forms::vbDash;
        pict.Line(tz, bottom, tz, top, QBColor(8));
        pict.Line(ox + 11, bottom, ox + 11, top, QBColor(8));
        pict.DrawStyle = forms::vbSolid;
        for (int i = 0; i < 16; ++i) {
            const double x = ox + 12 + 2 * i;
            // Fixed scatter with no random source, the same in both panels: (i*37)%11 runs 0 to
            // 10, so the offset lies between -5.5 and +5.5; i=1 gives 4, an offset of -1.1.
            const double noise = ((i * 37) % 11 - 5) * 1.1;
            pict.Circle(x, line(x) + noise, 0.6, QBColor(9));
        }
        pict.DrawWidth = 2;
        pict.Line(tz, line(tz), ox + 43, line(ox + 43), QBColor(0));
        pict.DrawWidth = 1;
        const double centre = ox + 27;
        double px = tz;
        // Steps of 1 from the reference time to ox+43; the extra 0.01 keeps the last step when the
        // sums drift below ox+43.
        for (double x = tz; x <= ox + 43.01; x += 1) {
            // Left panel: a constant half-width of 6. Right panel: a parabola narrowest (2.5) at
            // ox+27, so the band widens away from the selected slices.
            const double half = panel == 0 ? 6 : 2.5 + 0.012 * (x - centre) * (x - centre);
            // The half-width at the previous x is recomputed so each segment joins the one before;
            // the first pass only records px.
            const double halfPrev = panel == 0 ? 6 : 2.5 + 0.012 * (px - centre) * (px - centre);
            if (x > tz) {
                pict.Line(px, line(px) + halfPrev, x, line(x) + half, QBColor(12));
                pict.Line(px, line(px) - halfPrev, x, line(x) - half, QBColor(12));
            }
            px = x;
        }
        // The bar's half-width at the reference time is 6 on the left and 2.5+0.012·22² ≈ 8.31 on
        // the right.
        const double half = panel == 0 ? 6 : 2.5 + 0.012 * (tz - centre) * (tz - centre);
        pict.DrawWidth = 2;
        pict.Line(tz, line(tz) - half, tz, line(tz) + half, QBColor(4));
        pict.Circle(tz, line(tz), 1, QBColor(4));
    }
    // Leaves the box with the thin pen that its later drawing expects.
    pict.DrawWidth = 1;
}

void frm_Defaults::buildSelectionGuide() {
    pictSelectionGuide.Move(120, 120, 15600, 4500);
    auto& g = gridGuide;
    g.Move(120, 120, 15360, 1800);
    // One caption row over five method rows, and one method column beside six use cases.
    g.Rows = 6;
    g.Cols = 7;
    g.FixedRows = 1;
    g.FixedCols = 1;
    g.ColWidth(0) = 3300;
    for (int c = 1; c <= 6; ++c) g.ColWidth(c) = 1990;
    g.RowHeight(0) = 480;
    g.WordWrap = true;
    const char* heads[] = {"Selection guide for averaging methods",
                           "Rastering",
                           "Spot: U/Pb ratios",
                           "Spot: Pb/Pb ratios",
                           "User ratios without zero data",
                           "User ratios with zero data",
                           "User ratios with fractionation"};
    for (int c = 0; c < 7; ++c) g.TextMatrix(0, c) = heads[c];
    // R recommended, A applicable when the individual data contain zeros, N not recommended,
    // - not available.
    const char* methods[] = {"RoMa  (1)", "AMoR  (2)", "MEDoR  (3)", "Tzero  (4)",
                             "Kendall-Theil robust regression  (5)"};
    // One string per method row, and character c-1 rates column c. For example, "NRANNR" marks
    // Tzero as recommended for Pb/Pb spots. Any letter other than R, A or N shows as "not
    // available" in grey.
    const char* ratings[] = {"RRRRRN", "ARARNN", "AAANNN", "NRANNR", "-A---A"};
    for (int r = 1; r <= 5; ++r) {
        g.TextMatrix(r, 0) = methods[r - 1];
        for (int c = 1; c <= 6; ++c) {
            const char k = ratings[r - 1][c - 1];
            const char* text = k == 'R'   ? "recommended"
                               : k == 'A' ? "applicable"
                               : k == 'N' ? "not recommended"
                                          : "not available";
            const forms::Color colour = k == 'R'   ? forms::RGB(192, 255, 192)
                                        : k == 'A' ? forms::RGB(255, 255, 192)
                                        : k == 'N' ? forms::RGB(255, 208, 208)
                                                   : forms::RGB(224, 224, 224);
            g.TextMatrix(r, c) = text;
            // CellBackColor colours the current cell, so Row and Col must point at it first.
            g.Row = r;
            g.Col = c;
            g.CellBackColor = colour;
        }
    }
    // Starts at 2040, just below the grid, which ends at 120+1800=1920.
    lblGuideNotes.Move(120, 2040, 15360, 2280);
    lblGuideNotes.WordWrap = true;
    lblGuideNotes.BackColor = forms::vbWhite;
    lblGuideNotes.Caption =
        "(1) Ratio of the mean count rates of all selected slices; no outlier test.\n"
        "(2) Mean of the slice ratios after the outlier test (one-step or iterative Grubbs "
        "test).\n"
        "(3) Median of the slice ratios of all selected slices; with many zero values the median "
        "is biased upwards.\n"
        "(4) Intercept of the linear regression of the ratios on the slice number at the "
        "reference time (start of the selection, start of the laser, or a delay after it), after "
        "the outlier test.\n"
        "(5) Robust regression through the median of the pairwise slopes; long computing time, "
        "not offered in this version.\n"
        "Applicable: the individual data may contain zeros. Click the table to close it.";
}

}  // namespace zelkor::settings
