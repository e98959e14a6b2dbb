#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/StatTables.h"
#include "import/RawDataReaders.h"
#include "plots/PlotGeometry.h"
#include "qt/QtHost.h"
#include "qt/SurfaceWidget.h"
#include "support/FakePlatform.h"
#include "support/LayoutCheck.h"
#include "timeselect/frm2_UP.h"

using zelkor::import::exampleDataFileName;

using zelkor::files::Load_Defaults;
using zelkor::files::Load_Grubbs;
using zelkor::files::Load_Median;
using zelkor::files::Load_Student;

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

namespace {

// The delivered example analysis reduced in a shown time-selection window.
struct ExampleWindow {
    Store s;
    test::FakePlatform platform;
    Program prog{s, platform};
    qt::QtHost host{prog};
    frm2_UP* up = nullptr;

    ExampleWindow() {
        host.quitWhenNoWindow = false;
        const std::string defaults = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/";
        s.programTitle = "Zelkor";
        s.Method = 1;
        s.edition = 1;
        s.lambda238 = 1.55125e-10;
        s.lambda235 = 9.8485e-10;
        s.colRatio6 = forms::RGB(255, 128, 0);
        s.colRatio7 = forms::RGB(0, 192, 192);
        s.ratioPlotScale = 20;
        s.appPath = ZELKOR_PROGRAM_DIR;
        Load_Grubbs(s, s, platform);
        Load_Student(s, s, platform);
        Load_Median(s, s, platform);
        Load_Defaults(s, platform, defaults + "Zelkor-defaults.def", "");
        s.setPrePrompt = 1;
        s.dataFilePath = defaults + exampleDataFileName;
        up = &prog.form<frm2_UP>();
        up->Open_Manager();
        up->Show();
        up->resize(22000, 14000);
    }

    QImage plot(const char* name) {
        auto* w = host.windowOf(*up)->findChild<qt::SurfaceWidget*>(QString::fromLatin1(name));
        return w ? w->image() : QImage();
    }
};

long pixels(const QImage& image, const std::function<bool(QColor)>& match) {
    long n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y))) ++n;
    return n;
}

// The shown controls that reach past the window's inner area, where the frame cuts them off. A
// borderless panel counts by the controls it holds.
std::vector<std::string> beyondTheWindow(forms::Form& form) {
    std::vector<std::string> cut;
    for (forms::Control* c : test::shownControls(form)) {
        auto* panel = dynamic_cast<forms::PictureBox*>(c);
        if (panel && panel->BorderStyle == 0) continue;
        float right = c->Left + c->Width, bottom = c->Top + c->Height;
        for (forms::Control* box = c->parent().asControl(); box; box = box->parent().asControl()) {
            right += box->Left;
            bottom += box->Top;
        }
        if (right > form.ScaleWidth() || bottom > form.ScaleHeight()) cut.push_back(c->name());
    }
    return cut;
}

bool is(QColor c, forms::Color want) {
    return c.red() == forms::redOf(want) && c.green() == forms::greenOf(want) &&
           c.blue() == forms::blueOf(want);
}

}  // namespace

// The example's plots become pixels of their curve colours; the window is written into the build
// tree for a person to look at.
TEST(TimeSelectionPlots, TheExampleAnalysisIsDrawnInEachPlot) {
    ExampleWindow w;
    ASSERT_TRUE(w.platform.messages.empty()) << w.platform.lastMessage();
    frm2_UP& f = *w.up;

    const QImage cps = w.plot("pict1");
    ASSERT_FALSE(cps.isNull());
    for (int k : {1, 5, 6}) {
        SCOPED_TRACE(k);
        const forms::Color c = f.lblQUOXiso(k).ForeColor;
        EXPECT_GT(pixels(cps, [&](QColor p) { return is(p, c); }), 100);
    }
    EXPECT_GT(pixels(cps, [&](QColor p) { return is(p, plots::settingColor(w.s.col_BL)); }), 100);

    const QImage ratios = w.plot("pict2");
    EXPECT_GT(pixels(ratios, [](QColor p) { return is(p, forms::QBColor(9)); }), 100);
    EXPECT_GT(pixels(ratios, [](QColor p) { return is(p, forms::QBColor(12)); }), 100);

    // The slices of the scatter run from blue to red.
    const QImage scatter = w.plot("pict3");
    EXPECT_GT(
        pixels(scatter, [](QColor p) { return p.green() == 0 && p.blue() > 200 && p.red() < 60; }),
        20);
    EXPECT_GT(
        pixels(scatter, [](QColor p) { return p.green() == 0 && p.red() > 200 && p.blue() < 60; }),
        20);

    // Laid out at this size and at a smaller one, no control hides another or lies under the
    // window's frame.
    for (float height : {14000.0f, 11100.0f}) {
        SCOPED_TRACE(height);
        f.resize(height == 14000 ? 22000 : 16500, height);
        EXPECT_EQ(test::overlappingControls(f, {"Grid_Out"}), std::vector<std::string>{});
        EXPECT_EQ(beyondTheWindow(f), std::vector<std::string>{});
    }
    f.resize(22000, 14000);

    QDir dir(QStringLiteral(ZELKOR_PROGRAM_DIR "/../screenshots"));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    const QString path = dir.filePath(QStringLiteral("time_selection_plots.png"));
    ASSERT_TRUE(w.host.windowOf(f)->grab().toImage().save(path));
    std::printf("screenshot: %s\n", qPrintable(QDir::cleanPath(path)));
}

// Texts the window writes after a reduction stay readable: the heads of the result grid fit their
// columns, and a "Signal ON" marker near the start of the file goes below the plot's title.
TEST(TimeSelectionPlots, ResultHeadsAndSignalOnStayReadable) {
    ExampleWindow w;
    frm2_UP& f = *w.up;
    ASSERT_TRUE(w.platform.messages.empty()) << w.platform.lastMessage();
    auto* grid = w.host.windowOf(f)->findChild<QWidget*>(QStringLiteral("Grid_Out"));
    ASSERT_NE(grid, nullptr);
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < f.Grid_Out.cols(); ++c) {
        const std::string head = f.Grid_Out.cellText(0, c);
        const float width = f.Grid_Out.colWidth(c);
        if (head.empty() || width == 0) continue;
        EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(head)) + 6, width / 15) << head;
    }

    w.s.beamStart = 3;
    f.C_draw_UPratio();
    ASSERT_TRUE(f.lblBeam_St.Visible);
    for (const std::string& pair : test::overlappingControls(f, {"Grid_Out"}))
        EXPECT_EQ(pair.find("lblBeam_St"), std::string::npos) << pair;
}
