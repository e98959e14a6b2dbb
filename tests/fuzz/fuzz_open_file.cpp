// Opening a data file end to end, as the time-selection window does with the delivered settings:
// clearing, reading, recognition, volt conversion, the missing-isotope checks and the reduction.
// No error leaves the opening, and an opening without any message leaves finite count rates.

#include <string>

#include "FuzzSupport.h"
#include "core/Program.h"
#include "core/Store.h"
#include "timeselect/frm2_UP.h"

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ProgramSession& session =
        *new fuzz::ProgramSession([](Store& s) { s.setPrePrompt = 0; });
    Store& s = session.s;
    fuzz::Input in(data, size);

    const unsigned kind = in.byte() % 3;
    const unsigned layout = in.byte();
    s.setCSVisoLINE = s.setTXTisoLINE = s.setXLisoLINE = static_cast<long>(layout % 3) + 1;
    s.setCSVdatLINE = s.setTXTdatLINE = s.setXLdatLINE = static_cast<long>((layout >> 2) % 4) + 1;
    s.setCSVfirstCOL = s.setTXTfirstCOL = s.setXLfirstCOL = static_cast<long>((layout >> 4) % 4);
    s.setCSVtime = s.setTXTtime = s.setXLtime = static_cast<long>((layout >> 6) % 3);
    const unsigned flags = in.byte();
    s.setCPS = (flags & 1) ? 1 : 0;
    s.setFusion = static_cast<int>((flags >> 1) & 3);

    const char* names[] = {"a.csv", "a.txt", "a.xl"};
    s.dataFilePath = fuzz::writeScratch(names[kind], in.rest());
    session.platform.messages.clear();
    session.prog.form<frm2_UP>().Open_Manager();
    if (session.platform.messages.empty() && s.dataReadFlag == 1) fuzz::requireSoundAnalysis(s, 1);
    return 0;
}
