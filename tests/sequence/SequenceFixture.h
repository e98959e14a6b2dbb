#pragma once

// A measurement sequence on disk: generated raw files (".csv", 40 slices, blank up to slice 10)
// beside a master file that lists them, with the delivered settings loaded, as a user finds it
// before opening the master file.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/MasterColumns.h"
#include "core/Program.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/MasterFile.h"
#include "files/StandardsFile.h"
#include "support/DeliveredSettings.h"
#include "support/FakePlatform.h"
#include "support/ReductionFixture.h"
#include "support/TempDir.h"
#include "timeselect/StartUp.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::test {

struct SequenceFixture {
    Store s;
    FakePlatform fake;
    Program prog{s, fake};
    TempDir dir;
    std::string masterPath;

    timeselect::frm2_UP& up() { return prog.form<timeselect::frm2_UP>(); }

    void loadSettings() {
        timeselect::Set_Start_Values(s, ZELKOR_PROGRAM_DIR);
        loadDeliveredSettings(s, fake);
        s.progVersion = "2.07";
        s.seqDataDir = dir.path() + "/";
        // The delivered table of reference materials, cut to its first entry, 91500, the standard
        // the sequences name (the defaults window would warn of others that lack a ratio).
        s.defaultsDir = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults";
        ASSERT_TRUE(files::Load_Standards(s, s, fake)) << fake.lastMessage();
        ASSERT_EQ(s.stdName(1), "91500");
        s.nStd = 1;
    }

    // Raw file of analysis `n`: each file has its own lead-to-uranium level, so the rows of the
    // master file can be told apart, and a small regular ripple, so the statistics have spread.
    // The ablation begins at slice `signalFrom`.
    std::string rawFile(int n, int signalFrom = 11) const {
        const char* heads[] = {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Pb204"};
        const double signal[] = {100000, 725, 30000, 1500, 250, 5000 + 250.0 * n, 20};
        std::string f = "generated\r\nTime";
        for (const char* h : heads) f += std::string(",") + h;
        f += "\r\n";
        for (int i = 1; i <= 40; ++i) {
            f += std::to_string(0.25 * i);
            for (int j = 0; j < 7; ++j) {
                const double ripple = 1 + 0.02 * std::sin(1.7 * i + j + n);
                const double counts = 10 + (i >= signalFrom ? signal[j] * ripple : 0);
                f += "," + std::to_string(counts);
            }
            f += "\r\n";
        }
        return f;
    }

    static std::string fileNameOf(int n) { return "Run" + std::to_string(10 + n) + ".csv"; }

    // The master file of a sequence whose row types are `types` ("STD", "St_2", "" ...), written
    // from the store as the file list writes a new one (header settings included), the raw files
    // beside it.
    void writeSequence(const std::vector<std::string>& types) {
        Store& record = s;
        record.nFixCols = 103;
        record.nAnalytes = 7;
        record.nFiles = static_cast<int>(types.size());
        record.nStdFiles = record.nStdDone = record.nFilesDone = record.nMultiProc = 0;
        for (int c = 0; c <= 400; ++c)
            for (int r = 0; r <= record.nFiles + 3; ++r) record.mstMatrix(c, r) = Value();
        for (int c = 0; c <= mst::recordEnd(record); ++c)
            record.mstMatrix(c, 0) = mst::columnTitle(record, c);
        for (int r = 1; r <= record.nFiles; ++r) {
            const std::string& type = types[static_cast<std::size_t>(r - 1)];
            dir.write(fileNameOf(r), rawFile(r));
            record.mstMatrix(mst::fileName, r) = fileNameOf(r);
            record.mstMatrix(mst::fileNo, r) = r;
            record.mstMatrix(mst::rowType, r) = type;
            if (type == "STD") {
                record.mstMatrix(mst::rowStdName, r) = "91500";
                ++record.nStdFiles;
            }
        }
        record.fileListMode = 1;
        masterPath = dir.file("seq.mst");
        ASSERT_TRUE(files::Save_Master(record, fake, masterPath)) << fake.lastMessage();
    }

    // "Open master file" on the time-selection window, the dialog answered with the master file.
    void openMaster() {
        up().Show();
        fake.openAnswers.push_back(masterPath);
        up().cmdOpen.click();
    }

    // Blank 2 to 9 and signal 15 to 38 (or the intervals given), as marked with the mouse, and
    // the reduction.
    void selectAndReduce(int blk0 = 2, int blk1 = 9, int sig0 = 15, int sig1 = 38) {
        selectIntervals(s, blk0, blk1, sig0, sig1);
        up().A__ACTION_director();
    }

    std::string cell(int c, int r) const { return s.mstMatrix(c, r).toText(); }

    // A default file of the settings in force with the changes given.
    std::string defaultFileWith(const std::string& name,
                                const std::function<void(SettingsArea&)>& change) {
        const SettingsArea kept = s;
        change(s);
        const std::string path = dir.file(name);
        EXPECT_TRUE(files::Save_Defaults(s, s, fake, path));
        static_cast<SettingsArea&>(s) = kept;
        return path;
    }
};

}  // namespace zelkor::test
