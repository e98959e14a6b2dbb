/*
 * Stands in for the platform in tests. Each message box, file dialog and shell open is recorded in
 * a public list, and each answer comes from the front of a queue the test fills. When a queue is
 * empty, a fixed default applies. File times come from the explicit map first and otherwise from
 * the disk.
 */
#include "support/FakePlatform.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace zelkor::test {

using platform::Answer;

Answer FakePlatform::msgBox(const platform::MessageBox& box) {
    messages.push_back(box);
    if (whileMessageShows) {
        // The hook may show a message itself; it runs once per box it was set for.
        auto hook = std::move(whileMessageShows);
        // The hook is moved out and cleared before it runs, so a message box shown from inside the
        // hook finds no hook and does not start it again.
        whileMessageShows = nullptr;
        hook();
    }
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With no scripted answer left, the buttons decide: No for either yes/no box, Cancel for
    // OK/Cancel, and OK for a lone OK button.
    switch (box.buttons) {
        case platform::Buttons::YesNo:
        case platform::Buttons::YesNoCancel:
            return Answer::No;
        case platform::Buttons::OKCancel:
            return Answer::Cancel;
        case platform::Buttons::OK:
            break;
    }
    return Answer::OK;
}

std::optional<std::string> FakePlatform::openFile(const platform::FileDialog& dlg) {
    openDialogs.push_back(dlg);
    // An empty script stands for a cancelled dialog; the dialog is still recorded first.
    if (openAnswers.empty()) return std::nullopt;
    auto a = openAnswers.front();
    openAnswers.pop_front();
    return a;
}

std::optional<std::string> FakePlatform::saveFile(const platform::FileDialog& dlg) {
    saveDialogs.push_back(dlg);
    if (saveAnswers.empty()) return std::nullopt;
    auto a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
}

// The initial colour is ignored; only the script decides the result.
std::optional<long> FakePlatform::chooseColor(long) {
    if (colorAnswers.empty()) return std::nullopt;
    auto a = colorAnswers.front();
    colorAnswers.pop_front();
    return a;
}

bool FakePlatform::shellOpen(const std::string& target) {
    shellOpened.push_back(target);
    // Every target is recorded, and opening it always reports success.
    return true;
}

std::optional<platform::DateTime> FakePlatform::fileModified(const std::string& path) {
    // An entry in fileTimes wins even when the file exists on disk.
    if (auto it = fileTimes.find(path); it != fileTimes.end()) return it->second;
    std::error_code ec;
    auto t = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    // The file clock may count from another epoch, so the file time is shifted by the gap between
    // the two clocks' present times.
    auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        t - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    std::time_t tt = std::chrono::system_clock::to_time_t(sys);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // The tm fields count years from 1900 and months from 0, so tm_year 126 and tm_mon 11 give
    // 2026 and 12.
    return platform::DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                              tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

}  // namespace zelkor::test
