// Default files: a load either takes every setting or none, and what it took saves and loads back
// to the same file.

#include <string>

#include "FuzzSupport.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "support/FakePlatform.h"

using zelkor::files::defaultFileBytes;
using zelkor::files::Load_Defaults;

using namespace zelkor;

namespace {

std::string settingsOf(const Store& s) {
    return defaultFileBytes(s) + std::to_string(s.commPbOn) + "|" + s.defaultFileName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    fuzz::Input in(data, size);
    s.defaultFileName = "previous.def";

    const std::string path = fuzz::writeScratch("a.def", in.rest());
    const std::string before = settingsOf(s);
    if (Load_Defaults(s, platform, path, "previous.def")) {
        fuzz::require(platform.messages.empty(), "a load that succeeds shows no message");
        const std::string saved = defaultFileBytes(s);
        static Store& t = *new Store;  // a second store, made once: a store is large
        fuzz::require(Load_Defaults(t, platform, fuzz::writeScratch("b.def", saved), ""),
                      "a default file the program wrote loads back");
        fuzz::require(defaultFileBytes(t) == saved, "a saved default file loads back unchanged");
    } else {
        fuzz::require(platform.messages.size() == 1, "a refused load shows one message");
        fuzz::require(settingsOf(s) == before, "a refused load leaves every setting as it was");
    }
    return 0;
}
