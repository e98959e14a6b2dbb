#pragma once

// Stand-in controls for the reduction without the time-selection window, and a window manager for
// them.

#include "forms/WindowManager.h"
#include "platform/Platform.h"
#include "reduction/ResultPanel.h"
#include "reduction/ResultView.h"

namespace zelkor::test {

using reduction::ResultPanel;

// A window manager with nothing shown and the panel: what a test of a step that writes controls or
// reports a failure needs besides the store and the platform.
struct WindowlessView {
    explicit WindowlessView(platform::Platform& platform) : wm(platform), panel(wm, platform) {}

    forms::WindowManager wm;
    ResultPanel panel;
    reduction::ResultView& view = panel.view;
};

}  // namespace zelkor::test
