// Default files: a load either takes every setting or none; what it took is every value whole and
// under its own name, every text one the file holds as it stands; and it saves and loads back to
// the same file.

#include <string>

#include "FuzzSupport.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/ItemReader.h"
#include "files/TextFile.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"

using zelkor::files::defaultFileBytes;
using zelkor::files::defaultFileLayout;
using zelkor::files::defaultFileTextMisfit;
using zelkor::files::DefaultItem;
using zelkor::files::DefaultLine;
using zelkor::files::ItemReader;
using zelkor::files::Load_Defaults;
using zelkor::files::readsBackAs;
using zelkor::files::sameKey;
using zelkor::files::settingsFileText;
using zelkor::files::slotLabelFits;
using zelkor::files::slotLabels;

using namespace zelkor;

namespace {

std::string settingsOf(const Store& s) {
    return defaultFileBytes(s) + std::to_string(s.commPbOn) + "|" + s.defaultFileName;
}

// Reads the file again, line by line: each key of the layout stands on its line, and each setting
// holds the item of its own line, one its rule takes.
void requireEveryValueUnderItsName(const std::string& bytes, const Store& s) {
    std::string text, refusal;
    fuzz::require(settingsFileText(bytes, text, refusal),
                  "a file taken is one the program can hold");
    ItemReader in(text);
    try {
        for (const DefaultLine& line : defaultFileLayout()) {
            if (line.readWhole) {
                in.readLine();
                continue;
            }
            for (const DefaultItem& item : line.items) {
                const Value read = in.readItem();
                if (item.checked && item.fixed.isText())
                    fuzz::require(read.isText() && sameKey(read.text(), item.fixed.text()),
                                  "every line of a file taken carries its key");
                if (!item.set) continue;
                fuzz::require(!in.lastItemCut(), "no text taken was cut by a quotation mark");
                if (line.slot > 0 && &item == &line.items[1])
                    fuzz::require(slotLabelFits(line.slot, slotLabels(s)),
                                  "the label of a known isotope's slot names it");
                fuzz::require(item.rule.accepts(read),
                              "every value taken is one its setting takes");
                fuzz::require(item.get(s) == item.rule.taken(read),
                              "every setting holds the value of its own line");
                fuzz::require(!read.isText() || defaultFileTextMisfit(read.text()).empty(),
                              "every text taken is one a default file holds as it stands");
            }
        }
    } catch (const RunTimeError&) {
        fuzz::require(false, "a file taken holds every line");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    fuzz::Input in(data, size);
    s.defaultFileName = "previous.def";

    const std::string input(in.rest());
    const std::string path = fuzz::writeScratch("a.def", input);
    const std::string before = settingsOf(s);
    if (Load_Defaults(s, platform, path, "previous.def")) {
        fuzz::require(platform.messages.empty(), "a load that succeeds shows no message");
        requireEveryValueUnderItsName(input, s);
        const std::string saved = defaultFileBytes(s);
        // The save refuses settings whose bytes would read back as other characters.
        if (!readsBackAs(saved, vb::cp1252ToUtf8(saved))) return 0;
        static Store& t = *new Store;  // a second store, made once: a store is large
        fuzz::require(Load_Defaults(t, platform, fuzz::writeScratch("b.def", saved), ""),
                      "a default file the program wrote loads back");
        fuzz::require(defaultFileBytes(t) == saved, "a saved default file loads back unchanged");
    } else {
        fuzz::require(platform.messages.size() == 1, "a refused load shows one message");
        fuzz::require(settingsOf(s) == before, "a refused load leaves every setting as it was");
    }
    return 0;
}
