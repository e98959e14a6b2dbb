// A master file open in two program windows, or changed by hand or by another program while it is
// open: no save writes over what another writer put on disk, and each refusal says so once.

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SequenceFixture.h"
#include "drift/DriftSave.h"
#include "files/TextFile.h"
#include "settings/frm1_Settings.h"

namespace zelkor {
namespace {

const char* const refusedMark = "after this window last read or wrote it";

std::size_t refusals(const test::FakePlatform& fake) {
    std::size_t n = 0;
    for (const auto& m : fake.messages)
        if (m.text.find(refusedMark) != std::string::npos) ++n;
    return n;
}

// Sets the file's modification time to a whole second, as drives that keep coarse times do.
void setWholeSecondTime(const std::string& path, long seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Opens the master file in window w as a user does who is told another window has it open too and
// works on it all the same; that question is no message of the saves the tests look at.
void openAllTheSame(test::SequenceFixture& w) {
    const std::size_t before = w.fake.messages.size();
    w.fake.answers.push_front(platform::Answer::Yes);
    w.openMaster();
    const bool asked =
        w.fake.messages.size() > before &&
        w.fake.messages[before].text.find("is open in another program too") != std::string::npos;
    if (!asked) {
        w.fake.answers.pop_front();
        return;
    }
    w.fake.messages.erase(w.fake.messages.begin() + static_cast<long>(before));
}

// Window one and window two (two stores, two programs) on one master file of standards and
// samples; window one has its first standard on screen, reduced.
struct TwoWindows {
    test::SequenceFixture one, two;

    explicit TwoWindows(long wholeSecond = 0) {
        one.loadSettings();
        two.loadSettings();
        one.writeSequence({"STD", "", "STD", "", "STD"});
        if (wholeSecond != 0) setWholeSecondTime(one.masterPath, wholeSecond);
        two.masterPath = one.masterPath;
        one.openMaster();
        one.selectAndReduce();
        one.fake.messages.clear();
    }
    const std::string& path() const { return one.masterPath; }

    // Window two opens the master file and saves its first standard (with a selection of its own,
    // so that the row differs from any window one saves).
    void otherWindowSavesARow() {
        openAllTheSame(two);
        two.selectAndReduce(2, 9, 16, 36);
        two.up().cmdTarolEs(1).click();
        ASSERT_TRUE(two.fake.messages.empty()) << two.fake.lastMessage();
    }
};

struct OutsideChange {
    const char* what;
    std::function<void(TwoWindows&)> make;
    const char* said;  // what the refusal says became of the file
};

struct WritePath {
    const char* what;
    std::function<void(test::SequenceFixture&)> write;
};

const std::vector<WritePath>& writePaths() {
    static const std::vector<WritePath> paths = {
        {"Save and open next", [](test::SequenceFixture& w) { w.up().cmdTarolEs(1).click(); }},
        {"Save and open previous", [](test::SequenceFixture& w) { w.up().cmdTarolEs(0).click(); }},
        {"Useless data, reject it and next",
         [](test::SequenceFixture& w) { w.up().cmdUseless.click(); }},
        {"Save in a new line",
         [](test::SequenceFixture& w) {
             w.up().cmdTarolEs(2).click();
             w.up().cmdOK.click();
         }},
        {"Process all standards",
         [](test::SequenceFixture& w) {
             w.fake.answers.push_back(platform::Answer::Yes);
             w.up().cmdProcStd.click();
         }},
    };
    return paths;
}

TEST(MasterOnDisk, EveryPathLeavesAFileAnotherWriterChangedAsItWas) {
    const std::vector<OutsideChange> changes = {
        {"another window's row save", [](TwoWindows& w) { w.otherWindowSavesARow(); },
         "was changed"},
        {"a hand edit",
         [](TwoWindows& w) {
             std::string bytes = test::fileBytes(w.path());
             const std::size_t at = bytes.find("\tSTD\t91500\t\t");
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at, 12, "\tSTD\t91500\tchecked\t");
             w.one.dir.write("seq.mst", bytes);
         },
         "was changed"},
        {"another master file's bytes",
         [](TwoWindows& w) {
             test::SequenceFixture other;
             other.loadSettings();
             other.writeSequence({"STD", "", ""});
             std::filesystem::rename(other.masterPath, w.path());
         },
         "was replaced by another file"},
        {"a removal", [](TwoWindows& w) { std::filesystem::remove(w.path()); },
         "was removed or renamed"},
    };
    auto check = [](const OutsideChange& change, const WritePath& path) {
        SCOPED_TRACE(std::string(change.what) + ", then " + path.what);
        TwoWindows w;
        change.make(w);
        const bool gone = !std::filesystem::exists(w.path());
        const std::string left = test::fileBytes(w.path());
        path.write(w.one);
        EXPECT_EQ(std::filesystem::exists(w.path()), !gone);
        EXPECT_EQ(test::fileBytes(w.path()), left);
        EXPECT_EQ(refusals(w.one.fake), 1u);
        std::string said;
        for (const auto& m : w.one.fake.messages)
            if (m.text.find(refusedMark) != std::string::npos) said = m.text;
        EXPECT_NE(said.find("The master file was not saved: the master file " + w.path() + " " +
                            change.said),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(gone ? "\"Save master file as\" (under its own name too"
                                 : "open it again (\"Open master file\")"),
                  std::string::npos)
            << said;
        EXPECT_TRUE(w.one.s.mstMatrix(mst::procDate, 1).isBlank()) << "the row is taken back";
    };
    // Every path after another window's save; every outside change under a plain save.
    for (const WritePath& path : writePaths()) check(changes[0], path);
    for (std::size_t k = 1; k < changes.size(); ++k) check(changes[k], writePaths()[0]);
}

// Nothing changed on disk: each path saves as ever, without a word of the check.
TEST(MasterOnDisk, WithNoOutsideChangeEveryPathSaves) {
    for (const WritePath& path : writePaths()) {
        SCOPED_TRACE(path.what);
        TwoWindows w;
        const std::string before = test::fileBytes(w.path());
        path.write(w.one);
        EXPECT_EQ(refusals(w.one.fake), 0u);
        EXPECT_NE(test::fileBytes(w.path()), before);
        // The save that follows finds the file as the first one left it.
        w.one.selectAndReduce();
        w.one.up().cmdTarolEs(1).click();
        EXPECT_EQ(refusals(w.one.fake), 0u) << w.one.fake.lastMessage();
    }
}

// A file is changed when its bytes are: a master only touched, or its very bytes written again or
// put back in its place, saves on every path; an edit of the same size whose modification time
// was set back is still told.
TEST(MasterOnDisk, OnlyOtherBytesRefuseASave) {
    struct Case {
        const char* what;
        std::function<void(TwoWindows&)> make;
        bool refused;
    };
    auto sameBytesInPlace = [](TwoWindows& w) {
        const std::string bytes = test::fileBytes(w.path());
        std::ofstream(w.path(), std::ios::binary | std::ios::trunc) << bytes;
    };
    const std::vector<Case> cases = {
        {"touched",
         [](TwoWindows& w) { ASSERT_EQ(::utimensat(AT_FDCWD, w.path().c_str(), nullptr, 0), 0); },
         false},
        {"its bytes written again in place", sameBytesInPlace, false},
        {"a copy of its bytes put in its place by a rename",
         [](TwoWindows& w) {
             const std::string backup = w.one.dir.file("seq.mst.bak");
             std::filesystem::copy_file(w.path(), backup);
             std::filesystem::rename(backup, w.path());
         },
         false},
        {"the same record saved again by another window",
         [](TwoWindows& w) {
             openAllTheSame(w.two);
             ASSERT_TRUE(files::Save_Master(w.two.s, w.two.fake, w.two.masterPath));
             openAllTheSame(w.one);
             w.one.selectAndReduce();
             const std::string before = test::fileBytes(w.path());
             ASSERT_TRUE(files::Save_Master(w.two.s, w.two.fake, w.two.masterPath));
             ASSERT_EQ(test::fileBytes(w.path()), before);
         },
         false},
        {"an edit of the same size with its modification time set back",
         [](TwoWindows& w) {
             struct stat st {};
             ASSERT_EQ(::stat(w.path().c_str(), &st), 0);
             std::string bytes = test::fileBytes(w.path());
             const std::size_t at = bytes.find("\tSTD\t91500\t");
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at, 11, "\tSTD\t91501\t");
             // A hand edit comes a while after the window read the file (the file system's
             // clock ticks in milliseconds).
             std::this_thread::sleep_for(std::chrono::milliseconds(50));
             std::ofstream(w.path(), std::ios::binary | std::ios::trunc) << bytes;
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, w.path().c_str(), times, 0), 0);
         },
         true},
    };
    auto check = [](const Case& c, const WritePath& path) {
        SCOPED_TRACE(std::string(c.what) + ", then " + path.what);
        TwoWindows w;
        c.make(w);
        const std::string left = test::fileBytes(w.path());
        path.write(w.one);
        EXPECT_EQ(refusals(w.one.fake), c.refused ? 1u : 0u) << w.one.fake.lastMessage();
        EXPECT_EQ(test::fileBytes(w.path()) == left, c.refused);
        if (c.refused) EXPECT_TRUE(w.one.s.mstMatrix(mst::procDate, 1).isBlank());
    };
    // Touched, then every path; the others under a plain save.
    for (const WritePath& path : writePaths()) check(cases[0], path);
    for (std::size_t k = 1; k < cases.size(); ++k) check(cases[k], writePaths()[0]);
}

