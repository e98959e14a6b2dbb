#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// The two documents of the Help menus are built beside the program as PDFs with real content.
TEST(HelpDocuments, EachIsAPdfOfSeveralPages) {
    for (const char* name : {"Zelkor-equations.pdf", "Zelkor-introduction.pdf"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(ZELKOR_PROGRAM_DIR) + "/" + name, std::ios::binary);
        ASSERT_TRUE(in) << "missing beside the program";
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string pdf = bytes.str();
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        // Page objects are "/Type /Page"; the page tree is "/Type /Pages".
        int pages = 0;
        for (std::size_t at = 0; (at = pdf.find("/Type /Page", at)) != std::string::npos; ++at)
            if (pdf.compare(at + 11, 1, "s") != 0) ++pages;
        EXPECT_GT(pages, 1);
    }
}
