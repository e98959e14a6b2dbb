// The table of reference materials: a load never leaves the arrays' bounds, and a table it took
// saves and loads back to the same file.

#include <string>

#include "FuzzSupport.h"
#include "core/Store.h"
#include "files/StandardsFile.h"
#include "support/FakePlatform.h"

using zelkor::files::Load_Standards;
using zelkor::files::standardsFileBytes;
using zelkor::files::standardsFileName;

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    fuzz::Input in(data, size);
    s.defaultsDir = fuzz::scratchDir();

    fuzz::writeScratch(standardsFileName, in.rest());
    const bool loaded = Load_Standards(s, s, platform);
    fuzz::require(s.nStd >= -1 && s.nStd <= 100, "the count of standards stays within the arrays");
    if (loaded) {
        fuzz::require(platform.messages.empty(), "a load that succeeds shows no message");
        const std::string saved = standardsFileBytes(s);
        fuzz::writeScratch(standardsFileName, saved);
        static Store& t = *new Store;  // a second store, made once: a store is large
        t.defaultsDir = s.defaultsDir;
        fuzz::require(Load_Standards(t, t, platform), "a table the program wrote loads back");
        fuzz::require(standardsFileBytes(t) == saved, "a saved table loads back unchanged");
    } else {
        fuzz::require(platform.messages.size() == 1, "a refused load shows one message");
    }
    return 0;
}
