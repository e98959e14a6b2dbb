#pragma once

// The settings: one variable per default-file key, and the settings that live only for the run.
//
// Written by files/ (reading a default file; reading a master file, with core/MasterSettings: the
// settings its titles state), the settings windows (settings/, the start window's method among
// them), timeselect/ (start values; the time-selection window's choices: common lead, Hg
// correction, slice integration, refinement, prompts, the concordia plot and its options,
// rejection, the 235U calculation of a file), filelist/ (serial-number positions), import/ (analyte
// labels) and plots/ (the concordia switch).

#include "core/Limits.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct SettingsArea {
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

    VbArray<Value, 10> setMineral;  // mineral abbreviations in file names
    VbArray<Value, 22> expItem;     // kept by the default file only
    // Analyte slot s = 1..20: column head in data files.
    VbArray<Value, limits::analytes> analyteNameInFile;
    VbArray<Value, limits::analytes> analyteAbbr;  // slot s: label
    VbArray<Value, limits::analytes> dwellTime;    // slot s: seconds
    VbArray<Value, 20> voltFlag;                   // slot s: 1 = measured as a voltage
    VbArray<Value, 12> ratioName;          // 0..9: user ratio m = ratioName(2m-2)/ratioName(2m-1)
    VbArray<Value, 10> setUserAver;        // ratio slot k: 1 RoMa, 2 AMoR, 3 MEDoR, 4 Tzero
    VbArray<Value, 10> setDec;             // ratio slot k: decimals
    VbArray<Value, limits::columns> Expo;  // export position -> master column; empty ends the list
    VbArray<Value, limits::columns> ExpoST;  // kept by the default file only
    VbArray<Value, 11> setCritName;
    VbArray<Value, 7> setCritThres;
    VbArray<Value, 7> setCritText;

    // Settings that live only for the run.
    Value commPbAge;   // age (Ma) of the model common lead when setComm_Pb = 3
    int commPbOn = 0;  // 1 when the common-lead correction is on
    int showAverages = 0;
    VbArray<Value, limits::columns> ExpoBackup;
};

}  // namespace zelkor
