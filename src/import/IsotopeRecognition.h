#pragma once

// Gives the columns of freshly read data their meaning: the isotope roles (by the fixed spellings
// of the isotope names and the user's own heads), the display positions, the mercury reference,
// counts to count rates, and the merging of consecutive time slices. Called by the raw-file
// readers and the clipboard import once the arrays are filled; a run-time error passes to them.

namespace zelkor {

struct Store;

// Marks the signal start of the new data as not yet searched.
void Split_Isotope_Names(Store& s);

void Recognize_Isotopes(Store& s);

}  // namespace zelkor
