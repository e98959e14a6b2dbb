// "Save master file": checks that the primary standard has at least four files, reminds the user
// once that the column heads and methods are fixed from now on, asks for the file name and writes
// the new master file from the grid.

#include <string>

#include "filelist/frm_FileList.h"
#include "filelist/frm_MoreStandards.h"
#include "files/MasterFile.h"

namespace zelkor::filelist {

using files::Save_Master;

namespace {
constexpr int colType = 2;
const char* const defaultsLooked = "jhaobtuw";
}  // namespace

void frm_FileList::cmdSave_Click() {
    auto& platform = prog.platform;
    // The types are those the file will hold, which are the grid's: a type deselected there is no
    // standard any more, even before a primary-standard choice takes the marking over.
    for (int k = 1; k <= s.nFiles; ++k) s.fileStdType(k) = FlexGrid2.cellText(k + 1, colType);
    if (s.nStdTypes == 1) {
        // The only standard is the primary one; the header names it.
        for (int k = 1; k <= s.nFiles; ++k) {
            if (s.fileStdType(k) != "St_1") continue;
            s.fileStdType(k) = "STD";
            FlexGrid2.TextMatrix(k + 1, colType) = "STD";
        }
        s.primaryStdName = s.stdTypeName1;
    }
    if (s.nStdTypes > 1) {
        bool primaryChosen = false;
        for (int k = 1; k <= s.nFiles; ++k)
            if (s.fileStdType(k) == "STD") primaryChosen = true;
        if (!primaryChosen) {
            takeStandardColumn();
            Standard_Search_Second();
            prog.form<frm_MoreStandards>().Show();
        }
    }

    // The standard files are counted from the types that the file will hold, which are the grid's:
    // a type deselected by hand is no primary-standard file any more.
    s.nStdFiles = 0;
    for (int k = 1; k <= s.nFiles; ++k) {
        if (FlexGrid2.cellText(k + 1, colType) == "STD")
            ++s.nStdFiles;
        else if (s.fileStdType(k) == "STD")
            s.fileStdType(k).clear();
    }
    if (s.nStdFiles < 4) {
        platform.msgBox(
            " Too few standard file (<4), drift correction will not be possible. Select a primary "
            "standard and press 'Save master file' again.",
            "", platform::Icon::Exclamation);
        return;
    }

    if (listScratch != defaultsLooked) {
        const std::string question =
            "Now you save a master file and later it is not possible to modify the heads of colums "
            "and the calculating methods.\r\rPress 'Yes' if you are sure that the defaults are "
            "correct.\r\rPress 'No' if you want to check or modify the actual defaults.\r";
        if (platform.msgBox(question, "Save promply or show Defaults Window before saving?",
                            platform::Icon::Question,
                            platform::Buttons::YesNo) != platform::Answer::Yes) {
            listScratch = defaultsLooked;
            showDefaultsWindow();
            return;
        }
    }
    listScratch.clear();
    // The defaults may have changed since the list was built: the fixed columns' titles and units
    // name the methods and forms the rows will be computed with, which are the settings in force.
    writeNewListHeads(0, s.nFixCols);

    platform::FileDialog dlg;
    dlg.filter = "Master Files (*.mst)|*.mst|All Files (*.*)|*.*|";
    dlg.filterIndex = 1;
    dlg.initialDir = s.appPath;
    dlg.fileName = s.mstPath;
    const auto chosen = platform.saveFile(dlg);
    if (!chosen || chosen->empty()) return;  // cancelled: nothing written, the list stays
    s.mstPath = *chosen;
    // Only a written master file ends the list; a refused or failed save keeps it for another try.
    if (Save_Master(s, platform, s.mstPath, 0, &FlexGrid2)) Unload();
}

}  // namespace zelkor::filelist
