// The time-selection window shows the state of the record, whatever route led there: a row of the
// loaded master opened from the window after a paste is saved as any row, a remark taken reaches
// the master file, and a master closed by a listed folder leaves no trace in the window. Every
// step is pressed as a user presses it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include <iostream>

#include "MasterGuardsFixture.h"
#include "core/MasterClaim.h"

namespace zelkor {

using test::pressable;
using test::seen;

namespace {

struct WindowFollowsRecord : test::MasterGuardsFixture {
    // The buttons that save the row on screen, pressable or not as `saves` says.
    void expectRowSaves(bool saves, bool newLine) {
        auto& w = up();
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &w.cmdTarolEs(0), &w.cmdTarolEs(1), &w.cmdUseless})
            EXPECT_EQ(static_cast<bool>(pressable(*c)), saves) << c->name();
        EXPECT_EQ(static_cast<bool>(pressable(w.cmdTarolEs(2))), saves && newLine);
    }
};

// Paste after the missing-isotope window, "Next Step", "Open next -->": the row reached saves as
// any row of the master, and the row after it too.
TEST_F(WindowFollowsRecord, AMasterRowOpenedAfterAPasteIsSavedAsAnyRow) {
    writeMaster({"STD", "", "STD", "", "STD", ""});
    dropLeadOf(5);
    openMasterAsUser();
    saveShownRow();
    toStartWindowThroughMissingIsotopes(5);
    pasteOnStartWindow();
    nextStep();
    PRESS(up().cmdOpenNext);
    ASSERT_EQ(s.curRow, 1);
    selectAndReduce();
    expectRowSaves(true, false);
    fake.messages.clear();
    PRESS(up().cmdTarolEs(1));
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_EQ(s.curRow, 3);
    expectRowSaves(true, false);
    PRESS(up().cmdTarolEs(1));
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    Store back;
    ASSERT_TRUE(files::Load_Master(back, fake, masterPath));
    EXPECT_FALSE(back.mstMatrix(mst::mr68, 1).isBlank());
    EXPECT_FALSE(back.mstMatrix(mst::mr68, 3).isBlank());
}

}  // namespace
}  // namespace zelkor

namespace zelkor {
namespace {
TEST_F(WindowFollowsRecord, Scratch) {
    writeMaster({"STD", "", "STD", "", "STD", ""});
    const std::string sound = dir.file("sound.mst");
    std::filesystem::copy_file(masterPath, sound);
    const std::string seq = masterPath;
    {
        MasterClaim elsewhere(seq);
        fake.answers = {platform::Answer::No};
        openMasterAsUser();
        ASSERT_TRUE(s.mstForReading);
        std::cerr << "ro: (2) " << up().cmdTarolEs(2).Enabled() << " (1) " << up().cmdTarolEs(1).Enabled() << "\n";
        masterPath = sound;
        fake.openAnswers.push_back(sound);
        PRESS(up().mnuFile1(0));
        std::cerr << "after ro: (2) " << up().cmdTarolEs(2).Enabled() << " (1) " << up().cmdTarolEs(1).Enabled() << "\n";
    }
}
}  // namespace
}  // namespace zelkor
