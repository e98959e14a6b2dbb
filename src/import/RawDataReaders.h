#pragma once

// Readers of the time-resolved raw data files that the mass spectrometer's software exports: some
// header lines, one line naming the analytes, then one line per time slice. Each reader fills the
// current-analysis arrays of the store, gives the columns their isotope roles and converts counts
// to count rates. A reader that fails shows its message and returns false, so that its caller stops
// instead of working on a half-read file.

#include <string>

#include "import/IsotopeRecognition.h"

namespace zelkor {

struct SettingsArea;
struct Store;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::import {

// Where the analytes stand in a file: the line of analyte names, the first data line, the first
// analyte column and the time column (0 = none); lines count from 1, columns are the file's own
// field numbers.
struct RawLayout {
    long iso = 0, dat = 0, first = 0, time = 0;
    bool operator==(const RawLayout&) const = default;
};

// Reads the text of a raw data file with its separator and layout into a table: true, or false
// with the reason in `error`. It neither touches the store nor shows anything, so that every
// reader, and callers that must not show a message box, share it.
bool parseRawData(const std::string& bytes, char sep, const RawLayout& layout, AnalysisTable& table,
                  std::string& error);

// The example data file in the defaults directory, read at start-up so that the windows hold a real
// analysis from the beginning.
inline constexpr const char* exampleDataFileName = "example-91500-zircon.xl";

// Tab-separated files: the ".txt" layout, or that of the user's tab-separated extension.
// Takes the store: as readRawData, which it calls.
bool Read_TXT(Store& s, platform::Platform& platform, const std::string& path);
// Comma-separated ".xl" files, the example data file among them.
// Takes the store: as readRawData, which it calls.
bool Read_XL(Store& s, platform::Platform& platform, const std::string& path);
// Comma-separated files: the ".csv" layout, or that of the user's comma-separated extension.
// Takes the store: as readRawData, which it calls.
bool Read_CSV(Store& s, platform::Platform& platform, const std::string& path);

// Which reader a data file's ending selects: the last three characters of the path, compared
// case-sensitively with "csv"/"CSV", "txt"/"TXT", ".xl"/".XL", then the user's comma-separated and
// tab-separated extensions.
enum class RawReader { None, CSV, TXT, XL };
RawReader rawReaderFor(const SettingsArea& settings, const std::string& path);

// The layout settings a reader takes for a path: the registered ending's before the user
// extension's. (The example file in the defaults directory has a fixed layout of its own.)
RawLayout rawLayoutFor(const SettingsArea& settings, RawReader reader, const std::string& path);

// Reads the data file at path with the reader its ending selects. An unregistered ending shows
// the message that explains how to register it and nothing is read. True when the file was read.
// Takes the store: as readRawData, which the reader calls.
bool readDataFile(Store& s, platform::Platform& platform, const std::string& path);

// Reads the data file at path with the given reader and its layout into the store, as the named
// reader does, but without a message: false with the reason in `error`, the store then as it was
// (except `nSlicesPrev`).
// Takes the store: the defaults folder, the import settings, the analysis and its selection.
bool readRawData(Store& s, RawReader reader, const std::string& path, std::string& error);
// As readRawData, of the file's bytes already read from path.
// Takes the store: as readRawData.
bool readRawData(Store& s, RawReader reader, const std::string& path, std::string bytes,
                 std::string& error);

}  // namespace zelkor::import
