#include "filelist/SequenceRules.h"

#include "core/Store.h"
#include "files/ExportFile.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::filelist {

using files::isExportFile;

namespace {

bool endsWith(const std::string& name, const std::string& end) {
    return name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// Characters start .. start + n - 1 (counted from 1); a start below 1 is refused as the program
// always refused it.
std::string mid(const std::string& text, long start, long n) {
    if (start < 1 || n < 0) throw RunTimeError(RunTimeCode::InvalidCall, "serial number position");
    if (static_cast<std::size_t>(start) > text.size()) return {};
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n));
}

}  // namespace

bool isDataFile(const Store& s, const std::string& name) {
    for (const char* ext : {".txt", ".TXT", ".csv", ".CSV", ".xl", ".XL"})
        if (endsWith(name, ext)) return true;
    return endsWith(name, s.setUseTaName.toText()) || endsWith(name, s.setUseCoName.toText());
}

bool isSequenceFile(const Store& s, const std::string& name) {
    return isDataFile(s, name) && !isExportFile(s.seqDataDir + name);
}

std::string serialText(const std::string& name, int option, int n, int start) {
    const long length = static_cast<long>(name.size());
    switch (option) {
        case 0:
            if (n < 0) throw RunTimeError(RunTimeCode::InvalidCall, "serial number length");
            return name.substr(0, static_cast<std::size_t>(n));
        case 1:
            return mid(name, start, n);
        case 2: {
            long dot = 0;
            for (long e = 1; e <= 4; ++e)
                if (length - e >= 1 && name[static_cast<std::size_t>(length - e - 1)] == '.')
                    dot = e;
            return mid(name, length - dot - n, n);
        }
        default:
            throw RunTimeError(RunTimeCode::InvalidCall, "serial number option");
    }
}

std::optional<double> serialNumber(const std::string& name, int option, int n, int start) {
    double value = 0;
    const std::string text = serialText(name, option, n, start);
    if (text.empty() || !vb::parseNumber(text, value)) return std::nullopt;
    return value;
}

long timeKey(const platform::DateTime& t) {
    return t.month * 31L * 86400L + t.day * 86400L + t.hour * 3600L + t.minute * 60L + t.second;
}

}  // namespace zelkor::filelist
