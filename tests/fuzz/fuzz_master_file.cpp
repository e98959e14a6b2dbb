// Master files: a load either takes the whole file, with a phase of 0 to 3, or is refused with
// its message and the sequence as it was; a file taken can be written again and read back.

#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "core/MasterColumns.h"
#include "core/Store.h"
#include "files/MasterFile.h"
#include "files/UserText.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"

using zelkor::files::cleanUserText;
using zelkor::files::Load_Master;
using zelkor::files::Save_Master;

using namespace zelkor;

namespace {

// The record as written and read back: cells and units up to the last column written (a unit line
// wider than the record keeps only the unit cells of the record's columns). Before its correction
// a file holds no corrected columns: stray ones are not written again.
std::string recordOf(const Store& s, int lastCol, bool asWritten) {
    const bool strayCorrection = asWritten && mst::beforeCorrection(s, s);
    std::string out;
    for (long c = 0; c <= lastCol + 1; ++c) out += s.mstUnits(c) + "|";
    for (long r = 0; r <= 16; ++r)
        for (int c = 0; c <= lastCol; ++c)
            out += (r > 0 && strayCorrection && mst::correctionColumn(c)
                        ? std::string()
                        : s.mstMatrix(c, r).toText()) +
                   "|";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    fuzz::Input in(data, size);
    fuzz::masterSession(s, in);

    // A cell of an earlier sequence where no file of up to 2000 rows reaches.
    s.mstMatrix(400, 2000) = Value("earlier sequence");
    if (fuzz::loadMasterSoundly(s, platform, in.rest())) {
        fuzz::require(
            s.nFiles + std::max(s.nMultiProc, 0) >= 2000 || s.mstMatrix(400, 2000).isBlank(),
            "a file taken replaces the whole record");
        const std::string_view firstLine = in.rest().substr(0, in.rest().find_first_of("\r\n"));
        const std::string_view firstCell = firstLine.substr(0, firstLine.find('\t'));
        double counter = 0.0;
        fuzz::require(firstLine.substr(0, 18) == "Zelkor master file" ||
                          vb::parseNumber(std::string(firstCell.substr(0, 4)), counter),
                      "only a master file is taken: the marker line or numeric counters");
        s.fileListMode = 1;
        const std::string copy = fuzz::scratchDir() + "/b.mst";
        if (Save_Master(s, platform, copy)) {
            static Store& t = *new Store;  // made once: a store is large
            fuzz::require(Load_Master(t, platform, copy),
                          "a master file the program wrote loads back");
            // Texts are written with their tabs, line breaks and quotes replaced.
            fuzz::require(
                recordOf(t, s.mstLastCol, false) == cleanUserText(recordOf(s, s.mstLastCol, true)),
                "a written record reads back unchanged");
        }
    }
    return 0;
}
