#include <gtest/gtest.h>

#include <cmath>

#include "drift/AcceptInterpolation.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "drift/DriftSave.h"
#include "drift/StandardsEvaluation.h"
#include "files/MasterFile.h"
#include "reduction/Ages.h"
#include "reduction/FractionationCorrection.h"
#include "runtime/VbText.h"
#include "support/TempDir.h"

using zelkor::files::Load_Master;

using namespace zelkor;
using namespace zelkor::drift;

// A sequence whose standards drift linearly is corrected ratio by ratio, saved, reloaded, and its
// samples then come back to their true ratios and ages through the factors stored in their rows.
TEST(DriftEndToEnd, DriftingSequenceIsCorrected) {
    test::DriftFixture f;
    Store& s = f.s;
    test::TempDir dir;
    s.mstPath = dir.file("sequence.mst");
    s.progVersion = "2.07";
    s.lambda238Err = 0;
    s.lambda235Err = 0;
    f.driftingSequence(42);
    startCorrection(s);

    for (int k = 0; k <= 3; ++k) {
        s.plotWhat = k;
        A_1_What_to_plot(s, f.fake);
        EXPECT_EQ(s.nDataOK, 18);
        ASSERT_EQ(acceptInterpolation(s, f.fake, Method::linear, 6).outcome,
                  AcceptOutcome::accepted);
    }
    ASSERT_EQ(A_5_CALCULATE(s, f.fake), CalculateOutcome::done);
    EXPECT_EQ(firstSampleRow(s), 3);
    const auto primary = evaluateStandards(s, f.fake, StandardKind::primary, "PRIM");
    ASSERT_TRUE(primary.figuresDone);
    EXPECT_LT(s.aaDiff(1).toDouble(), 0.2);  // the primary standard's scatter only
    const auto secondary = evaluateStandards(s, f.fake, StandardKind::firstSecondary, "SEC");
    ASSERT_TRUE(secondary.figuresDone);
    // The secondary standard is no longer off by 2 %; its figures stay under its own name.
    EXPECT_LT(s.stdFigures[1].aaDiff[0].toDouble(), 0.2);
    EXPECT_EQ(s.stdFigures[1].name, "SEC");
    ASSERT_EQ(saveCorrection(s, f.fake, "Interpolation based on Primary standard"),
              SaveOutcome::saved);
    EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();

    // The master file and the log reload.
    Store loaded;
    ASSERT_TRUE(Load_Master(loaded, f.fake, s.mstPath));
    EXPECT_EQ(loaded.mstPhase, 3);
    EXPECT_EQ(loaded.corrText(0),
              "206/238 correction by linear interpolation -- rejected: 0 standards.");
    EXPECT_EQ(loaded.sensU.toText(), s.sensU.toText());
    EXPECT_EQ(loaded.aaDiff(1), s.aaDiff(1));
    const auto log = vb::splitLines(vb::fileTextToUtf8(test::fileBytes(dir.file("sequence.log"))));
    ASSERT_EQ(log.size(), 60u);  // the secondary standard's figures under its name
    EXPECT_EQ(log[43], "Figures of secondary standard SEC:");
    EXPECT_EQ(log[49], loaded.corrText(0));

    // Each sample, processed in the samples phase with the factors stored in its row, returns to
    // its true ratios and age within the uncertainties.
    const auto truth = f.concordant(500);
    int samples = 0;
    for (long i = 1; i <= s.nFiles; ++i) {
        if (!loaded.mstMatrix(mst::rowType, i).toText().empty()) continue;
        ++samples;
        s.curRow = static_cast<int>(i);
        const int slots[] = {1, 2, 3, 5};
        for (int k = 0; k < 4; ++k) {
            s.adoptedValue(slots[k]) = loaded.mstMatrix(mst::mr68 + 2 * k, i).toDouble();
            s.adoptedErr(slots[k]) = 1.0;
        }
        for (int c = mst::ff68; c <= mst::ff76Err; ++c) s.mstMatrix(c, i) = loaded.mstMatrix(c, i);
        reduction::correctRatiosForFractionation(s);
        const int index[] = {0, 1, 2, 3};
        for (int k = 0; k < 4; ++k) {
            const double rc = s.ratioCc(slots[k]), err = s.ratioCcErr(slots[k]);
            EXPECT_LT(std::fabs(rc / truth[index[k]] - 1) * 100, err)
                << "row " << i << " ratio " << k;
            EXPECT_NEAR(rc / truth[index[k]], 1, 1e-3) << "row " << i << " ratio " << k;
        }
        s.corrStage = 2;
        reduction::computeAges(s, s, s, s.corrStage);
        EXPECT_LT(std::fabs(s.age68 - 500), s.age68Err.toDouble()) << "row " << i;
        EXPECT_NEAR(s.age68, 500, 1) << "row " << i;
    }
    EXPECT_EQ(samples, 16);
}
