// Master files: a load either takes the whole file, with a phase of 0 to 3, or is refused with
// its message and the sequence as it was; a file taken can be written again and read back.

#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "core/Store.h"
#include "files/MasterFile.h"
#include "files/UserText.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"

using namespace zelkor;

namespace {

std::string sequenceOf(const Store& s) {
    std::string out;
    for (int v : {s.nFiles, s.nFilesDone, s.nStdFiles, s.nStdDone, s.nMultiProc, s.mstPhase,
                  s.mstLastCol, s.nStdTypes})
        out += std::to_string(v) + "|";
    for (const Value* v : {&s.setSig1, &s.setSig2, &s.setSig3, &s.setSig4, &s.sensU, &s.sensTh,
                           &s.sensPb, &s.setFusion, &s.setAgeErr})
        out += v->toText() + "|";
    for (long i = 1; i <= 3; ++i) out += s.aaDiff(i).toText() + s.mswd(i).toText() + "|";
    for (long l = 1; l <= 10; ++l)
        for (long k = 1; k <= 10; ++k) out += s.mstHeader(k, l) + "|";
    for (long c = 0; c <= 400; ++c) out += s.mstUnits(c) + "|";
    for (long r = 0; r <= 16; ++r)
        for (long c = 0; c <= 400; ++c) out += s.mstMatrix(c, r).toText() + "|";
    return out;
}

// The record as written and read back: cells and units up to the last column written (a unit line
// wider than the record keeps only the unit cells of the record's columns).
std::string recordOf(const Store& s, int lastCol) {
    std::string out;
    for (long c = 0; c <= lastCol + 1; ++c) out += s.mstUnits(c) + "|";
    for (long r = 0; r <= 16; ++r)
        for (long c = 0; c <= lastCol; ++c) out += s.mstMatrix(c, r).toText() + "|";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    fuzz::Input in(data, size);
    s.progVersion = "2.07";
    s.nFixCols = 103;
    s.nAnalytes = static_cast<int>(in.byte() % 8);

    const std::string path = fuzz::writeScratch("a.mst", in.rest());
    // A cell of an earlier sequence where no file of up to 2000 rows reaches.
    s.mstMatrix(400, 2000) = Value("earlier sequence");
    const std::string before = sequenceOf(s);
    if (Load_Master(s, platform, path)) {
        fuzz::require(platform.messages.empty(), "a load that succeeds shows no message");
        fuzz::require(s.mstPhase >= 0 && s.mstPhase <= 3, "the phase is 0 to 3");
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
            fuzz::require(recordOf(t, s.mstLastCol) == cleanUserText(recordOf(s, s.mstLastCol)),
                          "a written record reads back unchanged");
        }
    } else {
        fuzz::require(platform.messages.size() == 1, "a refused load shows one message");
        fuzz::require(sequenceOf(s) == before, "a refused load leaves the sequence as it was");
    }
    return 0;
}
