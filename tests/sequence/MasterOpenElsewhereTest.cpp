// A master file open in two programs: the second opening is told and chooses to work on it, to
// read it only, or not to open it; the claim that tells it dies with the program that holds it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "SequenceFixture.h"
#include "core/MasterClaim.h"
#include "drift/DriftSave.h"
#include "drift/frm_Regress.h"
#include "filelist/frm_FileList.h"
#include "files/TextFile.h"
#include "import/frm_Missing_UPb.h"
#include "settings/frm1_Settings.h"
#include "support/UserPress.h"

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

        // A save puts a new file in the place of the master: the claim stays in force.
        ASSERT_TRUE(files::writeFileAtomic(path, "record saved\r\n"));
        EXPECT_TRUE(first.holds(path));
        EXPECT_EQ(MasterClaim(path).state(), State::heldElsewhere);
    }
    EXPECT_EQ(MasterClaim(path).state(), State::held);
    EXPECT_EQ(MasterClaim(dir.file("none.mst")).state(), State::unknown);
    // The last to let go leaves nothing beside the master file.
    EXPECT_FALSE(files::fileExists(MasterClaim::lockPathFor(path)));
}

// Three programs, the first in a process of its own: the second works on the master file all the
// same, saves (a new file in its place) and closes; the third is still told, as the first has it
// open.
TEST(MasterClaimTest, AnotherProgramsSaveAndCloseLeaveTheFirstsClaim) {
    test::TempDir dir;
    const std::string path = dir.write("seq.mst", "record\r\n");
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MasterClaim claim(path);
        const char held = claim.state() == State::held ? 'y' : 'n';
        char go = 0;
        if (write(ready[1], &held, 1) != 1 || read(done[0], &go, 1) != 1) _exit(2);
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    {
        MasterClaim second(path);
        EXPECT_EQ(second.state(), State::heldElsewhere);
        ASSERT_TRUE(files::writeFileAtomic(path, "record saved by the second\r\n"));
    }
    EXPECT_EQ(MasterClaim(path).state(), State::heldElsewhere);
    ASSERT_EQ(write(done[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(MasterClaim(path).state(), State::held);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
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
    {
        MasterClaim next(path);
        EXPECT_EQ(next.state(), State::held);
        EXPECT_EQ(MasterClaim(path).state(), State::heldElsewhere);
    }
    EXPECT_FALSE(files::fileExists(MasterClaim::lockPathFor(path)));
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

    // No: for reading only. The save is grey; pressed all the same, it and the correction write
    // nothing.
    EXPECT_EQ(openInOther(Answer::No), 1);
    ASSERT_EQ(other.s.mstPath, masterPath);
    EXPECT_TRUE(other.s.mstForReading);
    const std::string before = test::fileBytes(masterPath);
    saveInOther();
    EXPECT_FALSE(other.up().cmdTarolEs(1).Enabled);
    EXPECT_TRUE(other.fake.messages.empty()) << other.fake.lastMessage();
    other.up().cmdTarolEs_Click(1);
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

// The other program works on the master all the same, saves a row and closes: a third opening is
// told, as this program still has the master open.
TEST_F(OpenElsewhere, AThirdOpeningIsToldAfterTheOtherSavedAndClosed) {
    EXPECT_EQ(openInOther(Answer::Yes), 1);
    const std::string before = test::fileBytes(masterPath);
    saveInOther();
    ASSERT_TRUE(test::fileBytes(masterPath) != before) << other.fake.lastMessage();
    other.s.masterClaim.release();

    test::SequenceFixture third;
    third.loadSettings();
    third.masterPath = masterPath;
    third.fake.answers = {Answer::Cancel};
    third.openMaster();
    ASSERT_FALSE(third.fake.messages.empty());
    EXPECT_NE(third.fake.messages[0].text.find("seq.mst is open in another program"),
              std::string::npos)
        << third.fake.messages[0].text;
    EXPECT_TRUE(third.s.mstPath.empty());
}

// Opened with "No", for reading only: the time-selection window marks it as for an older master
// and greys what would write, on every row it opens and after a table pasted on the start window;
// the drift window's Save stays grey with the reason on its status line; a bulk run pressed all
// the same says why at once instead of asking to overwrite the master file.
TEST_F(OpenElsewhere, OpenedForReadingShowsItAndGreysWhatWouldWrite) {
    // This program processes every standard: the correction is due.
    for (int n = 0; n < 2; ++n) {
        selectAndReduce();
        up().cmdTarolEs(1).click();
    }
    ASSERT_EQ(s.nStdDone, 3) << fake.lastMessage();
    EXPECT_EQ(openInOther(Answer::No), 1);
    ASSERT_TRUE(other.s.mstForReading);
    const std::string before = test::fileBytes(masterPath);
    auto& w = other.up();
    const std::vector<forms::Control*> writing = {&w.cmdTarolEs(0), &w.cmdTarolEs(1),
                                                  &w.cmdTarolEs(2), &w.cmdUseless,
                                                  &w.cmdProcStd,    &w.cmdProcSamp};
    auto expectReadOnly = [&] {
        EXPECT_TRUE(test::seen(w.lblReadOnly));
        EXPECT_EQ(w.lblReadOnly.Caption(), "Read only: opened for reading only");
        EXPECT_FALSE(test::seen(w.lblMiKeszul));
        for (forms::Control* c : writing) EXPECT_FALSE(test::pressable(*c)) << c->name();
    };
    other.selectAndReduce();
    expectReadOnly();
    other.fake.messages.clear();
    PRESS(w.lblReadOnly);
    ASSERT_EQ(other.fake.messages.size(), 1u);
    EXPECT_NE(other.fake.lastMessage().find("was opened for reading only"), std::string::npos)
        << other.fake.lastMessage();
    PRESS(w.cmdOpenNext);
    other.selectAndReduce();
    expectReadOnly();

    // A bulk run pressed all the same asks nothing and writes nothing.
    for (bool standards : {true, false}) {
        other.fake.messages.clear();
        if (standards)
            w.cmdProcStd_Click();
        else
            w.cmdProcSamp_Click();
        ASSERT_EQ(other.fake.messages.size(), 1u) << standards;
        EXPECT_EQ(other.fake.messages[0].buttons, platform::Buttons::OK);
        EXPECT_EQ(other.fake.lastMessage().rfind("Nothing is processed: the master file seq.mst "
                                                 "was opened for reading only",
                                                 0),
                  0u)
            << other.fake.lastMessage();
    }

    // The drift window: the fits are shown, its Save stays grey and its status line says why.
    PRESS(w.cmdInterpolation);
    auto* drift = other.prog.loadedForm<drift::frm_Regress>();
    ASSERT_NE(drift, nullptr);
    other.fake.messages.clear();
    for (int k : {0, 1, 3}) {
        PRESS(drift->optIsoPL[k]);
        PRESS(drift->optInt[0]);
        PRESS(drift->cmdInterpolate2);
    }
    EXPECT_TRUE(other.fake.messages.empty()) << other.fake.lastMessage();
    EXPECT_TRUE(test::seen(drift->cmdSave));
    EXPECT_FALSE(drift->cmdSave.Enabled);
    EXPECT_NE(std::string(drift->lblRizsa(4).Caption).find("open for reading only"),
              std::string::npos)
        << std::string(drift->lblRizsa(4).Caption);
    PRESS(drift->cmdClose);

    // Left for the start window (the missing-isotope window of a standard's file lacking 207Pb),
    // a table pasted there and "Next Step": individual processing, the master still loaded and
    // navigable, and read only all the same.
    dir.write(fileNameOf(5), test::withoutAnalyte(rawFile(5), "Pb207"));
    for (int n = 0; n < 5 && other.s.curRow != 5; ++n) PRESS(w.cmdOpenNext);
    auto* missing = other.prog.loadedForm<import::frm_Missing_UPb>();
    ASSERT_TRUE(missing && missing->Visible());
    PRESS(missing->cmdSorry);
    auto& start = other.prog.form<settings::frm1_Settings>();
    other.fake.clipboard = test::clipboardTableOf(rawFile(9));
    PRESS(start.cmdPaste1);
    ASSERT_TRUE(other.s.seqMode.isFalse());
    PRESS(start.cmdOK1);
    ASSERT_EQ(other.s.dataFileName, " pasted from clipboard ");
    expectReadOnly();
    PRESS(w.cmdOpenNext);
    other.selectAndReduce();
    expectReadOnly();
    EXPECT_TRUE(test::fileBytes(masterPath) == before);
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

// The two ways earlier versions of Zelkor claim the master file itself: a record lock of the whole
// file for itself, or a shared flock after asking for the exclusive one to find another holder.
// What such a version says on opening the file alone, and where it finds this program holding it.
struct EarlierForm {
    const char* name;
    const char* flag;  // the helper's option
    const char* alone;
    const char* beside;         // this program has the file open for work
    const char* besideReading;  // this program has it open for reading only
};

const EarlierForm recordForm{"RecordLock", nullptr, "locked", "refused", "locked"};
// That version holds its flock while it only reads too, and is told where another one does: so
// it is told where this program only reads it.
const EarlierForm flockForm{"Flock", "--flock", "alone", "open elsewhere", "open elsewhere"};

// An earlier version of Zelkor that opens the master file, in a process of its own, claiming it
// in the form given. It keeps its claim until this object goes.
class EarlierVersion {
public:
    EarlierVersion(const std::string& path, const EarlierForm& form) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::string program = ZELKOR_PREVIOUS_VERSION_LOCK;
        std::string flag = form.flag ? form.flag : "";
        std::string file = path;
        std::vector<char*> argv = {program.data()};
        if (form.flag) argv.push_back(flag.data());
        argv.push_back(file.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_input = in[1];
        char c = 0;
        while (m_pid > 0 && read(out[0], &c, 1) == 1 && c != '\n') m_said += c;
        close(out[0]);
    }
    ~EarlierVersion() {
        if (m_input >= 0) close(m_input);
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
    }
    EarlierVersion(const EarlierVersion&) = delete;
    EarlierVersion& operator=(const EarlierVersion&) = delete;

    // What it found on opening the file (EarlierForm).
    const std::string& said() const { return m_said; }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    std::string m_said;
};

// This program beside an earlier version on one master file, opened as a user does: "Open a
// master file" on the start window.
struct BesideAnEarlierVersion : test::SequenceFixture,
                                ::testing::TestWithParam<const EarlierForm*> {
    const EarlierForm& form = *GetParam();

    void SetUp() override {
        loadSettings();
        writeSequence({"STD", "", "STD", ""});
    }

    std::string earlierSays() { return EarlierVersion(masterPath, form).said(); }

    // Opens the master, answering a question with `answer`; the questions that named the lock.
    int openFromStart(Answer answer) {
        auto& start = prog.form<settings::frm1_Settings>();
        start.Show();
        fake.answers = {answer};
        fake.messages.clear();
        fake.openAnswers.push_back(masterPath);
        EXPECT_TRUE(test::pressable(start.cmdOpenMaster));
        start.cmdOpenMaster.click();
        int asked = 0;
        for (const auto& m : fake.messages)
            if (m.buttons == platform::Buttons::YesNoCancel &&
                m.text.rfind("The master file seq.mst is locked by another program that has it "
                             "open (an earlier version of Zelkor locks the master file it works "
                             "on)",
                             0) == 0)
                ++asked;
        return asked;
    }
};

INSTANTIATE_TEST_SUITE_P(BothForms, BesideAnEarlierVersion,
                         ::testing::Values(&recordForm, &flockForm),
                         [](const auto& info) { return std::string(info.param->name); });

TEST_P(BesideAnEarlierVersion, OpeningTheMasterItHoldsAsksAndGoesTheWayChosen) {
    {
        EarlierVersion earlier(masterPath, form);
        ASSERT_EQ(earlier.said(), form.alone);

        // Cancel: nothing is opened.
        EXPECT_EQ(openFromStart(Answer::Cancel), 1) << fake.lastMessage();
        EXPECT_TRUE(s.mstPath.empty());

        // No: for reading only, and the file itself is left to the earlier version.
        EXPECT_EQ(openFromStart(Answer::No), 1);
        ASSERT_EQ(s.mstPath, masterPath);
        EXPECT_TRUE(s.mstForReading);
        EXPECT_EQ(up().lblReadOnly.Caption(), "Read only: opened for reading only");
    }
    EXPECT_EQ(earlierSays(), form.besideReading);

    // Yes: worked on all the same. The row saved puts a new file in the master's place, which
    // this program holds: the earlier version, opened again, is refused or told.
    {
        EarlierVersion earlier(masterPath, form);
        ASSERT_EQ(earlier.said(), form.besideReading);
        EXPECT_EQ(openFromStart(Answer::Yes), 1);
        EXPECT_FALSE(s.mstForReading);
        selectAndReduce();
        PRESS(up().cmdTarolEs(1));
        ASSERT_FALSE(s.mstMatrix(mst::mr68, 1).isBlank()) << fake.lastMessage();
    }
    EXPECT_EQ(earlierSays(), form.beside);
}

TEST_P(BesideAnEarlierVersion, AnEarlierVersionIsToldWhileTheMasterIsOpenHere) {
    EXPECT_EQ(openFromStart(Answer::Cancel), 0) << fake.lastMessage();
    ASSERT_EQ(s.mstPath, masterPath);
    ASSERT_FALSE(s.mstForReading);
    EXPECT_EQ(earlierSays(), form.beside);

    // A row saved puts a new file in the master's place: it is held from its first moment.
    selectAndReduce();
    PRESS(up().cmdTarolEs(1));
    ASSERT_FALSE(s.mstMatrix(mst::mr68, 1).isBlank()) << fake.lastMessage();
    EXPECT_EQ(earlierSays(), form.beside);

    // Opened again from the File menu: still held, and no question (the locks this program holds
    // of the file are not taken for another program's).
    fake.messages.clear();
    fake.openAnswers.push_back(masterPath);
    PRESS(up().mnuFile1(0));
    for (const auto& m : fake.messages) EXPECT_NE(m.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(earlierSays(), form.beside);
    // Another row saved: still held.
    selectAndReduce(2, 9, 16, 36);
    PRESS(up().cmdTarolEs(1));
    ASSERT_EQ(fake.messages.size(), 0u) << fake.lastMessage();
    EXPECT_EQ(earlierSays(), form.beside);

    // A folder listed for a new master file closes the record: the earlier version may take it.
    PRESS(up().mnuFile1(1));
    fake.openAnswers.push_back(dir.file(fileNameOf(1)));
    PRESS(prog.form<filelist::frm_FileList>().cmdOpen);
    ASSERT_TRUE(s.mstName.empty());
    EXPECT_EQ(earlierSays(), form.alone);
}

}  // namespace
}  // namespace zelkor
