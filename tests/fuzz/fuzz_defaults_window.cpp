// A default file through the defaults window: whatever settings a loaded default file holds, the
// window shows them, and Apply without a change closes it without a message and leaves every
// setting as the file brought it, so that the settings save again byte for byte.

#include <string>

#include "FuzzSupport.h"
#include "core/Program.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "settings/SettingControls.h"
#include "settings/frm_Defaults.h"
#include "support/FakePlatform.h"

using zelkor::settings::frm_Defaults;

using zelkor::files::defaultFileBytes;
using zelkor::files::Load_Defaults;

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    static Program& prog = *new Program(s, platform);
    fuzz::Input in(data, size);
    // The analytes of a data file read before, 235U among them, so that the window offers both
    // concordia plots and keeps the stored one.
    const char* names[] = {"U238", "U235", "Pb206", "Pb207"};
    s.nAnalytes = 4;
    for (int j = 1; j <= 4; ++j) s.analyteName(j) = names[j - 1];
    s.idxU238 = 1;
    s.idxU235 = 2;

    // Refused files are the default-file harness's matter.
    if (!Load_Defaults(s, platform, fuzz::writeScratch("a.def", in.rest()), "previous.def"))
        return 0;
    // What the window rewrites by design: the maximized-window box stands for 2 or nothing, and
    // the hidden fifth averaging method of the first ratio is never stored.
    s.setMaxiWin = s.setMaxiWin.equals(2) ? 2 : 0;
    if (settings::settingNumber(s.setUserAver(1)) == 5) s.setUserAver(1) = 0;
    const std::string before = defaultFileBytes(s);

    auto& window = prog.form<frm_Defaults>();
    window.Show();
    window.cmdApply.click();
    fuzz::require(platform.messages.empty(), "Apply without a change shows no message");
    fuzz::require(prog.loadedForm<frm_Defaults>() == nullptr,
                  "Apply without a change closes the window");
    fuzz::require(defaultFileBytes(s) == before,
                  "Apply without a change leaves the settings as the file brought them");
    return 0;
}
