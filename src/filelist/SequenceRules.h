#pragma once

// The rules by which the file list turns directory entries into a sequence: which names are data
// files, where a serial number stands in a name, and the key by which file times are ordered.

#include <optional>
#include <string>

#include "platform/Platform.h"

namespace zelkor {

struct Store;
}  // namespace zelkor

namespace zelkor::filelist {

// A name is a data file when it ends (case-sensitively) in ".txt", ".TXT", ".csv", ".CSV", ".xl"
// or ".XL", or in one of the two user extensions (compared with the end of the name as they
// stand, dot or not; an empty user extension admits every name).
bool isDataFile(const Store& s, const std::string& name);

// A data file by its name (above) that the program did not write itself as an export: exports
// saved in the data folder are no measurements. `name` lies in the folder `seqDataDir`.
bool isSequenceFile(const Store& s, const std::string& name);

// The text that holds the serial number of a name, its places counted in characters:
//  option 0  the first n characters;
//  option 1  n characters from character `start` (fewer, or none, when the name ends earlier);
//  option 2  the n characters just before the extension's dot (the last dot among the last four
//            characters; without one, the n characters before the last character).
// A start before the first character (also option 2 with fewer than n characters before the
// dot) raises RunTimeError, which the ordering reports as unfit parameters.
std::string serialText(const std::string& name, int option, int n, int start);

// The serial number in a name, or nothing when the text at that place is no number.
std::optional<double> serialNumber(const std::string& name, int option, int n, int start);

// The ordering key of a file time: month x 31 days + day, in seconds, plus the time of day. The
// year is ignored, so 1 January 00:00:00 gives 2764800 and 31 December 23:59:59 gives 34905599.
long timeKey(const platform::DateTime& t);

}  // namespace zelkor::filelist
