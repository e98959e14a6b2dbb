/*
 * Builds the panel form, then the result view drawn over it.
 */
#include "support/ResultPanel.h"

namespace zelkor::test {

ResultPanel::ResultPanel(forms::WindowManager& wm, platform::Platform& platform)
    : Form(wm, "ResultPanel"), view(reduction::viewOver(platform, *this)) {}

}  // namespace zelkor::test
