#pragma once

// Which file the analysis in memory belongs to. The windows hand an analysis from one to another
// through the store; a save or an export writes it under a file name of its own (the master row's
// file, the data-file label). Before anything is written the two are compared here, so that the
// results of one file can never be stored or exported under the name of another.

#include <string>

namespace zelkor {

struct AnalysisArea;
struct WindowArea;

// A read of the file at `path`, shown as `name`, filled the analysis in memory.
void analysisRead(AnalysisArea& s, const std::string& path, const std::string& name);
// The analysis in memory belongs to no file (emptied, or its read was refused or abandoned).
void analysisAbandoned(AnalysisArea& s);
// The reduction ran to its end on the analysis in memory.
void analysisReduced(AnalysisArea& s);
// The settings in force changed under the analysis in memory (a default file was loaded, on any
// path): what is on screen was reduced with other settings. The time-selection window sets itself
// up from the settings in force and reduces the analysis again before it shows, copies or saves
// anything of it (reductionDone false asks for that), and until a reduction has run nothing of it
// may be written.
void settingsInForceChanged(AnalysisArea& s, WindowArea& window);
// Why the analysis in memory may not be written as the analysis of the file at `path`, shown as
// `name`: a message for the user, or the empty text when it may.
std::string analysisWriteRefusal(const AnalysisArea& s, const std::string& path,
                                 const std::string& name);

}  // namespace zelkor
