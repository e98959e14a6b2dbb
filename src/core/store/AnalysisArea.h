#pragma once

// The current analysis: the slices read from one data file, its analytes, and who owns it.
//
// Written by import/ (the readers, isotope recognition, the clipboard import, the mercury and
// missing-isotope dialogs), core/Store (Clear_Data), core/AnalysisOwner (the owner), timeselect/
// (start values, opening a file, the mercury choice of a new sequence), settings/ (mercury and
// ratio choices, the file-structure request), reduction/ (low-count marks) and plots/ (the read
// flag, once drawn).

#include <memory>
#include <string>

#include "core/DataSource.h"
#include "core/Limits.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct AnalysisArea {
    int nSlices = 0, nAnalytes = 0;  // 0 while no data has been read
    int nSlicesPrev = 0;
    VbArray<std::string, limits::analytes> analyteName;  // column j
    // (slice i, column j); the reduction reads a few columns over every slice, so each column's
    // slices lie next to each other.
    VbArray2<double, limits::slices, limits::analytes, RunIndex::second> rawSignal;
    VbArray<Value, limits::slices> sliceTime;  // slice i, seconds; empty text after Clear_Data
    int hasTime = 0;
    // The head of the time column: the times are read as seconds, whatever unit it names.
    std::string timeHead;
    int dataReadFlag = 0;  // 1 from a read of new data until the file is accepted or drawn
    Value fileStructureText;
    int idxPb204 = 0, idxPb206 = 0, idxPb207 = 0, idxPb208 = 0, idxTh232 = 0, idxU235 = 0,
        idxU238 = 0;
    int idxHg198 = 0, idxHg199 = 0, idxHg200 = 0, idxHg201 = 0, idxHg202 = 0;
    int idxHgRef = 0, massHgRef = 0;
    Value calcU235, calcU238;  // 0 when appended by calculation, empty text when measured
    // The mercury isotope question is settled for this file.
    bool hgChoiceDone = false;
    int hgMoreFix = 0, hgIsoFixed = 0;
    VbArray<int, limits::analytes> dispIso;              // display position p -> analyte column
    VbArray<std::string, limits::analytes> dispIsoName;  // display position p -> label
    VbArray<std::string, 15> quoxIsoName;  // analyte labels of the solution mode (position p)
    VbArray<Value, limits::analytes> aliasPending;  // working copy of analyteNameInFile
    VbArray<int, 12> ratioAnalyteIndex;             // column of ratioName(i)
    VbArray<int, limits::analytes> nLowSlices;      // column j
    // The data the analysis in memory (slices, selection, results) was read from: the file's path
    // and the name the windows show, valid while analysisOwned (core/AnalysisOwner).
    // analysisLoad counts the reads and emptyings; analysisReducedLoad is the count the last
    // complete reduction worked on.
    bool analysisOwned = false;
    std::string analysisPath, analysisName;
    int analysisLoad = 0, analysisReducedLoad = -1;
    // The settings in force changed since the last reduction of the analysis in memory (a default
    // file was loaded): its results were computed with others until it is reduced again.
    bool reducedWithOtherSettings = false;
    // How the last data file read was read (import/DataSources); a row saved from the analysis
    // records it when its path is analysisPath.
    DataSource analysisSource;
    // What its hash and figures are taken of, until a row first asks for them (then released).
    std::shared_ptr<const ReadContent> analysisContent;
};

}  // namespace zelkor
