#pragma once

// Whole-file reading and safe writing. Readers take a file's bytes at once; writers write to a
// temporary file in the target's directory and rename it over the target only after a complete
// write, so a failed save never destroys the previous file.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/FileStamp.h"

namespace zelkor::files {

// Joins a directory and a name with the native separator (the program's "\" between path parts).
std::string joinPath(const std::string& dir, const std::string& name);

// The file's bytes, or false when it cannot be opened or read.
bool readFileBytes(const std::string& path, std::string& bytes);
// The file's text in UTF-8 (see vb::fileTextToUtf8), or false.
bool readFileText(const std::string& path, std::string& text);
// The text of a file this program wrote itself, always read in the 8-bit code page it writes:
// bytes that merely happen to form valid UTF-8 keep their own characters. False when unreadable.
bool readFileCp1252(const std::string& path, std::string& text);

// The text of a settings file that people edit by hand (the default file, the table of reference
// materials): the 8-bit code page the program writes, or UTF-8 where the bytes are UTF-8 beyond
// plain ASCII, as an editor saves them (a leading byte-order mark is dropped). A UTF-8 file is
// taken only when the code page holds every character of it, so that the program can write it
// back. Refused, with `refusal` saying what the file holds and where: a UTF-8 file with a
// character the code page cannot hold, a file saved as UTF-16, and code-page bytes beside UTF-8
// text (lines pasted from an editor of the other encoding), which neither reading would give as
// written.
bool settingsFileText(const std::string& bytes, std::string& text, std::string& refusal);
// Whether the bytes are text saved as UTF-16: led by its byte-order mark, or, without one, with
// every other byte a NUL as plain letters and digits are in UTF-16. Zero bytes elsewhere (a
// workbook, another program's file) are no UTF-16 text.
bool savedAsUtf16(std::string_view bytes);
// True when bytes written for a settings file read back by settingsFileText as exactly `text`.
bool readsBackAs(const std::string& bytes, const std::string& text);

// The line (from 1) that holds the byte at offset; CR LF, a lone CR and a lone LF end a line.
int lineAt(std::string_view text, std::size_t offset);

// Writes bytes through a temporary file and a rename, then syncs the folder so that the new file
// survives a power loss. A symbolic link is written through to the file it names; a target
// without write permission is refused. False when anything fails; the target is then unchanged.
// `written`, when given, receives the stamp of the new file as it took the target's place, never
// that of a writer coming right after. `beforeRename`, when given, is handed a descriptor of the
// complete new file (open for reading and writing) just before it takes the target's place, so
// that a lock taken on it holds from the first moment the file stands there. `keptOpen`, when
// given, receives a descriptor of the new file (of the same open file description, so holding
// such locks) once it took the target's place, which the caller closes; -1 where it did not.
bool writeFileAtomic(const std::string& path, const std::string& bytes,
                     FileStamp* written = nullptr,
                     const std::function<void(int)>& beforeRename = {}, int* keptOpen = nullptr);
// The temporary file a write to path goes through: hidden beside the file it replaces.
std::string temporaryPathFor(const std::string& path);
// Appends bytes to a file (created when missing) by rewriting it whole through writeFileAtomic, so
// that a failure leaves the file as it was, never with a part of the appended bytes. False when
// the existing file cannot be read or the new one cannot be written.
bool appendFileAtomic(const std::string& path, const std::string& bytes);

bool fileExists(const std::string& path);
// True when a file stands at path (or where its link leads) that writeFileAtomic refuses to
// replace because it is protected against writing.
bool writeProtectedFile(const std::string& path);

}  // namespace zelkor::files
