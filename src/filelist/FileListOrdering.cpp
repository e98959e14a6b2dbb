// Ordering the listed directory into a sequence: by a serial number in the file names or by the
// files' times. Either way only data files enter the sequence, the standards are then recognised
// in the names and the window switches to the sequence grid.

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "filelist/SequenceRules.h"
#include "filelist/frm_FileList.h"
#include "files/ExportFile.h"
#include "files/UserText.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"
#include "settings/SaveRequest.h"

namespace zelkor::filelist {

using files::storesUnchanged;

namespace {

// A name that holds no digit, put in place of a listed entry that is no data file.
const char* const notADataFile = "kkkkkkkkkkkkkkkk";

// The positions 0 .. n-1 ordered by their keys, equal keys in listing order.
template <class Key>
std::vector<int> ascendingOrder(const std::vector<Key>& keys) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    return order;
}

// Data files whose names a master file cannot hold unchanged are left out of the sequence and
// named: their rows could never open them again.
std::string refusedNamesText(const std::vector<std::string>& names) {
    constexpr std::size_t shown = 12;
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < shown; ++i) list += "    " + names[i] + "\r";
    if (names.size() > shown)
        list += "    ... and " + std::to_string(names.size() - shown) + " more\r";
    return std::string(names.size() == 1 ? "This data file is" : "These data files are") +
           " left out of the sequence:\r\r" + list +
           "\rA master file holds Windows Western characters only (code page 1252), without "
           "tabs, line breaks or quotation marks in file names; a name with other characters "
           "would be read back altered, and its file could not be opened from the master file "
           "again. Rename the files and list the directory again to include them.";
}

// A typed place of the serial number that is no number leaves the ordering undecided, so the
// ordering stops with its error instead of taking it for 0.
int orderingParameter(const std::string& text) {
    double value = 0;
    if (!vb::parseNumber(text, value) || value < 0 || value > 1000)
        throw RunTimeError(RunTimeCode::TypeMismatch, "ordering parameter");
    return static_cast<int>(value);
}

}  // namespace

void frm_FileList::cmdReOrd_Click() {
    try {
        s.serialNo.fillFrom(1, Value(""));
        s.fileList.fillFrom(1, std::string());
        std::vector<std::string> refused;
        for (int k = 1; k <= s.nFiles; ++k) {
            if (!isSequenceFile(s, s.dirFiles(k))) {
                s.dirFiles(k) = notADataFile;
            } else if (!storesUnchanged(s.dirFiles(k))) {
                refused.push_back(s.dirFiles(k));
                s.dirFiles(k) = notADataFile;
            }
        }

        int option = 0;
        for (int i = 0; i <= 2; ++i)
            if (optStringSearch(i).Value) option = i;
        const int n = orderingParameter(Combo2.Text);
        const int start = orderingParameter(Combo1.Text);

        // Every entry with a number at the chosen place, in ascending order of the number.
        std::vector<int> entries;
        std::vector<double> numbers;
        for (int k = 1; k <= s.nFiles; ++k) {
            const auto number = serialNumber(s.dirFiles(k), option, n, start);
            if (!number) continue;
            s.serialNo(k) = Value(*number);
            entries.push_back(k);
            numbers.push_back(*number);
        }
        int p = 0;
        for (int i : ascendingOrder(numbers))
            s.fileList(++p) = s.dirFiles(entries[static_cast<std::size_t>(i)]);
        s.nFiles = p;
        switchToSequence();
        if (!refused.empty())
            prog.platform.msgBox(refusedNamesText(refused), s.programTitle,
                                 platform::Icon::Exclamation);
    } catch (const RunTimeError&) {
        prog.platform.msgBox(
            "Error occurred at the creation of the file list.\r\rThe parameters were not proper "
            "for the re-ordering the files.\r\rCheck carefully the file list at the right side and "
            "study the real structure of the file names and the place of the serial number.",
            s.programTitle, platform::Icon::Exclamation);
    }
}

void frm_FileList::cmdReOrd_Time_Click() {
    listScratch.clear();
    const int listed = s.nFiles;
    s.nFiles = 0;
    // A file whose time cannot be read any more (removed since the listing) is left out.
    std::vector<long> keys;
    std::vector<std::string> refused;
    for (int k = 1; k <= listed && !s.dirFiles(k).empty(); ++k) {
        const std::string& name = s.dirFiles(k);
        if (!isSequenceFile(s, name)) continue;
        if (!storesUnchanged(name)) {
            refused.push_back(name);
            continue;
        }
        const auto time = prog.platform.fileModified(s.seqDataDir + name);
        if (!time) continue;
        ++s.nFiles;
        s.dataFiles(s.nFiles) = name;
        s.fileTime(s.nFiles) = *time;
        keys.push_back(timeKey(*time));
    }
    int k = 0;
    for (int i : ascendingOrder(keys)) {
        ++k;
        s.dataFilesByTime(k) = s.dataFiles(i + 1);
        s.fileList(k) = s.dataFilesByTime(k);
    }
    cmdPrimary.Visible = false;
    switchToSequence();
    if (!s.stdTypeName2.empty()) cmdPrimary.Visible = true;
    if (!refused.empty())
        prog.platform.msgBox(refusedNamesText(refused), s.programTitle,
                             platform::Icon::Exclamation);
}

void frm_FileList::switchToSequence() {
    s.fileListMode = 0;
    lastChosenStd.clear();
    for (int k = 1; k <= s.nFiles; ++k) {
        s.fileStdType(k).clear();
        s.fileStdName(k).clear();
    }
    Standard_Search();
    Update_Flex2();
    setVisible(stepOneControls(), false);
}

void frm_FileList::cmdSaveParam_Click() {
    for (int i = 0; i <= 2; ++i)
        if (optStringSearch(i).Value) s.setSerialNo1 = Value(i);
    s.setSerialNo2 = Value(vb::Val(Combo2.Text));
    s.setSerialNo3 = Value(vb::Val(Combo1.Text));
    settings::saveSettingsAs(prog);
}

}  // namespace zelkor::filelist
