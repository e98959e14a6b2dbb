#pragma once

// Which data file a master row was computed from and how it was read, and what an opening of the
// master finds of it: files of the same name that are not the rows' files, an import layout or an
// integration of time slices other than the rows'. A row read again otherwise would not agree
// with what it holds, or with the rows beside it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/DataSource.h"
#include "files/OpeningNotes.h"
#include "import/IsotopeRecognition.h"
#include "import/RawDataReaders.h"

namespace zelkor {
struct AnalysisArea;
struct MasterArea;
struct ProgramArea;
struct SettingsArea;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::import {

// How the settings read a file of this name: the layout settings its ending selects ("" when
// no registered layout takes it), their numbers and the integration of time slices.
DataSource readingFor(const SettingsArea& settings, const std::string& name);

// The layout of a reading in words ("names on line 2, data from line 3, ..."), for messages.
std::string layoutText(const DataSource& d);
// Two readings that take a file's lines and columns alike (their integration aside).
bool sameLayout(const DataSource& a, const DataSource& b);

// A hash of what a reader took from a file: the analytes' names, the slices and their times. Two
// files that differ only in bytes no reader takes (line ends, say) read to the same.
std::string figuresHash(const AnalysisTable& table);
// The text that hash is taken of.
std::string packedFigures(const AnalysisTable& table);

// The reader took the file at path, whose bytes are `bytes`, with `layout` and read figures
// packed as `figures` (packedFigures): the analysis in memory notes how it was read and keeps
// what it read, whose hashes the first row saved from it takes.
void noteDataSource(AnalysisArea& analysis, const SettingsArea& settings, RawReader reader,
                    const RawLayout& layout, const std::string& path, std::string bytes,
                    std::string figures);

// The source a row saved from the analysis in memory rests on: its file named by its name, with
// the size and hashes of what was read (taken now, once), and how it was read; nothing when the
// analysis came from no file (a paste).
std::optional<DataSource> analysisSourceForRow(AnalysisArea& analysis);

// What the file at path is to the source `d`: the file recorded (by its bytes, or else by what
// it reads to with the recorded layout), another one, none, or not to be told (nothing recorded
// to compare, or unreadable). A file of another size is read only where figures are recorded.
struct FileAgainstSource {
    enum Kind { Same, SameFigures, Other, Missing, Untold } kind = Untold;
    long long bytes = -1;  // the file's, where it was read
    std::string hash, figures;
};
FileAgainstSource compareWithSource(const std::string& path, const DataSource& d);

// Before the analysis in memory is saved into row r of the open record: the empty text when it
// may be, else why not (the file changed on disk after the analysis was read from it).
std::string changedSinceReadRefusal(AnalysisArea& analysis, const std::string& notDone);
// Whether row r was saved from another file of the name the analysis in memory was read from
// (their figures, or where none are recorded their bytes, differ): the question to ask before
// the row takes the analysis, or the empty text.
std::string otherFileQuestion(const MasterArea& master, AnalysisArea& analysis, int r);

// Before a row is saved into the record: each row whose source keeps only the bytes of its file
// (written before figures were kept) gains the figures that file reads to, where the file in the
// master's folder is still the one recorded; so a copy of it in other bytes is told by them from
// the next opening on. Once recorded, they are not sought again.
void completeRowFigures(MasterArea& master, const ProgramArea& prog);

// Row r's data file, of the bytes read from it, where the row's cells hold every figure that
// file, read now with the settings in force, gives again: the file the row was saved from, as
// that reading took it (its size, hashes and layout); nothing where it is not.
using FileOfRowFigures = std::function<std::optional<DataSource>(int r, std::string bytes)>;

// The opening of a master record: compares each row's source with the file of its name in the
// master's folder and with the settings in force. Files that are not the rows' files, rows'
// files gone from the folder and lines of the record's sources that could not be read are named;
// a row's file that reads to the figures recorded in other bytes is the row's, and the next save
// records its bytes. A source written before figures were kept records the bytes alone: a file
// in other bytes is the row's where they differ only in their line ends, or where the row's cells
// hold every figure it gives (`ofRowFigures`, asked once the rows' layout is taken); the row then
// records it as it stands. Each such file is read once. A file as recorded is read and hashed,
// not read as data.
// Where every source of one layout agrees and the settings read those files otherwise, the
// rows' layout is taken into the settings (and their integration, where the header states
// none); what cannot be taken is named. Sets `rowsIntegration`. Returns what the user is to be
// told, empty where all is as recorded. The record's folder, its name and the program's title
// come from `prog`.
files::OpeningNote checkRowSources(MasterArea& master, SettingsArea& set, const ProgramArea& prog,
                                   const FileOfRowFigures& ofRowFigures);

// After the record was written to `path` under a new name (a duplicate, "Save master file as"):
// the next opening of that file looks for the sequence's data files in its folder, so a message
// says so when some of those it reads now (in mstDataDir) are not there, or when a file of the
// same name there is not the file its row was computed from (by the row's source, its figures
// included, or else by the file it reads now).
void warnOfDataFilesElsewhere(const MasterArea& master, const ProgramArea& prog,
                              platform::Platform& platform, const std::string& path);

}  // namespace zelkor::import
