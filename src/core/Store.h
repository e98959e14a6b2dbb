#pragma once

// The one store of shared program state. Every window and procedure reads and writes it by the
// variables' fixed names; windows hand work to each other by setting its modes and flags before
// they show the next window. One instance lives for the whole run; it is created by main and handed
// by reference, never copied. Its members are grouped in one struct per area (core/store/), each
// saying who writes it; Store inherits them all, so every member keeps its plain name.
//
// Types: a variable that only ever holds one kind of value has its C++ type. `Value` is used where
// kinds mix or emptiness matters: every default-file setting (so that each keeps its kind through a
// save and a load), master-record cells, bounds that are empty text while not set, and texts such
// as "n. c." that stand in for numbers. Arrays have inclusive bounds 0..Hi and check every index.

#include "core/store/AgesArea.h"
#include "core/store/AnalysisArea.h"
#include "core/store/DriftArea.h"
#include "core/store/FileListArea.h"
#include "core/store/HandOverArea.h"
#include "core/store/MasterArea.h"
#include "core/store/ProgramArea.h"
#include "core/store/RefinementArea.h"
#include "core/store/ResultsArea.h"
#include "core/store/SelectionArea.h"
#include "core/store/SettingsArea.h"
#include "core/store/StandardsArea.h"
#include "core/store/StatTablesArea.h"
#include "core/store/TimePlotArea.h"
#include "core/store/WindowArea.h"

namespace zelkor {

struct Store : ProgramArea,
               SettingsArea,
               AnalysisArea,
               SelectionArea,
               ResultsArea,
               AgesArea,
               RefinementArea,
               MasterArea,
               FileListArea,
               StandardsArea,
               StatTablesArea,
               WindowArea,
               TimePlotArea,
               DriftArea,
               HandOverArea {
    Store() = default;
    // Takes the store: one store for the run, never copied.
    Store(const Store&) = delete;
    // Takes the store: as the copy.
    Store& operator=(const Store&) = delete;
};

// Resets the per-file working state before a new data file or clipboard table is read. It works
// over the ranges of the data being replaced: nSlices and nAnalytes as they stand.
// Takes the store: it empties the analysis, its selection, results, ages and plots alike.
void Clear_Data(Store& s);

}  // namespace zelkor
