#pragma once

// The sequence lists, entry 1..n.
//
// Written by filelist/ (listing and ordering the data folder) only.

#include <string>

#include "core/Limits.h"
#include "platform/Platform.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct FileListArea {
    VbArray<std::string, limits::rows> dirFiles;
    VbArray<Value, limits::rows> serialNo;  // a number, or empty text when the name holds none
    VbArray<std::string, limits::rows> fileList, dataFiles, dataFilesByTime;
    VbArray<platform::DateTime, limits::rows> fileTime;
};

}  // namespace zelkor
