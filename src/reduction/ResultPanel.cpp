#include "reduction/ResultPanel.h"

namespace zelkor::reduction {

ResultPanel::ResultPanel(forms::WindowManager& wm, platform::Platform& platform)
    : Form(wm, "ResultPanel"), view(reduction::viewOver(platform, *this)) {
    // The count-rate plot at its place and size on the window, for the markers placed under it.
    pict1.Move(3120, 960, 13245, 2875);
}

}  // namespace zelkor::reduction