// A bulk run stopped by the master file's write names the write, not the selection.
TEST(MasterOnDisk, ABulkRunStoppedByTheWriteSaysSo) {
    TwoWindows w;
    w.otherWindowSavesARow();
    w.one.fake.answers.push_back(platform::Answer::Yes);
    w.one.up().cmdProcStd.click();
    EXPECT_EQ(w.one.fake.lastMessage(),
              "The processing stopped at row 1 (Run11.csv): the master file could not be "
              "written, as the message before this one said; its analysis was complete, but it "
              "was not saved.\r\rNothing was saved. Once the master file can be written again "
              "(see that message), run the processing again from this row.");
}

// Where the file system keeps whole seconds, a change of the same size within the second the
// window read the file in leaves size and time alike: the bytes tell it.
TEST(MasterOnDisk, AnEditOfTheSameSizeAndSecondIsToldByTheBytes) {
    const long second = 1700000000;
    TwoWindows w(second);
    std::string bytes = test::fileBytes(w.path());
    const std::size_t at = bytes.find("\tSTD\t91500\t");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 11, "\tSTD\t91501\t");
    w.one.dir.write("seq.mst", bytes);
    setWholeSecondTime(w.path(), second);
    w.one.up().cmdTarolEs(1).click();
    EXPECT_EQ(test::fileBytes(w.path()), bytes);
    EXPECT_EQ(refusals(w.one.fake), 1u);

    // Untouched, the same file saves.
    TwoWindows fresh(second);
    fresh.one.up().cmdTarolEs(1).click();
    EXPECT_EQ(refusals(fresh.one.fake), 0u) << fresh.one.fake.lastMessage();
    EXPECT_FALSE(fresh.one.s.mstMatrix(mst::procDate, 1).isBlank());
}

