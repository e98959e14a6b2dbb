// The master-table grid of the file-list window (content view) and the rejection matrix of a
// loaded master file, in either edition: whatever cells the file holds, both windows show the
// record without an error, every cell as the record holds it, and a rejected row struck through.

#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "core/MasterColumns.h"
#include "core/Program.h"
#include "core/Store.h"
#include "filelist/frm_FileList.h"
#include "filelist/frm_FileMatrix.h"
#include "support/FakePlatform.h"

using zelkor::filelist::frm_FileList;
using zelkor::filelist::frm_FileMatrix;

using namespace zelkor;

namespace {

// The grid shows rows 1..n of the record in grid rows 2..n+1, columns 0..lastCol as their text.
void requireRecordShown(const forms::Grid& g, const Store& s, int lastCol) {
    const int n = s.nFiles + std::max(s.nMultiProc, 0);
    fuzz::require(g.rows() == n + 10, "the grid has ten rows more than the record");
    fuzz::require(g.cols() > lastCol, "the grid has every column shown");
    for (int c = 1; c <= lastCol; ++c) {
        fuzz::require(g.cellText(0, c) == s.mstMatrix(c, 0).toText(), "titles as in the record");
        fuzz::require(g.cellText(1, c) == s.mstUnits(c), "units as in the record");
    }
    // The first rows and the last: a file's record may run to 2000 rows.
    for (int r = 1; r <= n; r = r < 16 ? r + 1 : std::max(r + 1, n)) {
        const bool rejected = s.mstMatrix(mst::remark, r).equals(std::string("rejected"));
        for (int c = 0; c <= lastCol; ++c) {
            fuzz::require(g.cellText(r + 1, c) == s.mstMatrix(c, r).toText(),
                          "every cell as the record holds it");
            fuzz::require(g.cellFormat(r + 1, c).strike == (rejected && c != mst::remark),
                          "a rejected row, and only one, is struck through");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    static Program& prog = *new Program(s, platform);
    fuzz::Input in(data, size);
    fuzz::masterSession(s, in);
    s.edition = in.byte() % 2 == 0 ? 1 : 4;

    if (!fuzz::loadMasterSoundly(s, platform, in.rest())) return 0;

    s.fileListMode = 2;
    auto& list = prog.form<frm_FileList>();
    list.Show();
    fuzz::require(platform.messages.empty(), "the master-table grid shows a loaded master file");
    requireRecordShown(list.FlexGrid2, s, mst::recordEnd(s));

    auto& matrix = prog.form<frm_FileMatrix>();
    matrix.Show();
    fuzz::require(platform.messages.empty(), "the rejection matrix shows a loaded master file");
    requireRecordShown(matrix.FlexGrid2, s, s.nFixCols);

    matrix.Unload();
    list.Unload();
    return 0;
}
