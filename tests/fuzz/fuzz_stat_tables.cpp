// The start-path file and the statistical tables: a damaged table shows its message and start-up
// goes on; a table read in full holds finite numbers only.

#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "core/Store.h"
#include "files/StatTables.h"
#include "support/FakePlatform.h"

using namespace zelkor::files;

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    fuzz::Input in(data, size);
    s.appPath = fuzz::scratchDir();
    const unsigned which = in.byte() % 4;
    const char* files[] = {startPathFileName, "student.dat", "grubbs.dat", "median.dat"};
    fuzz::writeScratch(files[which], in.rest());

    bool ok = false;
    switch (which) {
        case 0:
            ok = Load_Start_Path(s, platform);
            break;
        case 1:
            ok = Load_Student(s, s, platform);
            if (ok)
                for (int d = 1; d <= 101; ++d)
                    for (int c = 1; c <= 7; ++c)
                        fuzz::require(std::isfinite(s.studentT(c, d)), "table values are finite");
            break;
        case 2:
            ok = Load_Grubbs(s, s, platform);
            if (ok)
                for (int n = 3; n <= 100; ++n)
                    fuzz::require(
                        std::isfinite(s.grubbsCrit1(n)) && std::isfinite(s.grubbsCrit5(n)),
                        "table values are finite");
            break;
        case 3:
            ok = Load_Median(s, s, platform);
            if (ok)
                for (int n = 1; n <= 1000; ++n)
                    fuzz::require(std::isfinite(s.medianRank(n)) && std::isfinite(s.medianZ(n)),
                                  "table values are finite");
            break;
    }
    fuzz::require(platform.messages.size() == (ok ? 0u : 1u),
                  "a table shows one message exactly when it is refused");
    return 0;
}
