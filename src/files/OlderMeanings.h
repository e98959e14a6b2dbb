#pragma once

// Master files written by earlier versions can hold, under titles the program still writes,
// figures of another meaning than the rows it saves now:
//  - rows saved with the common-lead correction held, in their measured-ratio columns, the ratios
//    after that correction, and the errors of their common-lead corrected ratios lacked the error
//    of the 204Pb signal the correction rests on;
//  - a Tzero ratio whose error was taken from its 95 % confidence band held the band's half-width,
//    under a title naming the interval, where rows now hold one sigma (the half-width over the
//    band's Student t).
// A record's own cells tell such rows apart. An interval title over which no row holds a figure
// yet is given the present one at opening. Rows cannot be: their cells keep the common-lead shares
// only to 0.1 % and none of them holds the band's Student t. A record with such rows opens for
// reading and export, and no result is saved into it, so that no column ever holds two meanings.

#include <string>
#include <vector>

namespace zelkor {
struct MasterArea;
struct ProgramArea;
struct WindowArea;
}  // namespace zelkor

namespace zelkor::files {

struct OlderMeanings {
    // Rows (1 on) saved with the common-lead correction by a version that stored the corrected
    // ratios as the measured ones.
    std::vector<int> leadRows;
    // Error columns under the older interval title (the measured, fractionation- and
    // common-lead corrected ratios' errors of a Tzero ratio), and the rows that hold a figure in
    // any of them: half-widths, or errors formed from them.
    std::vector<int> intervalCols;
    std::vector<int> intervalRows;
    // Error columns whose older interval title was given the present one, as no row held a figure
    // under it.
    std::vector<int> titlesBrought;

    bool refusesResults() const { return !leadRows.empty() || !intervalRows.empty(); }
};

// What in the record carries an older meaning; the record is left as it is.
OlderMeanings olderMeanings(const MasterArea& master);

// At opening: where no row holds a figure under the older interval title, gives those titles the
// present one; returns what the record still carries of an older meaning.
OlderMeanings bringOlderMeanings(MasterArea& master);

// The message at opening: the titles given the present meaning, and the rows that keep an older
// one, why they cannot be brought to it and what the user can do. Empty when there is nothing to
// say.
std::string olderMeaningsText(const MasterArea& master, const OlderMeanings& found);

// Whether results may be saved into the record in process: empty when they may, else the reason,
// after `notDone` ("The row is not saved").
std::string olderMeaningRefusal(const WindowArea& window, const MasterArea& master,
                                const ProgramArea& prog, const std::string& notDone);

}  // namespace zelkor::files
