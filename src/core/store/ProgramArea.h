#pragma once

// Program identity, paths and editions, and the constants Main sets once.
//
// Written by start-up (timeselect/StartUp: constants, the program's paths, the first default and
// data files; files/StatTables: the defaults folder) and by the code that chooses files:
// timeselect/ (the default file from its menu; the data and master files from its sequence panel),
// filelist/ (master file, sequence folder, a row's data file, export path, the default file its
// ordering saves), settings/ (default file; the master file and the data file of its first row),
// import/ (the data file's name and path, the last data folder), files/DefaultFile (the default
// file's name back after a failed read; files/MasterFile: the claim of the master it opens) and
// drift/ (log file).

#include <string>

#include "core/MasterClaim.h"

namespace zelkor {

struct ProgramArea {
    std::string progVersion;
    std::string programTitle;
    int edition = 0;      // 1 laser U-Pb (the one that runs), 4 solution U-Th-Sm
    std::string appPath;  // program directory: statistical tables, start-path file, help
    std::string defaultsDir;
    std::string defaultFileName, defaultFilePath;
    std::string lastDataDir;
    std::string dataFileName, dataFilePath;
    // The data file of the row a master's opening shows, where the opening's message already said
    // it is not there: the time-selection window, opening that row next, does not say it again.
    // Whoever opens a data file next empties it.
    std::string dataFileMissingSaid;
    std::string seqDataDir;  // ends in the path separator
    std::string mstPath, mstName, mstDataDir;
    // The open master file claimed for this program, and whether it was opened for reading only
    // (it was open in another program, and the user chose so): then nothing is written into it.
    MasterClaim masterClaim;
    bool mstForReading = false;
    std::string exportPath, logFileName;

    // Constants (set once by Main).
    double lambda238 = 0, lambda235 = 0, lambda232 = 0;
    double lambda238Err = 0, lambda235Err = 0;
    int nFixCols = 0;  // 103 fixed master columns before the per-analyte blocks
};

}  // namespace zelkor
