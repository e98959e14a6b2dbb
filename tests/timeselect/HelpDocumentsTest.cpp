#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "settings/frm_Defaults.h"
#include "support/FakePlatform.h"
#include "timeselect/frm2_UP.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The text with every run of blanks and line ends as one blank, as a reader sees it.
std::string asRead(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

}  // namespace

// The two documents of the Help menus are built beside the program as PDFs with real content.
TEST(HelpDocuments, EachIsAPdfOfSeveralPages) {
    for (const char* name : {"Zelkor-equations.pdf", "Zelkor-introduction.pdf"}) {
        SCOPED_TRACE(name);
        const std::string pdf = fileText(std::string(ZELKOR_PROGRAM_DIR) + "/" + name);
        ASSERT_FALSE(pdf.empty()) << "missing beside the program";
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        // Page objects are "/Type /Page"; the page tree is "/Type /Pages".
        int pages = 0;
        for (std::size_t at = 0; (at = pdf.find("/Type /Page", at)) != std::string::npos; ++at)
            if (pdf.compare(at + 11, 1, "s") != 0) ++pages;
        EXPECT_GT(pages, 1);
    }
}

// The introduction tells what bulk processing does: each file keeps the selection of the one
// before it, and only the ticked option gives every file the pre-defined selection. The controls
// it names are those of the windows.
TEST(HelpDocuments, TheIntroductionSaysWhatBulkProcessingDoes) {
    using namespace zelkor;
    Store s;
    test::FakePlatform platform;
    Program prog{s, platform};
    auto& up = prog.form<timeselect::frm2_UP>();
    auto& defaults = prog.form<settings::frm_Defaults>();
    const std::string intro =
        asRead(fileText(std::string(ZELKOR_SOURCE_DIR) + "/data/help/Zelkor-introduction.md"));
    ASSERT_FALSE(intro.empty());
    auto quoted = [](const std::string& caption) { return "\"" + caption + "\""; };
    for (const std::string& said :
         {quoted(up.cmdProcStd.Caption()), quoted(up.cmdProcSamp.Caption()),
          quoted(up.chkPrePrompt.Caption()) + " of the pre-defined selection ticked",
          quoted(defaults.chkFormer.Caption()),
          std::string("keeps the blank and signal interval of the file before it, provided it "
                      "has as many time slices"),
          std::string("rows marked \"rejected\" are passed over"),
          std::string("stops at the first file it cannot reduce")})
        EXPECT_NE(intro.find(said), std::string::npos) << said;
    EXPECT_EQ(intro.find("applies the pre-defined selection to all"), std::string::npos);
}
