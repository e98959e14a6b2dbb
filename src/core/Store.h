#pragma once

// The one store of shared program state. Every window and procedure reads and writes it by the
// variables' fixed names; windows hand work to each other by setting its modes and flags before
// they show the next window. One instance lives for the whole run; it is created by main and handed
// by reference, never copied.
//
// Types: a variable that only ever holds one kind of value has its C++ type. `Value` is used where
// kinds mix or emptiness matters: every default-file setting (so that each keeps its kind through a
// save and a load), master-record cells, bounds that are empty text while not set, and texts such
// as "n. c." that stand in for numbers. Arrays have inclusive bounds 0..Hi and check every index.

#include <string>
#include <vector>

#include "core/PolyModel.h"
#include "platform/Platform.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct Store {
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // ---- Program identity, paths and editions -------------------------------------------------
    std::string progVersion;
    std::string programTitle;
    int edition = 0;       // 1 laser U-Pb (the one that runs), 4 solution U-Th-Sm
    int recordLayout = 0;  // always 1
    std::string appPath;   // program directory: statistical tables, start-path file, help
    std::string defaultsDir;
    std::string defaultFileName, defaultFilePath;
    std::string lastDataDir;
    std::string dataFileName, dataFilePath;
    std::string pickedFileName;
    std::string seqDataDir;  // ends in the path separator
    std::string mstPath, mstName, mstDataDir;
    std::string exportPath, logFileName;

    // ---- Constants (set once by Main) ---------------------------------------------------------
    double lambda238 = 0, lambda235 = 0, lambda232 = 0;
    double lambda238Err = 0, lambda235Err = 0;
    int nFixCols = 0;  // 103 fixed master columns before the per-analyte blocks

    // ---- Settings: one variable per default-file key -------------------------------------------
    Value Method;
    Value setCSVisoLINE, setCSVdatLINE, setCSVfirstCOL, setCSVtime;
    Value setTXTisoLINE, setTXTdatLINE, setTXTfirstCOL, setTXTtime;
    Value setXLisoLINE, setXLdatLINE, setXLfirstCOL, setXLtime;
    Value setUseCoName, setUseCoIsoLINE, setUseCoDatLINE, setUseCoFirstCOL, setUseCoTime;
    Value setUseTaName, setUseTaIsoLINE, setUseTaDatLINE, setUseTaFirstCOL, setUseTaTime;
    Value setBrowse, setSerialNo1, setSerialNo2, setSerialNo3, setAgeErr, setSTDabbr;
    Value Hg8_4, Hg9_4, Hg0_4, Hg1_4, Hg2_4, Pb6_4, Pb7_4, Pb8_4, UU8_5;
    Value Hg8_4er, Hg9_4er, Hg0_4er, Hg1_4er, Hg2_4er, Pb6_4er, Pb7_4er, Pb8_4er, UU8_5er;
    Value setFusion, col_BL, col_YE, setLinear, setLinearRatios, setCPS;
    Value set_68, set_75, set_082, set_382, set_76, set_R6, set_R7;
    Value setShowM_Tz, setShowSkew, setShowEPE, setLinReg, setConc, setAge, setXYnorm, setXYcorr;
    Value setFormer, setConcordia, setBzz_Prompt, setZizzRange, setZizzType, setBzzPlot,
        setBzzMethod;
    Value setMinMaxBL, setMinMax;
    Value setOL_68, setOL_75, setOL_082, setOL_382, setOL_76, setOL_method, setOL_SD;
    Value setGrubbsProb, setGrubbsIter, rejup;
    Value setHg_corr, setHgSignalI, setHgSignalN, setComm_Pb, set235_Calc;
    Value setTzero, setDelay, setErr_times, setTzerEr, setComments;
    Value expWhat, expLud, expRho, expSave, expEXT1, expEXT2;
    Value setMaxiWin, setPrePrompt, setPreSelSec, setPreSelAbs, setPreSelB1, setPreSelB2,
        setPreSel1, setPreSel2, setPreSelD, setPreSelL;
    Value setSig1, setSig2, setSig3, setSig4;
    Value setMilliV, setVoltFactor, set75_Ratio, setLoD, setDriftEr, setFixEr, setRefine, setDecOut;

    VbArray<Value, 10> setMineral;          // mineral abbreviations in file names
    VbArray<Value, 22> expItem;             // kept by the default file only
    VbArray<Value, 100> analyteNameInFile;  // analyte slot s = 1..20: column head in data files
    VbArray<Value, 100> analyteAbbr;        // slot s: label
    VbArray<Value, 100> dwellTime;          // slot s: seconds
    VbArray<Value, 20> voltFlag;            // slot s: 1 = measured as a voltage
    VbArray<Value, 12> ratioName;           // 0..9: user ratio m = ratioName(2m-2)/ratioName(2m-1)
    VbArray<Value, 10> setUserAver;         // ratio slot k: 1 RoMa, 2 AMoR, 3 MEDoR, 4 Tzero
    VbArray<Value, 10> setDec;              // ratio slot k: decimals
    VbArray<Value, 400> Expo;               // export position -> master column; empty ends the list
    VbArray<Value, 400> ExpoST;             // kept by the default file only
    VbArray<Value, 11> setCritName;
    VbArray<Value, 7> setCritThres;
    VbArray<Value, 7> setCritText;

    // Settings that live only for the run.
    Value commPbAge;   // age (Ma) of the model common lead when setComm_Pb = 3
    int commPbOn = 0;  // 1 when the common-lead correction is on
    int showAverages = 0;
    VbArray<Value, 400> ExpoBackup;

    // ---- The current analysis ---------------------------------------------------------------
    int nSlices = 0, nAnalytes = 0;  // 0 while no data has been read
    int nSlicesPrev = 0;
    VbArray<std::string, 100> analyteName;  // column j
    VbArray2<double, 6000, 100> rawSignal;  // (slice i, column j)
    VbArray<Value, 6000> sliceTime;         // slice i, seconds; empty text after Clear_Data
    int hasTime = 0;
    int dataReadFlag = 0;
    Value fileStructureText;
    int idxPb204 = 0, idxPb206 = 0, idxPb207 = 0, idxPb208 = 0, idxTh232 = 0, idxU235 = 0,
        idxU238 = 0;
    int idxHg198 = 0, idxHg199 = 0, idxHg200 = 0, idxHg201 = 0, idxHg202 = 0;
    int idxHgRef = 0, massHgRef = 0;
    Value calcU235, calcU238;  // 0 when appended by calculation, empty text when measured
    bool hgChoiceDone = false;
    int hgMoreFix = 0, hgIsoFixed = 0;
    VbArray<int, 100> dispIso;              // display position p -> analyte column
    VbArray<std::string, 100> dispIsoName;  // display position p -> label
    VbArray<std::string, 15> quoxIsoName;   // analyte labels of the solution mode (position p)
    VbArray<Value, 100> aliasPending;       // working copy of analyteNameInFile
    VbArray<int, 12> ratioAnalyteIndex;     // column of ratioName(i)
    VbArray<int, 100> nLowSlices;           // column j
    // The data the analysis in memory (slices, selection, results) was read from: the file's path
    // and the name the windows show, valid while analysisOwned (core/AnalysisOwner).
    // analysisLoad counts the reads and emptyings; analysisReducedLoad is the count the last
    // complete reduction worked on.
    bool analysisOwned = false;
    std::string analysisPath, analysisName;
    int analysisLoad = 0, analysisReducedLoad = -1;

    // ---- The selection and the per-slice flags -------------------------------------------------
    Value sigStart, sigEnd, blkStart, blkEnd;  // 1-based slices; empty text while not set
    Value nSigSlices, nBlkSlices;
    double sigStartX = 0, sigEndX = 0, blkStartX = 0, blkEndX = 0;  // twips on the plots
    int beamStart = 0;  // "Signal ON" slice: 0 not searched, 1 after a failed search
    int altMarkSlice = 0;
    bool signalOnClickMode = false;
    int mouseButton = 0, mouseShift = 0;
    VbArray<int, 6000> rejFlag;     // 0 used; 1 or more rejected (the flagging ratio slot)
    VbArray<int, 6000> grubbsFlag;  // 0 accepted, 1..5 the ratio slot that flagged the slice
    int nSigAccepted = 0, nOutliers = 0;
    Value sigStartPrev, sigEndPrev, blkStartPrev, blkEndPrev;
    double sigStartXPrev = 0, sigEndXPrev = 0, blkStartXPrev = 0, blkEndXPrev = 0;
    Value nSigSlicesPrev, nBlkSlicesPrev;

    // ---- Per-analyte and per-slice results -----------------------------------------------------
    VbArray2<double, 6000, 100> cpsBlk;  // blank-corrected count rate (slice i, column j)
    VbArray<double, 100> blkMean, blkSD;
    VbArray<double, 100> sigMean, sigSD, sigRSE;
    VbArray<double, 100> sigMeanUncorr;
    VbArray<int, 100> minSlice, maxSlice;
    VbArray<double, 6000> cps204Uncorr, cps206Uncorr, cps207Uncorr, cps208Uncorr;
    Value comPb6Pct, comPb7Pct, comPb8Pct;  // per cent, or "n.c."
    double modelPb64 = 0, modelPb74 = 0, modelPb84 = 0;

    // ---- Per-ratio results (ratio slot k) ------------------------------------------------------
    VbArray2<double, 6000, 20> sliceRatio;  // (slice i, slot k)
    VbArray2<int, 6000, 20> noRatio;        // 1: slice i has no ratio in slot k (denominator <= 0)
    VbArray2<double, 6000, 20> xyRatio;
    VbArray<double, 20> amorMean, amorSD, amorSDv, amorRSE;
    VbArray<double, 20> romaVal, romaSD, romaRSE;
    VbArray<double, 20> medorVal;
    VbArray<Value, 20> medorErr, medorRSE;  // "n. c." when the median has no interval
    VbArray<double, 20> gmorVal;
    VbArray<double, 20> regIntercept, regSlope, regR, regSE;
    VbArray<double, 20> tzeroVal, tzeroRSE;
    VbArray<Value, 20> tzeroCI, tzeroCIpct;  // "n. c." when not computable
    VbArray<double, 20> tzeroNoRej, regSENoRej;
    VbArray<double, 20> meanRej, sdRej, rseRej, skewRatio, kurtRatio;
    VbArray<double, 20> grubbsMean, grubbsSD;
    VbArray<double, 20> xyMin, xyMax;
    VbArray<double, 20> tmpArr;
    VbArray<Value, 20> adoptedValue, adoptedErr;  // empty text after Clear_Data
    VbArray<std::string, 7> tableMeanText, tableEPEText, tableSkewText;
    double epeFactor = 0, endStartRatio = 0;
    double sigShare68 = 0, sigShare75 = 0, sigShare082 = 0, sigShare76 = 0;
    int grubbsMaxIter = 0;
    double grubbsHi68 = 0, grubbsHi75 = 0, grubbsHi082 = 0, grubbsHi382 = 0, grubbsHi76 = 0;
    double grubbsLo68 = 0, grubbsLo75 = 0, grubbsLo082 = 0, grubbsLo382 = 0, grubbsLo76 = 0;
    Value linR;         // correlation of the drift window's linear fit (empty text when not fitted)
    int corrStage = 0;  // 1 count rates freshly derived, 2 Hg and common-lead corrections done
    int recalcOnly = 0;

    // Medians and the robust slope.
    VbArray<double, 10000> medianData, medianSorted;
    double medianResult = 0;
    Value medianCI;  // "n. c." when it cannot be computed
    double kendallTzero = 0;
    int nSlopes = 0;
    double kendallIntercept = 0, kendallSlope = 0;
    double kendallIntHi = 0, kendallSlopeHi = 0, kendallTzHi = 0;
    double kendallIntLo = 0, kendallSlopeLo = 0, kendallTzLo = 0;

    // ---- Ages (index 1 206/238, 2 207/235, 3 208/232, 5 207/206) -------------------------------
    VbArray<double, 5> ratioCc, ratioCcErr, ratioFc, ratioFcErr;
    VbArray<int, 5> ratioCcErrNc;  // 1 where ratioCcErr(k) cannot be computed (it then holds 0)
    double age68 = 0, age75 = 0, age82 = 0, age76 = 0;  // Ma; 0 when not computed
    // Ma; empty text when not computed (age76Err holds years while Age_76 hands it over).
    Value age68Err, age75Err, age82Err, age76Err;
    // First-pass copies (before the common-lead correction); empty until one was taken.
    Value age68Uncorr, age75Uncorr, age82Uncorr, age76Uncorr;
    Value age68UncorrErr, age75UncorrErr, age82UncorrErr, age76UncorrErr;
    Value age68CcOut, age75CcOut, age82CcOut, age76CcOut;
    Value age68CcErrOut, age75CcErrOut, age82CcErrOut, age76CcErrOut;
    Value age68Out, age75Out, age82Out, age76Out;
    Value age68ErrOut, age75ErrOut, age82ErrOut, age76ErrOut;
    double age76Calc = 0;  // years

    // ---- Selection refinement ------------------------------------------------------------------
    VbArray<double, 6000> bzzValues, bzzSorted68, bzzCdf68, bzzSorted75, bzzCdf75;
    double cdfT = 0, bzzStat68 = 0, bzzStat75 = 0, bzzTerm = 0, bzzRange = 0;
    double bzzStart = 0, bzzEnd = 0, bzzBest = 0, bzzRef68 = 0, bzzRef75 = 0;
    bool bzzPending = false, bzzApply = false;

    // ---- The master record and the sequence ----------------------------------------------------
    VbArray2<Value, 400, 2000> mstMatrix;  // (column c, row r); row 0 holds the titles
    VbArray<std::string, 400> mstUnits;
    VbArray2<std::string, 10, 10> mstHeader;  // (cell, header line)
    VbArray<std::string, 2000> fileStdType;   // "" sample, "St_1".."St_9", "STD" primary
    VbArray<std::string, 2000> fileStdName;
    int nFiles = 0, nFilesDone = 0, nStdFiles = 0, nStdDone = 0, nMultiProc = 0;
    int curRow = 0;
    Value newLineOrigRow;  // empty text unless a file is being saved in a new line
    int batchRow = 0, mstColIdx = 0;
    int mstPhase = 0;  // 0 none, 1 standards, 2 correction due, 3 samples
    std::string primaryStdName, mstPrimaryStd;
    int nStdTypes = 0;
    std::string stdTypeName1, stdTypeName2, stdTypeName3, stdTypeName4, stdTypeName5, stdTypeName6,
        stdTypeName7, stdTypeName8, stdTypeName9;
    std::string stdTypeAbbr1, stdTypeAbbr2, stdTypeAbbr3, stdTypeAbbr4, stdTypeAbbr5, stdTypeAbbr6,
        stdTypeAbbr7, stdTypeAbbr8, stdTypeAbbr9;
    Value sensU, sensTh, sensPb;  // cps/ppm; "n. c." when the master file holds none
    std::string ageErrUnit;       // "percent" or "Ma"
    std::string driftMethodText;
    int mstLastCol = 0;  // last column of the record in memory (read or written); rewrites keep it
    VbArray<std::string, 10> corrText;
    VbArray<std::string, 3> corrShort;
    int saveAction = 0;  // 0 open previous, 1 open next, 2 save in a new line
    bool uselessFlag = false;

    // Sequence lists, entry 1..n.
    VbArray<std::string, 2000> dirFiles;
    VbArray<Value, 2000> serialNo;  // a number, or empty text when the name holds none
    VbArray<std::string, 2000> fileList, dataFiles, dataFilesByTime;
    VbArray<platform::DateTime, 2000> fileTime;

    // ---- The standards table (column m = 1..nStd; element 0 holds the row label) ------------
    VbArray<std::string, 100> stdName, stdAbbr, stdComment, stdMineral;
    VbArray<std::string, 100> stdU, stdUErr, stdTh, stdThErr, stdPb, stdPbErr;
    VbArray<std::string, 100> std68, std68Err, std75, std75Err, std82, std82Err, std76, std76Err;
    VbArray<std::string, 100> stdAge, stdAgeErr;
    int nStd = 0;
    VbArray<std::string, 6> stdHeader;
    std::vector<std::string> splitBuf;

    // ---- The statistical tables ----------------------------------------------------------------
    VbArray2<double, 7, 101> studentT;  // (probability column 1..7, degrees of freedom 1..101)
    VbArray<double, 100> grubbsCrit1, grubbsCrit2, grubbsCrit3, grubbsCrit4, grubbsCrit5;
    VbArray<double, 1000> medianRank, medianZ;  // sample size 1..1000

    // ---- Window modes and hand-over flags ------------------------------------------------------
    Value seqMode;         // True sequential, False individual, empty text until chosen
    int fileListMode = 0;  // 0 new list, 1 processing, 2 content view and export, 3 save as
    bool openOnActivate = false;
    bool reductionDone = false;
    bool reopenOnActivate = false;
    int newFileOpened = 0;
    Value startMaximized;  // True = maximised; the text "elso" at start
    bool noHeadCopy = false, appendSummary = false;

    // ---- Time-selection plot state ------------------------------------------------------------
    double maxCps = 0, yMaxPlot = 0, yMaxCps = 0;
    double ratioPrev = 0, ratioCur = 0;
    double gridMantissa = 0;  // 1.2 and 1.5 are mantissas too
    bool linScale = false;
    int horizLinesOn = 0;  // the "Horiz. lines" button's state; no plot draws the lines
    int blankShadeFlag = 0;
    long colRatio6 = 0, colRatio7 = 0;
    int ratioPlotScale = 20;  // standard deviations over the height of the ratio plot
    double niceExp = 0, niceMant = 0, niceMax = 0, niceRaw = 0;
    std::string exportTitle, exportHead, exportData;

    // ---- Drift-correction window state ---------------------------------------------------------
    VbArray<Value, 30000> yData, yErr;        // may hold text; empty text after Clear_Data
    VbArray<Value, 30000> ySecData, ySecErr;  // secondary-standard rows; empty text elsewhere
    VbArray<double, 30000> yPolyFit;
    VbArray<Value, 30000> rangeData;
    VbArray<double, 30000> polyX, polyY;  // point 1..nPoly
    // Deviations from the nominal age (%) per master row; empty text where a row has none.
    VbArray<Value, 2000> dev68, dev68Err, dev75, dev75Err, dev76, dev76Err;
    VbArray<double, 2000> bandHalf, loocvY, loocvPred;
    // Standard-matching figures of the primary standard, which the master header carries; "n. c."
    // where too few standards were counted.
    VbArray<Value, 4> aaDiff, aaDisc, mswd;
    // The figures of the last evaluation of each kind (0 the primary, 1 and 2 the secondary
    // standards chosen), under the name they were evaluated for; `done` false while there are none.
    struct StandardFigures {
        bool done = false;
        std::string name;
        Value aaDiff[3], aaDisc[2], mswd[3];
    };
    StandardFigures stdFigures[3];
    VbArray<double, 4> meanStdAge;
    VbArray<double, 25> polyC;         // coefficient of x^(j-1) at index j
    VbArray2<double, 5, 26> polyCoef;  // (curve, power + 2)
    // The fitted polynomial curves 1..5 (1 the free degree), evaluated through these rather than
    // through polyCoef, whose raw powers of the row number lose every digit at high degrees.
    VbArray<PolyModel, 5> polyModel;
    // Click rejection of master row i in the drift window (1 = excluded). Kept apart from the
    // per-slice rejFlag of the current analysis, whose flags must never exclude a standard.
    VbArray<int, 2000> driftRejFlag;
    int tmpV9 = 0, tmpV10 = 0;         // value and error column of the drift plot's quantity
    int bandN = 0;                     // number of band standards
    VbArray<double, 2001> zigX, zigY;  // one cluster at most per row, and one opened behind
    int nData = 0, nDataOK = 0;
    int nPoly = 0;
    int showErrBars = 0;  // 2 no error bars, 3 error bars
    long plotColor = 0;
    double rangeFirst = 0, rangeMax = 0, rangeMin = 0, devXMax = 0, devXMin = 0;
    double plotMargin = 0, plotMarginX = 0, markFactor = 0, markW = 0, markH = 0;
    int plotWhat = 0;
    double bandXMean = 0, bandSxx = 0;
    Value linA, linB;  // empty text when a fit could not be computed
    double fitX1 = 0, fitY1 = 0, fitX2 = 0, fitY2 = 0;
    double aaDiffPrim = 0, aaDiffSec = 0, oifSum = 0, oifSumFormer = 0;
    double linAverDiff = 0, logAverDiff = 0, linAverDiffProc = 0, logAverDiffProc = 0;
    double polyAverDiff = 0, polyAverDiffProc = 0;
    Value logA, logB, logR;
    double roundVal = 0;
    bool scaleAllData = false;  // True: the drift plots scale to every row, not only the unrejected
    int nRejected = 0;
    double plotLeft = 0, plotBottom = 0;
    double tValue = 0;
    int probIndex = 0;
    int nZig = 0;
    double zigSlope = 0, zigIntercept = 0;
    double seEstimate = 0, sumXXdev = 0, xMean = 0;
    Value interBasedOn, secStd1, secStd2;
    Value refErr68, refErr75, refErr82, refErr76;  // per cent; empty until the primary is evaluated
    double plotStdAge = 0;

    // ---- Hand-overs between procedures ---------------------------------------------------------
    std::string lineBuf;
    Value fieldBuf;       // version item of a default file; help page handed to the help window
    Value tmpV2;          // save request of a settings window to the program
    Value tmpV11;         // the previous defaultFileName while a default file is read
    Value loopI;          // "create new table" from the primary-standard chooser
    std::string msgText;  // the text of an export, handed to the export writer
    // Σx, Σx², Σy, Σy², Σxy of the last time regression or drift fit.
    double sumXX = 0, sumYY = 0, sumX = 0, sumY = 0, sumXY = 0;
};

// Resets the per-file working state before a new data file or clipboard table is read. It works
// over the ranges of the data being replaced: nSlices and nAnalytes as they stand.
void Clear_Data(Store& s);

}  // namespace zelkor
