#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/ExportFile.h"
#include "files/StandardsFile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using namespace zelkor;
using platform::Answer;
using test::FakePlatform;
using test::TempDir;

namespace {

// A writer of a settings or export file, handed one user text to write.
struct Writer {
    const char* file;     // the file it writes, in the temporary folder
    const char* refusal;  // how its refusal begins
    std::function<bool(Store&, FakePlatform&, const std::string& path, const std::string& text)>
        write;
};

const Writer writers[] = {
    {"x.def", "The default file was not saved",
     [](Store& s, FakePlatform& p, const std::string& path, const std::string& text) {
         s.setCritText(3) = Value(text);
         return files::Save_Defaults(s, s, p, path);
     }},
    {files::standardsFileName, "'Zelkor-standards.txt' was not saved",
     [](Store& s, FakePlatform& p, const std::string&, const std::string& text) {
         s.nStd = 2;
         s.stdName(1) = "Plesovice";
         s.stdName(2) = text;
         return files::Save_Standards(s, s, p);
     }},
    {"x.FOR-ISOPLOT", "The export file was not saved",
     [](Store& s, FakePlatform& p, const std::string& path, const std::string& text) {
         return files::Save_Export(s, p, path, "File:\t" + text + "\tAge\r1\t2\t3");
     }},
};

}  // namespace

// A text the file's code page cannot hold is refused and named, before any question, and the file
// keeps what it held; one the code page holds is written in it.
TEST(UserText, WritersRefuseATextTheirCodePageWouldAlter) {
    const struct {
        const char* text;
        const char* bytes;  // the text in the file; null when refused
    } texts[] = {
        {"Probe \xC5\x99 A01", nullptr},               // r with caron
        {"Qinghu \xE6\xB8\x85\xE6\xB9\x96", nullptr},  // Chinese
        {"bad \xC3", nullptr},                         // a cut UTF-8 sequence
        {"Pl\xC5\xA1 \xC3\xA9 \xC3\xBC \xC2\xB1 \xE2\x82\xAC", "Pl\x9A \xE9 \xFC \xB1 \x80"},
    };
    for (const Writer& w : writers) {
        for (const auto& t : texts) {
            SCOPED_TRACE(std::string(w.file) + " / " + t.text);
            TempDir dir;
            Store s;
            s.programTitle = "Zelkor";
            s.defaultsDir = dir.path();
            const std::string path = dir.write(w.file, "old");
            FakePlatform platform;
            platform.answers.push_back(Answer::Yes);  // to the overwrite question
            const bool written = w.write(s, platform, path, t.text);
            if (t.bytes) {
                EXPECT_TRUE(written) << platform.lastMessage();
                EXPECT_NE(test::fileBytes(path).find(t.bytes), std::string::npos);
                continue;
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(test::fileBytes(path), "old");
            ASSERT_EQ(platform.messages.size(), 1u);
            const std::string& message = platform.messages[0].text;
            EXPECT_EQ(message.rfind(std::string(w.refusal) + ": the text '" + t.text + "'", 0), 0u)
                << message;
            EXPECT_NE(message.find("code page 1252"), std::string::npos);
            EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
        }
    }
}
