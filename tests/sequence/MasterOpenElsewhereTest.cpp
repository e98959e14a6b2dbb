// A master file open in two programs: the second opening is told and chooses to work on it, to
// read it only, or not to open it; the claim that tells it dies with the program that holds it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "SequenceFixture.h"
#include "core/MasterClaim.h"
#include "drift/DriftSave.h"
#include "files/TextFile.h"

namespace zelkor {
namespace {

using platform::Answer;
using State = MasterClaim::State;

TEST(MasterClaimTest, TellsAnotherHolderUntilItsDescriptorCloses) {
    test::TempDir dir;
    const std::string path = dir.write("seq.mst", "record\r\n");
    {
        MasterClaim first(path);
        EXPECT_EQ(first.state(), State::held);
        MasterClaim second(path);
        EXPECT_EQ(second.state(), State::heldElsewhere);
        // The first asks again and finds the second beside it; the second, once gone, not.
        EXPECT_EQ(first.recheck(), State::heldElsewhere);
        second.release();
        EXPECT_EQ(first.recheck(), State::held);
        EXPECT_TRUE(first.holds(path));

        // A save puts a new file in the place of the claimed one: the claim moves with it.
        ASSERT_TRUE(files::writeFileAtomic(path, "record saved\r\n"));
        EXPECT_FALSE(first.holds(path));
        first.renew();
        EXPECT_TRUE(first.holds(path));
        EXPECT_EQ(MasterClaim(path).state(), State::heldElsewhere);
    }
    EXPECT_EQ(MasterClaim(path).state(), State::held);
    EXPECT_EQ(MasterClaim(dir.file("none.mst")).state(), State::unknown);
}

TEST(MasterClaimTest, ACrashedHolderLeavesNoClaimBehind) {
    test::TempDir dir;
    const std::string path = dir.write("seq.mst", "record\r\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MasterClaim claim(path);
        if (claim.state() == State::held) raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not claim the file";
    EXPECT_EQ(MasterClaim(path).state(), State::held);
}

// Two programs in one process, each with its own store, on one master file.
struct OpenElsewhere : test::SequenceFixture, ::testing::Test {
    test::SequenceFixture other;

    void SetUp() override {
        loadSettings();
        writeSequence({"STD", "", "STD", "", "STD"});
        other.loadSettings();
        other.masterPath = masterPath;
        openMaster();
        ASSERT_EQ(s.mstPath, masterPath);
        // A save of this program puts a new file in place: the claim moves to it.
        selectAndReduce();
        up().cmdTarolEs(1).click();
        ASSERT_FALSE(s.mstMatrix(mst::mr68, 1).isBlank()) << fake.lastMessage();
    }

    // The other program opens the master, answering its question as given; the questions asked.
    int openInOther(Answer answer) {
        other.fake.answers = {answer};
        other.fake.messages.clear();
        other.openMaster();
        int asked = 0;
        for (const auto& m : other.fake.messages)
            if (m.buttons == platform::Buttons::YesNoCancel &&
                m.text.find("seq.mst is open in another program") != std::string::npos)
                ++asked;
        return asked;
    }

    void saveInOther() {
        other.fake.messages.clear();
        // Another selection than this program's, so that the row saved differs from its own.
        other.selectAndReduce(2, 9, 16, 36);
        other.up().cmdTarolEs(1).click();
    }
};

TEST_F(OpenElsewhere, TheSecondOpeningIsToldAndChooses) {
    // Cancel: nothing is opened.
    EXPECT_EQ(openInOther(Answer::Cancel), 1);
    EXPECT_TRUE(other.s.mstPath.empty());
    EXPECT_EQ(other.s.nFiles, 0);

    // No: for reading only. A row save and the correction write nothing.
    EXPECT_EQ(openInOther(Answer::No), 1);
    ASSERT_EQ(other.s.mstPath, masterPath);
    EXPECT_TRUE(other.s.mstForReading);
    const std::string before = test::fileBytes(masterPath);
    saveInOther();
    EXPECT_EQ(test::fileBytes(masterPath), before);
    ASSERT_FALSE(other.fake.messages.empty());
    EXPECT_NE(other.fake.lastMessage().find("opened for reading only"), std::string::npos)
        << other.fake.lastMessage();
    EXPECT_EQ(drift::saveCorrection(other.s, other.fake, "basis"),
              drift::SaveOutcome::masterFailed);
    EXPECT_EQ(test::fileBytes(masterPath), before);
    EXPECT_FALSE(files::fileExists(masterPath.substr(0, masterPath.size() - 4) + ".log"));

    // Opened again, while this program still has it: asked again; Yes works on it.
    EXPECT_EQ(openInOther(Answer::Yes), 1);
    EXPECT_FALSE(other.s.mstForReading);
    saveInOther();
    EXPECT_TRUE(test::fileBytes(masterPath) != before) << other.fake.lastMessage();

    // This program opening its own master again is asked while the other has it open, and not
    // once the other has closed it.
    fake.answers = {Answer::Yes};
    fake.messages.clear();
    openMaster();
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages[0].buttons, platform::Buttons::YesNoCancel);
    other.s.masterClaim.release();
    fake.messages.clear();
    openMaster();
    for (const auto& m : fake.messages) EXPECT_NE(m.buttons, platform::Buttons::YesNoCancel);
    EXPECT_FALSE(s.mstForReading);
}

TEST_F(OpenElsewhere, ACopySavedUnderAnotherNameIsOpenForWriting) {
    EXPECT_EQ(openInOther(Answer::No), 1);
    const std::string copy = dir.file("copy.mst");
    other.fake.saveAnswers.push_back(copy);
    other.up().mnuFile1(2).click();
    ASSERT_EQ(other.s.mstPath, copy) << other.fake.lastMessage();
    EXPECT_FALSE(other.s.mstForReading);
    const std::string before = test::fileBytes(copy);
    saveInOther();
    EXPECT_TRUE(test::fileBytes(copy) != before) << other.fake.lastMessage();
    // The copy is claimed by the program that wrote it.
    fake.answers = {Answer::Cancel};
    fake.messages.clear();
    fake.openAnswers.push_back(copy);
    up().cmdOpen.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].text.find("copy.mst is open in another program"), std::string::npos);
    EXPECT_EQ(s.mstPath, masterPath);
}

}  // namespace
}  // namespace zelkor
