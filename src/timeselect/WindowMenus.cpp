// The Defaults, Export and Help menus of the time-selection window, its two buttons that open
// other windows, and its help notes.

#include <algorithm>
#include <string>

#include "core/Store.h"
#include "filelist/frm_FileList.h"
#include "files/ExportFile.h"
#include "files/TextFile.h"
#include "import/LayoutGuard.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"
#include "timeselect/frm2_UP.h"
#include "timeselect/frmHelp1.h"

namespace zelkor::timeselect {

using filelist::frm_FileList;

using settings::frm_Defaults;
using settings::frm_DefPref;

using files::joinPath;

namespace {

// Rule of 42 hyphens that separates the three sections of the zero-data note.
const std::string hyphens(42, '-');
constexpr float closeMargin = 240;  // twips between the help window's close button and its edge

// A fixed note: an exclamation box with an OK button.
void note(Program& prog, const std::string& title, const std::string& text) {
    // The box's answer is not used; every note only informs and the handler goes on as if OK were
    // pressed.
    prog.platform.msgBox(text, title, platform::Icon::Exclamation);
}

}  // namespace

// The defaults window serves every method, so the button shows it whatever the method.
void frm2_UP::cmdSett_Click() {
    prog.form<frm_Defaults>().Show();
}

void frm2_UP::cmdShowTab_Click() {
    // The same mode that Export menu entry 1 sets before showing the file list, so both ways open
    // it alike.
    s.fileListMode = 2;
    prog.form<frm_FileList>().Show();
}

void frm2_UP::mnuDefault_Click(int Index) {
    // Entry 1 shows the defaults window, entry 0 loads a default file through a dialog, and any
    // other entry does nothing.
    if (Index == 1) {
        prog.form<frm_Defaults>().Show();
        return;
    }
    if (Index != 0) return;
    // The name in use is put in tmpV11 before the dialog, so it is held even when the load below
    // replaces defaultFileName.
    s.tmpV11 = s.defaultFileName;
    CMDialog1.fileName = "";
    CMDialog1.filter = "All Files (*.*)|*.*|Default Files (*.def)|*.def";
    // Filter indexes count description|pattern pairs from 1, so 2 preselects the *.def pair.
    CMDialog1.filterIndex = 2;
    CMDialog1.initialDir = s.defaultsDir;
    // A cancelled dialog gives no value, which becomes an empty path and ends the handler with
    // nothing changed.
    const std::string path = prog.platform.openFile(CMDialog1).value_or("");
    if (path.empty()) return;
    // On a failed load the label and the loaded-settings notice are left as they were; both change
    // only after success.
    if (!import::loadDefaultFile(s, prog.platform, path, prog.waysToCloseMaster())) return;
    // Shown without the two spaces of padding that the window's initialisation puts around the
    // same name.
    lblDefa.Caption = s.defaultFileName;
    prog.settingsLoaded();
}

void frm2_UP::mnuExport2_Click(int Index) {
    // Entry 0 copies with an empty argument, entry 1 opens the file list as the button does, and
    // entry 2 opens the preferences window.
    switch (Index) {
        case 0:
            copy_to_clpb({});
            break;
        case 1:
            s.fileListMode = 2;
            prog.form<frm_FileList>().Show();
            break;
        case 2:
            prog.form<frm_DefPref>().Show();
            break;
        default:
            break;
    }
}

// A help document that cannot be opened gives no message: the shell shows its own.
void frm2_UP::hlp2_Click(int Index) {
    switch (Index) {
        case 1:
            prog.platform.shellOpen(joinPath(s.appPath, "Zelkor-equations.pdf"));
            break;
        case 2:
            prog.platform.shellOpen(joinPath(s.appPath, "Zelkor-introduction.pdf"));
            break;
        case 5: {
            // fieldBuf is given 5 before Show, so the help window already holds it when it
            // appears.
            s.fieldBuf = 5;
            auto& help = prog.form<frmHelp1>();
            help.Show();
            // The place this menu gives the close button lies beyond the abbreviations page's
            // width; the button stays inside the window there.
            help.cmdClose.Left =
                std::min(12480.0f, help.Width - help.cmdClose.Width - 2 * closeMargin);
            break;
        }
        default:
            break;
    }
}

void frm2_UP::cmdWasXY_Click() {
    note(prog, "What is on the X-Y plot?",
         "The small Wetherill plot is only for orientation. According to the user's defaults it "
         "presents either the 235-based 207/235 ratios or the single time-slice 207/235 ratios "
         "that are are calculated as:\r206/238 * 207/206 * I(uranium).\r\rBlue  -->  red "
         "colouring indicates the time slice data by ablation depth.");
}

void frm2_UP::cmdWaszSzinek_Click() {
    note(prog, "Color coding of the Status Indicator",
         "This STATUS INDICATOR visualizes the progress of the data processing.\r\r"
         "Light red: primary standard, not yet processed\r"
         "Dark red: primary standard, processed\r\r"
         "Yellow: secondary standard, not yet processed\r"
         "Orange: secondary standard, processed\r\r"
         "Light green: sample, not yet processed\r"
         "Dark green: sample, processed\r\r"
         "Black bar: actual file\r\r\r"
         "Click on STATUS INDICATOR opens a file.\r"
         "If the processing of standard files is already finished then standard files can not be "
         "modified and saved.\r"
         "For an other drift correction you have to create a new master file.\r\r");
}

void frm2_UP::cmdWaszZero_Click() {
    // The ratio UU8_5 is read when the button is clicked, so the note shows the current value, not
    // the one at start-up.
    note(prog, "Warning about the presence of zero data",
         "If the background of the analyte is gray then the selected time slices contain zero or "
         "negative BLK corrected cps.\r\r"
         "This should be considered at the selection of averaging method.\r\r" +
             hyphens +
             "\r\r"
             "U235# or U238# indicates that this isotope was not detected, the cps and the "
             "isotope ratio are calculated by the multiplication of the other isotope using " +
             s.UU8_5.toText() +
             " .\r\r"
             "The calculation of the not detected U isotope can be set in the 'DEFAULTS' window "
             "'Calculation' tab.\r\r" +
             hyphens +
             "\r\r"
             "Left mouse click on analyte name allows modifying the colour, right click: "
             "selecting the ploted analytes.\r");
}

void frm2_UP::lblCoP7_DblClick() {
    note(prog, "What do the percentages indicate?",
         "\rThe calculations of common Pb proportions are based on Hg corrected 204Pb cps.\r\r"
         "The reference age for the Pb isotope ratios can be set in the 'DEFAULTS' window "
         "'Calculation' tab.\r\r"
         "n. c. = not calculated\r");
}

}  // namespace zelkor::timeselect
