/*
 * Checks that Main, given the program directory, leaves the settings start window loaded, visible
 * and active, with its version and title captions set and the Store's dataReadFlag still 0.
 */
#include <gtest/gtest.h>

#include "core/Program.h"
#include "core/Store.h"
#include "settings/frm1_Settings.h"
#include "support/FakePlatform.h"
#include "timeselect/Main.h"

using zelkor::settings::frm1_Settings;

using zelkor::timeselect::Main;

using namespace zelkor;

TEST(Main, EndsWithTheStartWindowShown) {
    Store s;
    test::FakePlatform platform;
    Program prog(s, platform);
    Main(prog, ZELKOR_PROGRAM_DIR);
    auto* start = prog.loadedForm<frm1_Settings>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Visible());
    EXPECT_EQ(prog.activeForm(), start);
    EXPECT_EQ(start->lblRizsa(0).Caption(), "Version 2.07");
    EXPECT_EQ(start->Caption(), "Zelkor  -  Start window");
    EXPECT_EQ(s.dataReadFlag, 0);
}
