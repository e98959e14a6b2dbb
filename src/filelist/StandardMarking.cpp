// Standards of a new sequence: recognised by their abbreviations in the file names, corrected by
// hand in the grid (chooser, right-click repeat, deselection, line deletion), and the grid's double
// click that opens a file while a master file is processed. Texts compare exactly, case included.

#include <set>
#include <string>

#include "filelist/StandardSlots.h"
#include "filelist/frm_FileList.h"
#include "filelist/frm_MoreStandards.h"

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
// without a name cannot hold a slot (an empty slot name means a free slot).
void markFile(Store& s, int k) {
    const std::string& fileName = s.fileList(k);
    for (int j = 1; j <= s.nStd; ++j) {
        const std::string& abbr = s.stdAbbr(j);
        if (abbr.empty() || s.stdName(j).empty() || abbr.size() >= fileName.size()) continue;
        for (std::size_t p = 0; p + abbr.size() < fileName.size(); ++p)
            if (fileName.compare(p, abbr.size(), abbr) == 0 && assignStandard(s, j, k)) return;
    }
}

}  // namespace

void frm_FileList::Standard_Search() {
    emptySlots(s);
    for (int k = 1; k <= s.nFiles; ++k) markFile(s, k);
}

void frm_FileList::Standard_Search_Second() {
    emptySlots(s);
    listScratch.clear();
    for (int r = 2; r <= s.nFiles + 1; ++r) {
        listScratch = FlexGrid2.cellText(r, colStandard);
        if (listScratch.empty()) continue;
        const int k = r - 1;
        bool found = false;
        for (int j = 1; j <= s.nStd && !found; ++j) {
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
    }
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
    FlexGrid2.TextMatrix(row, colType) = handMarkedType(row, name);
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
    if (s.mstPhase == 3 && type == "STD") {
        platform.msgBox(
            "You have already finished the processing of standard files and the drift correction "
            "is already done.\r\rData calculated by new processing of the selected standard file "
            "will be saved in the master file, but they will not influence the drift correction. "
            "For an other drift correction you have to create a new master file.\r\r",
            "Standard files only to view, not for computing.", platform::Icon::Exclamation);
    }
    s.curRow = R - 1;
    s.dataFileName = FlexGrid2.cellText(R, 0);
    s.dataFilePath = s.mstDataDir + s.dataFileName;
    Unload();
    s.openOnActivate = true;
    prog.showTimeSelectionWindow();
}

void frm_FileList::cmdPrimary_Click() {
    takeStandardColumn();
    Standard_Search_Second();
    prog.form<frm_MoreStandards>().Show();
}

}  // namespace zelkor::filelist
