// Standards of a new sequence: recognised by their abbreviations in the file names, corrected by
// hand in the grid (chooser, right-click repeat, deselection, line deletion), and the grid's double
// click that opens a file while a master file is processed. Texts compare exactly, case included.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "filelist/StandardSlots.h"
#include "filelist/frm_FileList.h"
#include "filelist/frm_MoreStandards.h"
#include "files/StandardsFile.h"
#include "sequence/SaveRow.h"

namespace zelkor::filelist {

namespace {

constexpr int colType = 2;
constexpr int colStandard = 3;

void emptySlots(Store& s) {
    s.mstPrimaryStd.clear();
    for (int k = 1; k <= 9; ++k) slotName(s, k).clear();
    s.nStdTypes = 0;
    s.fileStdType.fillFrom(1, std::string());
}

// Gives file k the slot of standard j: the slot that already holds its name, or the first free
// one. False when all nine slots hold other standards.
bool assignStandard(Store& s, int j, int k) {
    const std::string& name = s.stdName(j);
    for (int slot = 1; slot <= 9; ++slot) {
        std::string& held = slotName(s, slot);
        if (held.empty()) {
            held = name;
            slotAbbr(s, slot) = s.stdAbbr(j);
            s.nStdTypes = slot;
        } else if (held != name) {
            continue;
        }
        s.fileStdType(k) = slotTag(slot);
        s.fileStdName(k) = name;
        return true;
    }
    return false;
}

// The first standard of the table whose abbreviation stands in the name (never ending on its last
// character) and that finds a slot. A standard without an abbreviation stands in no name, and one
// without a name, or not in force, cannot hold a slot (an empty slot name means a free slot). A
// file left unmarked though its name names a standard adds that standard to `unplaced`.
void markFile(Store& s, const std::vector<bool>& inForce, int k,
              std::vector<std::string>& unplaced) {
    const std::string& fileName = s.fileList(k);
    std::string named;
    for (int j = 1; j <= s.nStd; ++j) {
        const std::string& abbr = s.stdAbbr(j);
        if (abbr.empty() || !inForce[static_cast<std::size_t>(j)] || abbr.size() >= fileName.size())
            continue;
        for (std::size_t p = 0; p + abbr.size() < fileName.size(); ++p) {
            if (fileName.compare(p, abbr.size(), abbr) != 0) continue;
            if (assignStandard(s, j, k)) return;
            if (named.empty()) named = s.stdName(j);
            break;
        }
    }
    if (!named.empty() && std::find(unplaced.begin(), unplaced.end(), named) == unplaced.end())
        unplaced.push_back(named);
}

std::string joinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

}  // namespace

void frm_FileList::Standard_Search() {
    emptySlots(s);
    std::vector<std::string> unplaced;
    const std::vector<bool> inForce = files::materialsInForce(s);
    for (int k = 1; k <= s.nFiles; ++k) markFile(s, inForce, k, unplaced);
    // A standard left unmarked would quietly be processed as samples.
    if (unplaced.empty()) return;
    prog.platform.msgBox(
        "The file names name more reference materials than the nine standard slots of a "
        "sequence hold. These found no slot, and their files are listed as samples: " +
            joinedNames(unplaced) +
            ".\r\rTo process one of them as a standard, deselect the files of another standard "
            "(double click on 'Type') and mark its files by double clicking on 'Standard'.",
        s.programTitle, platform::Icon::Exclamation);
}

void frm_FileList::Standard_Search_Second() {
    emptySlots(s);
    listScratch.clear();
    std::vector<std::string> unplaced;
    const std::vector<bool> inForce = files::materialsInForce(s);
    for (int r = 2; r <= s.nFiles + 1; ++r) {
        listScratch = FlexGrid2.cellText(r, colStandard);
        if (listScratch.empty()) continue;
        const int k = r - 1;
        bool found = false;
        for (int j = 1; j <= s.nStd && !found; ++j) {
            if (!inForce[static_cast<std::size_t>(j)]) continue;
            for (int slot = 1; slot <= 9 && !found; ++slot) {
                std::string& held = slotName(s, slot);
                if (held.empty() && s.stdName(j) == listScratch) {
                    held = s.stdName(j);
                    slotAbbr(s, slot) = s.stdAbbr(j);
                    s.nStdTypes = slot;
                    found = true;
                } else if (!held.empty() && held == listScratch) {
                    found = true;
                }
                if (found) s.fileStdType(k) = slotTag(slot);
            }
        }
        // A material of the table that finds no slot (nine others hold them) is no standard of
        // this sequence: its row must not name it while its type says it is a sample.
        bool inTable = false;
        for (int j = 1; j <= s.nStd && !inTable; ++j)
            inTable = s.stdName(j) == listScratch && inForce[static_cast<std::size_t>(j)];
        if (!found && inTable) {
            if (std::find(unplaced.begin(), unplaced.end(), listScratch) == unplaced.end())
                unplaced.push_back(listScratch);
            s.fileStdName(k).clear();
            FlexGrid2.TextMatrix(r, colType) = "";
            FlexGrid2.TextMatrix(r, colStandard) = "";
        }
    }
    if (!unplaced.empty())
        prog.platform.msgBox(
            "These reference materials found none of the nine standard slots, "
            "and their files are listed as samples: " +
                joinedNames(unplaced) + ".",
            s.programTitle, platform::Icon::Exclamation);
    if (s.nStdTypes == 0) {
        const std::string message =
            "Zelkor could not identify any standards.\r\rMark at least 4 age standards by double "
            "clicking on 'Standard' cells.\r";
        prog.platform.msgBox(message, "Selection of the averaging method",
                             platform::Icon::Exclamation);
    }
}

void frm_FileList::takeStandardColumn() {
    for (int r = 2; r <= s.nFiles + 1; ++r)
        s.fileStdName(r - 1) = FlexGrid2.cellText(r, colStandard);
}

std::string frm_FileList::handMarkedType(int row, const std::string& name) const {
    std::set<std::string> held;
    for (int r = 2; r <= s.nFiles + 1; ++r) {
        if (r == row) continue;
        const std::string& type = FlexGrid2.cellText(r, colType);
        if (type.empty()) continue;
        if (FlexGrid2.cellText(r, colStandard) == name) return type;
        held.insert(type);
    }
    // Once a primary standard is chosen it holds the first place ("STD"), the others follow it.
    for (int slot = held.count("STD") ? 2 : 1; slot <= 9; ++slot)
        if (!held.count(slotTag(slot))) return slotTag(slot);
    return {};  // a tenth standard has no type
}

void frm_FileList::markByHand(int row, const std::string& name) {
    const std::string type = handMarkedType(row, name);
    // A tenth standard would take the slot of another when the types are made final, and the
    // rows of that one would go on naming it as samples.
    if (type.empty()) {
        prog.platform.msgBox(
            "All nine standard slots of the sequence hold other reference "
            "materials: " +
                name +
                " cannot be marked. Deselect the files of another standard "
                "first (double click on 'Type').",
            s.programTitle, platform::Icon::Exclamation);
        return;
    }
    FlexGrid2.TextMatrix(row, colType) = type;
    FlexGrid2.TextMatrix(row, colStandard) = name;
    // The types are final only once the primary standard is chosen from the marks as they stand.
    cmdPrimary.Visible = true;
    cmdSave.Enabled = false;
    lblRizsa(3).Caption =
        "  Marked by hand: press 'Select primary standard', then 'Save master file'  ";
}

void frm_FileList::comboStd_Click() {
    if (comboStd.ListIndex < 0) return;  // emptied from code, not picked
    comboStd.Visible = false;
    const std::string chosen = comboStd.Text;
    markByHand(chooserRow, chosen);
    lastChosenStd = chosen;
    lblRizsa(2).Visible = false;
}

void frm_FileList::FlexGrid2_Click() {
    comboStd.Visible = false;
    lblRizsa(2).Visible = false;
}

// The right button repeats the standard chosen last on the cell under the mouse.
void frm_FileList::FlexGrid2_MouseDown(int Button, int Shift, float X, float Y) {
    if (Button != forms::vbRightButton || FlexGrid2.MouseCol() != colStandard ||
        lastChosenStd.empty() || s.fileListMode != 0)
        return;
    const int row = FlexGrid2.MouseRow();
    if (row < 2 || row > s.nFiles + 1) return;
    chooserRow = row;
    markByHand(row, lastChosenStd);
}

void frm_FileList::FlexGrid2_DblClick() {
    const int R = FlexGrid2.Row;
    const int c = FlexGrid2.Col;
    if (R > s.nFiles + 1 || R < 2) return;
    auto& platform = prog.platform;

    if (s.fileListMode == 0) {
        if (c == 1) {
            listScratch = FlexGrid2.cellText(R, 1);
            if (platform.msgBox(
                    "Do you want to delete file:\r\rNo. " + listScratch + "\r\r from the list?", "",
                    platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
                return;
            // The list as it stood stays in dirFiles, where the serial-number ordering reads it.
            const int old = s.nFiles;
            for (int k = 1; k <= old; ++k) s.dirFiles(k) = s.fileList(k);
            for (int k = R - 1; k < old; ++k) {
                s.fileList(k) = s.fileList(k + 1);
                s.fileStdType(k) = s.fileStdType(k + 1);
                s.fileStdName(k) = s.fileStdName(k + 1);
            }
            s.fileList(old).clear();
            s.fileStdType(old).clear();
            s.fileStdName(old).clear();
            s.nFiles = old - 1;
            s.fileListMode = 0;
            Update_Flex2();
        } else if (c == colType) {
            FlexGrid2.TextMatrix(R, colType) = "";
            FlexGrid2.TextMatrix(R, colStandard) = "";
        } else if (c == colStandard) {
            chooserRow = R;
            comboStd.ListIndex = -1;
            comboStd.Visible = true;
            lblRizsa(2).Visible = true;
        }
        return;
    }
    if (s.fileListMode != 1) return;

    const std::string& type = FlexGrid2.cellText(R, colType);
    if ((s.mstPhase == 1 || s.mstPhase == 2) && type != "STD") {
        platform.msgBox(
            "You are still in the processing of standard files.\r\rOnly standard files can be "
            "opened now.\r\r",
            "Sample files are not available now.", platform::Icon::Exclamation);
        return;
    }
    sequence::warnOfFittedStandard(s, s, platform, R - 1);
    s.curRow = R - 1;
    // As a row opened from the time-selection window: a row of the sequence, whatever the
    // window showed before.
    s.seqMode = true;
    s.dataFileName = FlexGrid2.cellText(R, 0);
    s.dataFilePath = s.mstDataDir + s.dataFileName;
    // The request is placed before this window goes: its closing may bring the time-selection
    // window to the front, and that activation must open the row chosen, not a later one.
    s.openOnActivate = true;
    Unload();
    prog.showTimeSelectionWindow();
    // No activation took the request (the window was in front already): the row is opened now,
    // not at some later activation over whatever the user works on meanwhile.
    if (s.openOnActivate) prog.openDataFile();
}

void frm_FileList::cmdPrimary_Click() {
    takeStandardColumn();
    Standard_Search_Second();
    prog.form<frm_MoreStandards>().Show();
}

}  // namespace zelkor::filelist
