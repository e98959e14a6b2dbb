/*
 * Loads the start-path file and three statistical tables from the program directory
 * (prog.appPath). The table loaders share loadTable, which opens the file, skips its header lines
 * and runs a per-table lambda that reads each row's label, then its values in a fixed order. Every
 * loader catches RunTimeError, shows an exclamation message box and returns false rather than
 * passing the error on.
 */
#include "files/StatTables.h"

#include <functional>

#include "files/ItemReader.h"
#include "files/TextFile.h"
#include "runtime/RunTimeError.h"

namespace zelkor::files {

namespace {

using platform::Icon;

std::string tableMessage(const std::string& file) {
    return "Error occurred while trying to load file: '" + file + "'\r\r" +
           "This statistical table must be in the directory where the EXE file is placed.";
}

// Reads one table: skips the header lines, then hands the reader to `records`, which stores the
// items cell by cell. Any failure on the way shows the message; cells already stored stay.
bool loadTable(const ProgramArea& prog, platform::Platform& platform, const std::string& file,
               int headerLines, const std::string& title,
               const std::function<void(ItemReader&)>& records) {
    try {
        ItemReader in = ItemReader::fromFile(joinPath(prog.appPath, file));
        // Header lines are counted per table: 4 for the Student file, 1 for Grubbs, 2 for median.
        for (int i = 0; i < headerLines; ++i) in.skipLine();
        records(in);
        return true;
    } catch (const RunTimeError&) {
        platform.msgBox(tableMessage(file), title, Icon::Exclamation);
        return false;
    }
}

}  // namespace

// Keeps only the first item of the file, as text, as the defaults directory. It writes prog, so it
// takes it non-const and builds its own message.
bool Load_Start_Path(ProgramArea& prog, platform::Platform& platform) {
    try {
        ItemReader in = ItemReader::fromFile(joinPath(prog.appPath, startPathFileName));
        prog.defaultsDir = in.readItem().toText();
        return true;
    } catch (const RunTimeError&) {
        platform.msgBox(std::string("Error occurred while trying to load file: '") +
                            startPathFileName + "' \r\r" +
                            "This file contains the path to the necessary start kit and must be in "
                            "the work directory of the EXE program.\r\r",
                        prog.programTitle, Icon::Exclamation);
        return false;
    }
}

bool Load_Student(const ProgramArea& prog, StatTablesArea& tables, platform::Platform& platform) {
    // Cells are stored as studentT(c, d), seven columns for each of 101 rows, read in sequence, so
    // one missing item shifts every later cell. The message box title is the fixed "SEQFIT".
    return loadTable(prog, platform, "student.dat", 4, "SEQFIT", [&](ItemReader& in) {
        for (int d = 1; d <= 101; ++d) {
            in.readItem();  // the row's label
            for (int c = 1; c <= 7; ++c) tables.studentT(c, d) = in.readItem().toDouble();
        }
    });
}

bool Load_Grubbs(const ProgramArea& prog, StatTablesArea& tables, platform::Platform& platform) {
    return loadTable(prog, platform, "grubbs.dat", 1, prog.programTitle, [&](ItemReader& in) {
        // Rows run from n = 3 to 100, 98 in all, each giving five critical values under the same
        // n.
        for (int n = 3; n <= 100; ++n) {
            in.readItem();  // the row's label
            tables.grubbsCrit1(n) = in.readItem().toDouble();
            tables.grubbsCrit2(n) = in.readItem().toDouble();
            tables.grubbsCrit3(n) = in.readItem().toDouble();
            tables.grubbsCrit4(n) = in.readItem().toDouble();
            tables.grubbsCrit5(n) = in.readItem().toDouble();
        }
    });
}

bool Load_Median(const ProgramArea& prog, StatTablesArea& tables, platform::Platform& platform) {
    return loadTable(prog, platform, "median.dat", 2, prog.programTitle, [&](ItemReader& in) {
        // One thousand rows, each a label, then medianRank(n) and medianZ(n).
        for (int n = 1; n <= 1000; ++n) {
            in.readItem();  // the row's label
            tables.medianRank(n) = in.readItem().toDouble();
            tables.medianZ(n) = in.readItem().toDouble();
        }
    });
}

}  // namespace zelkor::files
