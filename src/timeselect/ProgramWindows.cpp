#include "core/Program.h"
#include "settings/frm1_Settings.h"
#include "timeselect/frm2_UP.h"

namespace zelkor {

using settings::frm1_Settings;

void Program::showStartWindow() {
    form<frm1_Settings>().Show();
}

void Program::showTimeSelectionWindow() {
    form<frm2_UP>().Show();
}

}  // namespace zelkor
