/*
 * Runs start-up on the program's store, titles error messages with the program title, then shows
 * the settings window.
 */
#include "timeselect/Main.h"

#include "settings/frm1_Settings.h"
#include "timeselect/StartUp.h"

namespace zelkor::timeselect {

using settings::frm1_Settings;

void Main(Program& prog, const std::string& programDir) {
    Start_Up(prog.s, prog.platform, programDir);
    prog.errorTitle = prog.s.programTitle;
    prog.form<frm1_Settings>().Show();
}

}  // namespace zelkor::timeselect
