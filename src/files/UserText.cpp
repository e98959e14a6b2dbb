/*
 * Converts user text to the cp1252 bytes the program's files hold, and builds the messages that
 * name what cannot be held. toCodePage refuses a text with a character outside the code page;
 * toSettingsCodePage also requires that the bytes read back unchanged through settingsFileText;
 * characterAt and utf8MisfitText serve a reader's refusal, cannotHoldText a writer's.
 */
#include "files/UserText.h"

#include <algorithm>

#include "files/TextFile.h"
#include "runtime/VbText.h"

namespace zelkor::files {

namespace {

// The item of text that holds the character at `at`: the text between the nearest separators.
std::string itemAround(const std::string& text, std::size_t at, std::string_view separators) {
    const std::size_t from = text.find_last_of(separators, at);
    const std::size_t begin = from == std::string::npos ? 0 : from + 1;
    // With no separator after at, find_first_of gives npos and min clamps it to the end. Example:
    // "a,bé,c" with separator "," and at = 3 (on é) gives begin 2, end 5, so "bé".
    const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
    return text.substr(begin, end - begin);
}

}  // namespace

bool toCodePage(std::string text, std::string_view separators, std::string& bytes,
                std::string& misfit) {
    // Checked before the conversion, which alters the text in place: the refusal names the item
    // as the user wrote it.
    if (const std::size_t at = vb::cp1252Misfit(text); at != std::string_view::npos) {
        misfit = itemAround(text, at, separators);
        bytes.clear();
        return false;
    }
    bytes = vb::utf8ToCp1252(std::move(text));
    return true;
}

bool toSettingsCodePage(std::string text, std::string_view separators, std::string& bytes,
                        std::string& misfit) {
    if (!toCodePage(text, separators, bytes, misfit)) return false;
    if (readsBackAs(bytes, text)) return true;
    // The item blamed is the one holding the first byte at or above 0x80, as only such bytes can
    // make the settings reader take the file for UTF-8 or mixed text.
    const auto beyondAscii = std::find_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    misfit = itemAround(text, static_cast<std::size_t>(beyondAscii - text.begin()), separators);
    bytes.clear();
    return false;
}

std::string_view characterAt(std::string_view text, std::size_t at) {
    // Steps over continuation bytes (10xxxxxx) after the lead byte; "é" at 0, bytes C3 A9, gives
    // end 2.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(at, end - at);
}

std::string utf8MisfitText(std::string_view text, std::size_t misfit) {
    return "Line " + std::to_string(lineAt(text, misfit)) + " holds the character '" +
           std::string(characterAt(text, misfit)) +
           "', which Windows Western text (code page 1252) cannot hold: the file was saved as "
           "UTF-8. Replace the character, or save the file again as Windows Western (ANSI) text.";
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
