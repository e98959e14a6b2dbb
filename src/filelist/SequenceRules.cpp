#include "filelist/SequenceRules.h"

#include <algorithm>
#include <vector>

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

// A name counted in characters, not in bytes: the places of a serial number are characters of
// the name as the user reads it, and a name with "é" before them must find them where they
// stand.
class Characters {
public:
    explicit Characters(const std::string& text) : m_text(text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) m_starts.push_back(i);
        m_starts.push_back(text.size());
    }
    long size() const { return static_cast<long>(m_starts.size()) - 1; }
    char byteAt(long index) const { return m_text[m_starts[static_cast<std::size_t>(index)]]; }
    // Characters from index (counted from 0), at most n of them.
    std::string sub(long index, long n) const {
        const long end = std::min(size(), index + n);
        const std::size_t from = m_starts[static_cast<std::size_t>(index)];
        return m_text.substr(from, m_starts[static_cast<std::size_t>(end)] - from);
    }

private:
    const std::string& m_text;
    std::vector<std::size_t> m_starts;
};

// Characters start .. start + n - 1 (counted from 1); a start below 1 is refused as the program
// always refused it.
std::string mid(const Characters& text, long start, long n) {
    if (start < 1 || n < 0) throw RunTimeError(RunTimeCode::InvalidCall, "serial number position");
    if (start > text.size()) return {};
    return text.sub(start - 1, n);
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
    const Characters chars(name);
    const long length = chars.size();
    switch (option) {
        case 0:
            if (n < 0) throw RunTimeError(RunTimeCode::InvalidCall, "serial number length");
            return chars.sub(0, n);
        case 1:
            return mid(chars, start, n);
        case 2: {
            long dot = 0;
            for (long e = 1; e <= 4; ++e)
                if (length - e >= 1 && chars.byteAt(length - e - 1) == '.') dot = e;
            return mid(chars, length - dot - n, n);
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
