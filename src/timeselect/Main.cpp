#include "timeselect/Main.h"

#include "core/StartUp.h"
#include "timeselect/frm1_Settings.h"

namespace zelkor {

void Main(Program& prog, const std::string& programDir) {
    Start_Up(prog.s, prog.platform, programDir);
    prog.errorTitle = prog.s.programTitle;
    prog.form<frm1_Settings>().Show();
}

}  // namespace zelkor
