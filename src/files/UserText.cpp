#include "files/UserText.h"

#include <algorithm>

#include "runtime/VbText.h"

namespace zelkor::files {

bool toCodePage(std::string text, std::string_view separators, std::string& bytes,
                std::string& misfit) {
    // Checked before the conversion, which alters the text in place: the refusal names the item
    // as the user wrote it.
    if (const std::size_t at = vb::cp1252Misfit(text); at != std::string_view::npos) {
        const std::size_t from = text.find_last_of(separators, at);
        const std::size_t begin = from == std::string::npos ? 0 : from + 1;
        const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
        misfit = text.substr(begin, end - begin);
        bytes.clear();
        return false;
    }
    bytes = vb::utf8ToCp1252(std::move(text));
    return true;
}

std::string cannotHoldText(const CodePageRefusal& refusal, std::string_view what,
                           std::string_view text) {
    std::string out;
    out.append(refusal.notDone).append(": ").append(what).append(" '").append(text);
    out.append("' cannot be stored in it unchanged.\r\r").append(refusal.holder);
    out.append(" holds Windows Western characters only (code page 1252)").append(refusal.besides);
    out.append(". ").append(refusal.remedy);
    return out;
}

}  // namespace zelkor::files
