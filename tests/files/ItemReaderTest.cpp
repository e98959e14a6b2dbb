#include <gtest/gtest.h>

#include "files/ItemReader.h"
#include "runtime/RunTimeError.h"

using zelkor::files::ItemReader;

using namespace zelkor;

namespace {

std::vector<Value> readAll(const std::string& text) {
    ItemReader in(text);
    std::vector<Value> items;
    while (!in.atEnd()) items.push_back(in.readItem());
    return items;
}

}  // namespace

TEST(ItemReader, ItemsAreQuotedTextNumbersLogicalsOrEmpty) {
    struct Case {
        const char* text;
        std::vector<Value> items;
    } cases[] = {
        {"\"Version 2.07\",\"x\"\r\n", {"Version 2.07", "x"}},
        {"1.5,-2E-3,#TRUE#,#FALSE#\r\n", {1.5, -0.002, true, false}},
        {"\"12\",12\r\n", {"12", 12.0}},  // a quoted number stays text
        {"1,,3\r\n", {1.0, Value(), 3.0}},
        {"\"\",2\r\n", {"", 2.0}},
        {"  7 ,  C:\\Zelkor-Defaults  \r\n", {7.0, "C:\\Zelkor-Defaults"}},
        {"\"a,b\",c,d\r\n", {"a,b", "c", "d"}},  // a comma inside quotes belongs to the item
        {"1\r2\n3\r\n4", {1.0, 2.0, 3.0, 4.0}},  // CR, LF and CR LF all end a line
        {"\r\n\r\n  5\r\n\r\n", {5.0}},          // empty lines before an item are skipped
        {"1 2,3\r\n", {"1 2", 3.0}},             // a blank does not separate items
        {"\"ab\"xy,3\r\n", {"ab", 3.0}},         // after the closing quote up to the delimiter
        {"1,2\r\n3,4,5\r\n6", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}},  // items counted, not lines
        {"0,5,,\r\n1,\r\n\r\n2",
         {0.0, 5.0, Value(), Value(), 1.0, Value(), 2.0}},  // empty last items
        {"\"a\",\r\n3,", {"a", Value(), 3.0, Value()}},
    };
    for (const auto& c : cases) EXPECT_EQ(readAll(c.text), c.items) << c.text;
}

TEST(ItemReader, LinesAreSkippedWholeAndTheEndIsAnError) {
    ItemReader in("head, with, commas\r\n\"x\",1\rlast");
    in.skipLine();
    EXPECT_EQ(in.readItem(), Value("x"));
    EXPECT_EQ(in.readItem(), Value(1.0));
    EXPECT_EQ(in.readLine(), "last");
    EXPECT_TRUE(in.atEnd());
    EXPECT_THROW(in.readItem(), RunTimeError);
    EXPECT_THROW(in.skipLine(), RunTimeError);

    ItemReader blanks("  \r\n \t\r\n");
    EXPECT_TRUE(blanks.atEnd());
    EXPECT_THROW(blanks.readItem(), RunTimeError);
    EXPECT_THROW(ItemReader::fromFile("/nonexistent/zelkor/file.dat"), RunTimeError);
}

// A quotation mark within a quoted text ends it early; the reader says so and keeps the item as
// it stands, so that a file holding one can be refused rather than read as a shorter text.
TEST(ItemReader, ATextCutByAQuotationMarkIsReported) {
    ItemReader in("\"Pb\"206\",\"\"\"x\"\"\" ,\"ok\" ,7\r\n");
    const struct {
        Value item;
        bool cut;
        const char* written;
    } expected[] = {
        {"Pb", true, "\"Pb\"206\""},
        {"", true, "\"\"\"x\"\"\""},
        {"ok", false, "\"ok\""},
        {7.0, false, "7"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(in.readItem(), e.item);
        EXPECT_EQ(in.lastItemCut(), e.cut) << e.written;
        EXPECT_EQ(in.lastItemAsWritten(), e.written);
    }
}
