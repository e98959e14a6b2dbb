// A master file written by an earlier version, which gave the 207Pb/206Pb age errors at one sigma
// under a unit stating two, is continued: the column holds one kind of figure again, and says so.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "SequenceFixture.h"
#include "core/MasterClaim.h"
#include "core/Numerics.h"
#include "drift/frm_Regress.h"
#include "runtime/VbText.h"
#include "support/UserPress.h"

namespace zelkor {

using files::Load_Master;

namespace {

// The sequence's raw file n with a 207Pb signal that gives a 207Pb/206Pb age near 1 Ga.
std::string rawFileOf(const test::SequenceFixture& f, int n) {
    std::string out;
    for (const std::string& line : vb::splitLines(f.rawFile(n))) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1)
            cells.push_back(line.substr(start, comma - start));
        cells.push_back(line.substr(start));
        double v = 0;
        if (cells.size() == 8 && vb::parseNumber(cells[5], v)) cells[5] = std::to_string(v * 1.65);
        for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i];
        out += "\r\n";
    }
    return out;
}

struct OlderMaster : test::SequenceFixture, ::testing::Test {
    void SetUp() override { loadSettings(); }

    // The master of one-sigma age errors with its 206Pb/238U errors as an earlier version gave a
    // Tzero band (the interval's title over half-widths, after the correction), beside its data
    // files; returns its bytes.
    std::string writeIntervalMaster() {
        masterPath = dir.file("older.mst");
        std::string bytes =
            test::fileBytes(std::string(ZELKOR_TEST_DATA) + "/master/age76_one_sigma.mst");
        const std::string title = "erMR 6/8 1rse [%] calc. by parallel intercept";
        const std::size_t at = bytes.find(title);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) bytes.replace(at, title.size(), "erMR 6/8 (95% C.I.)");
        dir.write("older.mst", bytes);
        for (int n = 1; n <= 5; ++n) dir.write(fileNameOf(n), rawFileOf(*this, n));
        return bytes;
    }
};

TEST_F(OlderMaster, OneSigmaAgeErrorsAreNamedAndStoredAtTheStatedLevel) {
    masterPath = dir.file("older.mst");
    std::filesystem::copy_file(std::string(ZELKOR_TEST_DATA) + "/master/age76_one_sigma.mst",
                               masterPath);
    for (int n = 1; n <= 5; ++n) dir.write(fileNameOf(n), rawFileOf(*this, n));
    const std::string written = test::fileBytes(masterPath);

    openMaster();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string& named = fake.lastMessage();
    for (const char* row : {"row 2: Run12.csv", "row 4: Run14.csv", "row 5: Run15.csv"})
        EXPECT_NE(named.find(row), std::string::npos) << named;
    EXPECT_EQ(named.find("Run11"), std::string::npos);
    EXPECT_NE(named.find("next time the master file is written"), std::string::npos);
    EXPECT_EQ(test::fileBytes(masterPath), written);
    const std::pair<int, const char*> leveled[] = {{2, "43"}, {4, "44"}, {5, "44.6"}};
    for (const auto& [r, err] : leveled) {
        EXPECT_EQ(cell(mst::ageFcr76Err, r), err) << r;
        EXPECT_EQ(cell(mst::ageCcr76Err, r), err) << r;
    }

    // One row saved again: it is given at two sigma like the others.
    ASSERT_EQ(s.mstPhase, 3);
    const int row = s.curRow;
    ASSERT_TRUE(row == 2 || row == 4 || row == 5) << row;
    selectAndReduce();
    const double fresh = vb::Val(cell(mst::ageFcr76Err, row));
    up().cmdTarolEs(1).click();
    ASSERT_NE(s.curRow, row) << fake.lastMessage();

    Store back;
    fake.messages.clear();
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    for (int r : {2, 4, 5}) {
        const double age = back.mstMatrix(mst::ageFcr76, r).toDouble();
        const double sigma =
            age76OneSigma(s, s, age * 1e6, back.mstMatrix(mst::fcr76, r).toDouble(),
                          back.mstMatrix(mst::fcr76Err, r).toDouble()) /
            1e6;
        EXPECT_NEAR(back.mstMatrix(mst::ageFcr76Err, r).toDouble() / sigma, 2.0, 0.1) << r;
    }
    EXPECT_NEAR(back.mstMatrix(mst::ageFcr76Err, row).toDouble(), fresh, 0.2);

    // A file at one level is read and written again byte for byte.
    const std::string copy = dir.file("copy.mst");
    back.progVersion = s.progVersion;
    ASSERT_TRUE(files::Save_Master(back, fake, copy));
    EXPECT_TRUE(test::fileBytes(copy) == test::fileBytes(masterPath));
}

// The same master with its 206Pb/238U errors as an earlier version gave a Tzero band (the
// interval's title over half-widths, after the correction): it opens for reading only, so the
// leveled errors are shown at the stated level but never promised a write.
TEST_F(OlderMaster, OneSigmaAgeErrorsOfAMasterOpenForReadingOnlyAreNotPromisedAWrite) {
    const std::string bytes = writeIntervalMaster();

    openMaster();
    ASSERT_EQ(fake.messages.size(), 2u) << fake.lastMessage();
    const std::string& leveled = fake.messages[0].text;
    EXPECT_NE(leveled.find("row 2: Run12.csv"), std::string::npos) << leveled;
    EXPECT_EQ(leveled.find("next time the master file is written"), std::string::npos) << leveled;
    EXPECT_NE(leveled.find("open for reading only"), std::string::npos) << leveled;
    EXPECT_NE(fake.messages[1].text.find("open for reading and export"), std::string::npos)
        << fake.messages[1].text;
    EXPECT_TRUE(test::fileBytes(masterPath) == bytes);
}

// That master read only without its log, opened and walked through as a user does (the rows
// stepped through, the read-only mark pressed, the correction plot shown, its details and
// closed): nothing is written beside it, no log rebuilt of what the record cannot tell; the lock
// that tells other programs it is open is all that comes and goes.
TEST_F(OlderMaster, AMasterOpenForReadingOnlyGetsNothingWrittenBesideIt) {
    writeIntervalMaster();
    const std::string lock =
        std::filesystem::path(MasterClaim::lockPathFor(masterPath)).filename().string();
    auto besideMaster = [&] {
        auto files = test::folderFiles(dir.path());
        files.erase(lock);
        return files;
    };
    const auto before = besideMaster();

    openMaster();
    ASSERT_EQ(s.mstPhase, 3);
    ASSERT_TRUE(up().lblReadOnly.Visible);
    EXPECT_TRUE(besideMaster() == before);
    for (int n = 0; n < 2; ++n) PRESS(up().cmdOpenNext);
    PRESS(up().lblReadOnly);
    PRESS(up().cmdPlot);
    auto* drift = prog.loadedForm<drift::frm_Regress>();
    ASSERT_NE(drift, nullptr);
    PRESS(drift->cmdShowDetails);
    PRESS(drift->cmdClose);
    EXPECT_FALSE(std::filesystem::exists(dir.file("older.log")));
    EXPECT_TRUE(besideMaster() == before);
}

}  // namespace
}  // namespace zelkor
