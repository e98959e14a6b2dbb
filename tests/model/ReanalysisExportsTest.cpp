// Standards analysed again after the drift correction, as a user does it, and the exports of the
// master: each spot counts once, in every export and every grouping.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/MasterColumns.h"
#include "filelist/FullExport.h"
#include "filelist/IsoplotExport.h"
#include "filelist/SelectedExport.h"
#include "model/ModelWorld.h"

namespace zelkor::model {
namespace {

// How many lines of an export begin with each of the data files named (a new analysis of a file
// begins with its name too).
std::map<std::string, int> linesPerFile(const std::string& text,
                                        const std::vector<std::string>& names) {
    std::map<std::string, int> n;
    for (const std::string& name : names) n[name] = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\r', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        for (const std::string& name : names)
            if (line.rfind(name, 0) == 0) ++n[name];
        at = end + 1;
    }
    return n;
}

// Master S: the primary standard 91500 on rows 1, 5 and 9, Plesovice (St_2) on rows 2 and 7,
// GJ-1 (St_3) on rows 4 and 8. After the correction the secondary standard of row 4 and the
// primary of row 1 are selected and saved again: each goes into a line of its own.
TEST(StandardsAnalysedAgain, CountOnceInEveryExport) {
    ModelWorld w{1};
    w.strict = true;
    const auto run = [&](const std::string& action, int pick = 0) {
        ASSERT_TRUE(w.possible(action)) << action;
        w.nextPick = pick;
        w.act(action);
    };
    w.nextOpen(w.masterS);
    run("start: Open master file");
    run("up: select");
    run("up: Process all standards");
    run("up: start the correction");
    run("drift: accept every ratio and Save");
    run("up: Open next");
    for (int row : {4, 1}) {
        run("up: click a row on the status strip", row);
        run("up: select");
        run("up: select");
        run("up: Save and open next");
    }
    Store& s = w.s;
    ASSERT_EQ(s.nMultiProc, 3);
    ASSERT_NE(s.mstMatrix(mst::fileName, s.nFiles + 2).toText().find(mst::reanalysisNote),
              std::string::npos);

    const std::vector<std::string> primary = {"A01.csv", "A05.csv", "A09.csv"},
                                   gj1 = {"A04.csv", "A08.csv"};
    std::vector<std::string> standards = primary;
    standards.insert(standards.end(), gj1.begin(), gj1.end());
    s.expLud = 0;
    s.expRho = 0;
    for (int c = 0; c <= 11; ++c) s.Expo(c) = c;

    // export, grouping, the standards whose spots it lists
    const struct {
        const char* name;
        std::string (*build)(const Store&);
        int what;
        std::vector<std::string> listed;
    } cases[] = {
        {"Isoplot, one block", filelist::isoplotExportText, 0, standards},
        {"Isoplot, blocks", filelist::isoplotExportText, 1, standards},
        {"Isoplot, samples", filelist::isoplotExportText, 2, gj1},
        {"Isoplot, standards", filelist::isoplotExportText, 3, primary},
        {"Full", filelist::fullExportText, 1, standards},
        {"Selected, one block", filelist::selectedExportText, 0, standards},
        {"Selected, blocks", filelist::selectedExportText, 1, standards},
        {"Selected, standards", filelist::selectedExportText, 3, standards},
    };
    for (const auto& c : cases) {
        s.expWhat = c.what;
        const std::map<std::string, int> n = linesPerFile(c.build(s), standards);
        for (const std::string& name : standards) {
            const bool listed = std::find(c.listed.begin(), c.listed.end(), name) != c.listed.end();
            EXPECT_EQ(n.at(name), listed ? 1 : 0) << c.name << ": " << name;
        }
    }
}

}  // namespace
}  // namespace zelkor::model
