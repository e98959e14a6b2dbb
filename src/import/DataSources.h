#pragma once

// Which data file a master row was computed from and how it was read, and what an opening of the
// master finds of it: files of the same name that are not the rows' files, an import layout or an
// integration of time slices other than the rows'. A row read again otherwise would not agree
// with what it holds, or with the rows beside it.

#include <optional>
#include <string>

#include "core/DataSource.h"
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

// The reader took the file at path (`bytes` long) with `layout`: the analysis in memory notes
// how it was read.
void noteDataSource(AnalysisArea& analysis, const SettingsArea& settings, RawReader reader,
                    const RawLayout& layout, const std::string& path, std::size_t bytes);

// The source a row saved from the analysis in memory rests on: its file named by its name, with
// its size and hash, and how it was read; nothing when the analysis came from no file (a paste)
// or the file cannot be read now.
std::optional<DataSource> analysisSourceForRow(const AnalysisArea& analysis);

// The opening of a master record: compares each row's source with the file of its name in the
// master's folder and with the settings in force. Files that are not the rows' files are named.
// Where every source of one layout agrees and the settings read those files otherwise, the
// rows' layout is taken into the settings (and their integration, where the header states
// none), and the user is told; what cannot be taken is named. Sets `rowsIntegration`. The
// record's folder, its name and the program's title come from `prog`.
void checkRowSources(MasterArea& master, SettingsArea& set, const ProgramArea& prog,
                     platform::Platform& platform);

}  // namespace zelkor::import
