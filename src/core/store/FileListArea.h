#pragma once

// The sequence lists, entry 1..n.

#include <string>

#include "platform/Platform.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct FileListArea {
    VbArray<std::string, 2000> dirFiles;
    VbArray<Value, 2000> serialNo;  // a number, or empty text when the name holds none
    VbArray<std::string, 2000> fileList, dataFiles, dataFilesByTime;
    VbArray<platform::DateTime, 2000> fileTime;
};

}  // namespace zelkor
