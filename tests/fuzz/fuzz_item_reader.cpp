// The item reader under every mix of items and whole lines: it ends each file either at its end or
// with the run-time error of a damaged or short file, and every number it gives is finite.

#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "files/ItemReader.h"
#include "runtime/RunTimeError.h"

using zelkor::files::ItemReader;

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    // Which calls to make, one bit each: an item, or the rest of a line.
    const unsigned pattern = in.byte() | (in.byte() << 8);
    ItemReader reader{std::string(in.rest())};
    try {
        for (int call = 0; call < 100000 && !reader.atEnd(); ++call) {
            if (pattern & (1u << (call % 16))) {
                reader.readLine();
            } else {
                const Value v = reader.readItem();
                if (v.isNumber()) fuzz::require(std::isfinite(v.number()), "items are finite");
            }
        }
    } catch (const RunTimeError&) {
        // A damaged or short file: the loaders show their message.
    }
    return 0;
}
