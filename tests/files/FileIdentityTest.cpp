// A data file told by its size and hash: one whose line ends were converted is the file recorded
// where its lines are the recorded file's, each ended as that file ended them.

#include <gtest/gtest.h>

#include <string>

#include "files/FileIdentity.h"

namespace zelkor {
namespace {

TEST(FileIdentity, AFileIsTheRecordedOneButForItsLineEndsOnlyWhereEveryLineIsThere) {
    const std::string lines[] = {"generated", "Time,U238,Pb204", "0.25,10.5,3", "0.5,11,4"};
    const auto joined = [&](const std::string& end, const std::string& last) {
        std::string t;
        for (const std::string& l : lines) t += l + end;
        return t.substr(0, t.size() - end.size()) + last;
    };
    struct Case {
        const char* name;
        std::string recorded, now;
        bool same;
    };
    const Case cases[] = {
        {"CR LF written as LF", joined("\r\n", "\r\n"), joined("\n", "\n"), true},
        {"LF written as CR LF", joined("\n", "\n"), joined("\r\n", "\r\n"), true},
        {"CR written as LF", joined("\r", "\r"), joined("\n", "\n"), true},
        {"the last line without an end", joined("\r\n", ""), joined("\n", ""), true},
        {"mixed ends written as LF", "a\r\nb\nc\r\n", "a\nb\nc\n", false},
        {"a line end added at the end", joined("\r\n", ""), joined("\n", "\n"), false},
        {"a figure changed", joined("\r\n", "\r\n"), joined("\n", "\n").replace(30, 1, "7"), false},
        {"the very bytes", joined("\r\n", "\r\n"), joined("\r\n", "\r\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string own;
        EXPECT_EQ(files::sameButLineEnds(c.now, static_cast<long long>(c.recorded.size()),
                                         files::contentHash(c.recorded), own),
                  c.same);
        if (c.same) EXPECT_EQ(own, files::contentHash(c.now));
    }
}

}  // namespace
}  // namespace zelkor