// The refusal names the rows this window saved since it read the file, whose figures opening it
// again gives up; opening it again takes what is on disk, and the saves go on.
TEST(MasterOnDisk, TheRefusalNamesTheRowsSavedHereAndOpeningAgainGoesOn) {
    TwoWindows w;
    w.one.up().cmdTarolEs(1).click();  // row 1, then row 3 is on screen
    w.one.up().cmdTarolEs(1).click();  // row 3
    ASSERT_EQ(refusals(w.one.fake), 0u) << w.one.fake.lastMessage();
    w.otherWindowSavesARow();
    w.one.up().cmdTarolEs(1).click();
    ASSERT_EQ(refusals(w.one.fake), 1u);
    EXPECT_NE(w.one.fake.lastMessage().find(
                  "the rows saved in this window since it was read:\r   row 1: Run11.csv\r   row "
                  "3: Run13.csv\r"),
              std::string::npos)
        << w.one.fake.lastMessage();

    w.one.fake.messages.clear();
    openAllTheSame(w.one);
    w.one.selectAndReduce();
    w.one.up().cmdTarolEs(1).click();
    EXPECT_EQ(refusals(w.one.fake), 0u) << w.one.fake.lastMessage();
}

// Window two saves the drift correction; window one's saves and its own correction leave the
// file and the log beside it as window two wrote them.
TEST(MasterOnDisk, TheOtherWindowsCorrectionAndItsLogStay) {
    TwoWindows w;
    openAllTheSame(w.two);
    for (int r = 1; r <= w.two.s.nFiles; ++r)
        for (int c = mst::ff68; c <= mst::ff76Err; ++c) w.two.s.mstMatrix(c, r) = 1.0;
    w.two.s.mstPhase = 3;
    ASSERT_TRUE(files::Save_Master(w.two.s, w.two.fake, w.two.masterPath));
    const std::string log = files::logPathFor(w.path());
    ASSERT_TRUE(files::writeFileAtomic(log, "the log of window two\r\n"));
    const std::string master = test::fileBytes(w.path());

    w.one.up().cmdTarolEs(1).click();
    EXPECT_EQ(refusals(w.one.fake), 1u);
    // Window one's own correction: the log beside the master file is not its own either.
    w.one.fake.messages.clear();
    EXPECT_EQ(drift::saveCorrection(w.one.s, w.one.fake, "basis"),
              drift::SaveOutcome::masterFailed);
    EXPECT_EQ(refusals(w.one.fake), 1u);
    EXPECT_NE(w.one.fake.lastMessage().find("the log file of the drift correction " + log +
                                            " was written by another"),
              std::string::npos)
        << w.one.fake.lastMessage();
    EXPECT_EQ(test::fileBytes(w.path()), master);
    EXPECT_EQ(test::fileBytes(log), "the log of window two\r\n");
}

// "Save master file as" onto the open file never wrote over it; onto a free name it writes the
// copy, and saves go on into the copy.
TEST(MasterOnDisk, SaveAsGoesOnIntoTheCopy) {
    TwoWindows w;
    w.otherWindowSavesARow();
    const std::string left = test::fileBytes(w.path());
    w.one.fake.saveAnswers.push_back(w.path());
    w.one.up().mnuFile1(2).click();
    EXPECT_EQ(test::fileBytes(w.path()), left);

    const std::string copy = w.one.dir.file("copy.mst");
    w.one.fake.saveAnswers.push_back(copy);
    w.one.up().mnuFile1(2).click();
    ASSERT_EQ(w.one.s.mstPath, copy);
    w.one.fake.messages.clear();
    w.one.up().cmdTarolEs(1).click();
    EXPECT_EQ(refusals(w.one.fake), 0u) << w.one.fake.lastMessage();
    EXPECT_EQ(test::fileBytes(w.path()), left);
    EXPECT_NE(test::fileBytes(copy).find("Run11.csv"), std::string::npos);
}

}  // namespace
}  // namespace zelkor
