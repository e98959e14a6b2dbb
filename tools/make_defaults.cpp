// Writes the delivered defaults directory files with the program's own writers:
//   Zelkor-defaults.def   the processing defaults a laser U-Pb laboratory starts from;
//   Zelkor-standards.txt  the zircon reference materials with their published values.
//
//   build/debug/bin/make_defaults data/defaults
//
// Everything below is data; the layouts come from the default-file and standards-table writers.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/StandardsFile.h"
#include "files/TextFile.h"

using namespace zelkor::files;

using namespace zelkor;

namespace {

void laboratoryDefaults(Store& s) {
    s.Method = 1;

    // Raw-file layouts: line of analyte names, first data line, first analyte column, time column.
    // ".csv": the common quadrupole export, three title lines, heads on line 4, time in column 1.
    s.setCSVisoLINE = 4;
    s.setCSVdatLINE = 5;
    s.setCSVfirstCOL = 2;
    s.setCSVtime = 1;
    // ".txt": a plain tab-separated table, heads on line 1, time in column 1.
    s.setTXTisoLINE = 1;
    s.setTXTdatLINE = 2;
    s.setTXTfirstCOL = 2;
    s.setTXTtime = 1;
    // ".xl": the instrument's export (and the delivered example): a title line, heads on line 2.
    s.setXLisoLINE = 2;
    s.setXLdatLINE = 3;
    s.setXLfirstCOL = 2;
    s.setXLtime = 1;
    // Two further extensions a laboratory may register: comma- and tab-separated tables.
    s.setUseCoName = "exp";
    s.setUseCoIsoLINE = 1;
    s.setUseCoDatLINE = 2;
    s.setUseCoFirstCOL = 2;
    s.setUseCoTime = 1;
    s.setUseTaName = "asc";
    s.setUseTaIsoLINE = 1;
    s.setUseTaDatLINE = 2;
    s.setUseTaFirstCOL = 2;
    s.setUseTaTime = 1;

    s.setBrowse = 1;
    // Serial numbers: the three characters before the extension ("...-012.csv").
    s.setSerialNo1 = 2;
    s.setSerialNo2 = 3;
    s.setSerialNo3 = 3;
    s.setAgeErr = 1;  // age uncertainties in Ma
    const char* minerals[] = {"zr", "mz", "ap", "tit", "rt", "bd", "xt", "pv", "aln", "cc", "grt"};
    for (long k = 0; k <= 10; ++k) s.setMineral(k) = minerals[k];
    s.setSTDabbr = "91500";

    // Mercury isotope ratios to 204Hg from the IUPAC abundances (198 9.97 %, 199 16.87 %,
    // 200 23.10 %, 201 13.18 %, 202 29.86 %, 204 6.87 %), 0.5 % relative 1 s.
    s.Hg8_4 = 1.4512;
    s.Hg8_4er = 0.0073;
    s.Hg9_4 = 2.4556;
    s.Hg9_4er = 0.012;
    s.Hg0_4 = 3.3624;
    s.Hg0_4er = 0.017;
    s.Hg1_4 = 1.9185;
    s.Hg1_4er = 0.0096;
    s.Hg2_4 = 4.3464;
    s.Hg2_4er = 0.022;
    // Present-day common lead (two-stage model), 1 % relative 1 s.
    s.Pb6_4 = 18.7;
    s.Pb6_4er = 0.187;
    s.Pb7_4 = 15.628;
    s.Pb7_4er = 0.156;
    s.Pb8_4 = 38.63;
    s.Pb8_4er = 0.386;
    // The 238U/235U ratio of the age equations.
    s.UU8_5 = 137.88;
    s.UU8_5er = 0;

    s.setFusion = 1;      // no merging of slices
    s.col_BL = 12632256;  // C0C0C0: light grey blank interval
    s.col_YE = 12648447;  // C0FFFF: pale yellow signal band
    s.setLinear = 0;      // logarithmic count-rate plot
    s.setLinearRatios = 1;
    s.setCPS = 0;  // the files hold count rates
    s.set_68 = 1;
    s.set_75 = 1;
    s.set_082 = 0;
    s.set_382 = 0;
    s.set_76 = 1;
    s.set_R6 = 0;
    s.set_R7 = 0;
    s.setShowM_Tz = 1;
    s.setShowSkew = 0;
    s.setShowEPE = 0;
    s.setLinReg = 1;
    s.setConc = 1;
    s.setAge = 1;
    s.setXYnorm = 0;
    s.setXYcorr = 0;
    s.setFormer = 1;
    s.setConcordia = 0;
    s.setBzz_Prompt = 0;
    s.setZizzRange = 10;
    s.setZizzType = 0;
    s.setBzzPlot = 0;
    s.setBzzMethod = 0;
    s.setMinMaxBL = 0;
    s.setMinMax = 0;
    // Outliers: iterative Grubbs test at 2.5 % on the three age ratios, at most 10 % of the slices.
    s.setOL_68 = 1;
    s.setOL_75 = 1;
    s.setOL_082 = 0;
    s.setOL_382 = 0;
    s.setOL_76 = 1;
    s.setOL_method = 1;
    s.setOL_SD = 3;
    s.setGrubbsProb = 0;
    s.setGrubbsIter = 10;
    s.rejup = 1;
    s.setHg_corr = 1;
    s.setHgSignalI = 0;
    s.setHgSignalN = 1;
    s.setComm_Pb = 0;
    s.set235_Calc = 0;
    s.setTzero = 0;
    s.setDelay = 0;
    s.setErr_times = 2;
    s.setTzerEr = 0;
    s.setComments = "Zelkor defaults for laser-ablation U-Pb dating of zircon";

    s.expWhat = 0;
    for (long k = 0; k <= 22; ++k) s.expItem(k) = 1;
    s.expLud = 0;
    s.expRho = 1;
    s.expSave = 1;
    s.expEXT1 = "export.txt";
    s.expEXT2 = "iso.txt";
    s.setMaxiWin = 0;

    // Pre-defined selection in seconds: blank 3 to 18 s, signal from 3 s after "Signal ON" for
    // 25 s (absolute window 25 to 50 s).
    s.setPrePrompt = 0;
    s.setPreSelSec = 1;
    s.setPreSelAbs = 1;
    s.setPreSelB1 = 3;
    s.setPreSelB2 = 18;
    s.setPreSel1 = 25;
    s.setPreSel2 = 50;
    s.setPreSelD = 3;
    s.setPreSelL = 25;
    // Signal start: 238U above 5000 cps in three consecutive slices, searched from slice 5.
    s.setSig1 = "238U";
    s.setSig2 = 5000;
    s.setSig3 = 3;
    s.setSig4 = 5;

    // Analyte slots: the isotopes are recognised by their usual heads; the user's own heads name
    // the trace elements a zircon run often measures. Dwell times in seconds.
    struct Slot {
        const char* head;
        const char* label;
        double dwell;
    };
    const Slot slots[21] = {{"", "", 0},
                            {"", "238U", 0.010},
                            {"", "235U", 0.020},
                            {"", "232Th", 0.010},
                            {"", "208Pb", 0.010},
                            {"", "207Pb", 0.040},
                            {"", "206Pb", 0.020},
                            {"", "204Pb", 0.020},
                            {"", "198Hg", 0.010},
                            {"Si29", "29Si", 0.005},
                            {"Zr91", "91Zr", 0.005},
                            {"P31", "31P", 0.010},
                            {"Ti49", "49Ti", 0.010},
                            {"Y89", "89Y", 0.010},
                            {"Ce140", "140Ce", 0.010},
                            {"Hf178", "178Hf", 0.005},
                            {"", "199Hg", 0.010},
                            {"", "200Hg", 0.010},
                            {"", "201Hg", 0.010},
                            {"", "202Hg", 0.010},
                            {"", "", 0.010}};
    for (long k = 1; k <= 20; ++k) {
        s.analyteNameInFile(k) = slots[k].head;
        s.analyteAbbr(k) = slots[k].label;
        s.dwellTime(k) = slots[k].dwell;
        s.voltFlag(k) = 0;
    }
    s.setMilliV = 1;
    s.setVoltFactor = 62400;  // cps per mV on a 1E11 ohm amplifier

    // User ratios: 208/206, 206/204, 202Hg/204, 238/235, 207/204.
    const char* ratios[] = {"Pb208", "Pb206", "Pb206", "Pb204", "Hg202",
                            "Pb204", "U238",  "U235",  "Pb207", "Pb204"};
    for (long i = 0; i <= 9; ++i) s.ratioName(i) = ratios[i];
    // Averaging: time-zero intercept for the two U-Pb ratios (down-hole fractionation), the mean
    // of the slice ratios elsewhere.
    const int aver[11] = {0, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};
    const int dec[11] = {0, 5, 4, 5, 3, 5, 4, 2, 3, 2, 2};
    for (long k = 1; k <= 10; ++k) {
        s.setUserAver(k) = aver[k];
        s.setDec(k) = dec[k];
    }

    // Selected export: file, type, standard, remark, ages with uncertainties and discordances,
    // the corrected ratios, Rho and the concentrations.
    const std::vector<int> expo = {0,  2,  3,  4,  5,  6,  7,  8,  11, 12, 13,
                                   14, 46, 47, 48, 49, 52, 53, 54, 71, 72, 73};
    for (std::size_t i = 0; i < expo.size(); ++i) s.Expo(static_cast<long>(i)) = expo[i];
    const std::vector<int> expoST = {0, 2, 3, 4, 30, 31, 32, 33, 36, 37, 38, 39, 40, 41, 44, 45};
    for (std::size_t i = 0; i < expoST.size(); ++i) s.ExpoST(static_cast<long>(i)) = expoST[i];

    s.set75_Ratio = 0;
    s.setLoD = 0;
    s.setDriftEr = 1;
    s.setFixEr = 1;
    s.setRefine = 0;

    // Automatic remarks: names are the column heads of the data files.
    const char* crit[12] = {"Pb204", "Hg202", "Pb206", "U238", "Pb204", "Pb206",
                            "Th232", "U238",  "Th232", "U238", "",      ""};
    for (long i = 0; i <= 11; ++i) s.setCritName(i) = crit[i];
    const double thres[8] = {300, 5000, 1000, 5000, 0.002, 3, 0.01, 0};
    const char* text[8] = {"high 204",  "high Hg",   "low 206 signal", "low U signal",
                           "common Pb", "high Th/U", "low Th/U",       ""};
    for (long i = 0; i <= 7; ++i) {
        s.setCritThres(i) = thres[i];
        s.setCritText(i) = text[i];
    }
    s.setDecOut = 1;
}

void referenceMaterials(Store& s) {
    const char* header[7] = {
        "",
        "Zelkor table of reference materials: one column per material, its abbreviation is "
        "searched in the data-file names.",
        "91500: ID-TIMS ratios of Wiedenbeck et al. 1995. The others: concordant ratios from the "
        "cited ages (lambda238 = 1.55125E-10/a, lambda235 = 9.8485E-10/a, 238U/235U = 137.818), "
        "or as published.",
        "Uncertainties are absolute and propagated from the cited age uncertainties; an empty "
        "cell has no published value.",
        "Ratios and ages are used as nominal values of the drift and fractionation correction.",
        "Edit the table in the Defaults window and save it there; the lines below are read by "
        "position.",
        "Each line: its label, then one field per reference material, separated by TABs."};
    for (long i = 1; i <= 6; ++i) s.stdHeader(i) = header[i];

    using Row = std::vector<const char*>;
    const std::vector<Row> rows = {
        {"Name", "91500", "Plesovice", "GJ-1", "Temora 2", "Mud Tank", "FC-1", "R33"},
        {"Abbreviation", "91500", "PL", "GJ", "TEM", "MT", "FC", "R33"},
        {"Comment", "Wiedenbeck et al. 1995; 206/238 age 1062.4 \xC2\xB1 0.4 Ma",
         "Sl\xC3\xA1ma et al. 2008", "Jackson et al. 2004; ratios after Horstwood et al. 2016",
         "Black et al. 2004", "Horstwood et al. 2016", "Paces and Miller 1993",
         "Black et al. 2004"},
        {"Mineral", "zircon", "zircon", "zircon", "zircon", "zircon", "zircon", "zircon"},
        {"U [ppm]", "81.2", "", "", "", "", "", ""},
        {"U uncertainty [ppm]", "", "", "", "", "", "", ""},
        {"Th [ppm]", "28.6", "", "", "", "", "", ""},
        {"Th uncertainty [ppm]", "", "", "", "", "", "", ""},
        {"Pb [ppm]", "14.8", "", "", "", "", "", ""},
        {"Pb uncertainty [ppm]", "", "", "", "", "", "", ""},
        {"206Pb/238U", "0.17917", "0.053689", "0.097877", "0.066789", "0.120210", "", "0.067199"},
        {"206Pb/238U uncertainty", "0.000073", "0.000060", "0.000068", "0.000055", "", "", ""},
        {"207Pb/235U", "1.8502", "0.39378", "0.81166", "0.50752", "1.06063", "", ""},
        {"207Pb/235U uncertainty", "0.0011", "0.00051", "0.00071", "0.00049", "", "", ""},
        {"208Pb/232Th", "", "", "", "", "", "", ""},
        {"208Pb/232Th uncertainty", "", "", "", "", "", "", ""},
        {"207Pb/206Pb", "0.07488", "0.053219", "0.060171", "0.055137", "0.06402", "0.076184",
         "0.055198"},
        {"207Pb/206Pb uncertainty", "0.000011", "0.0000087", "0.000011", "0.0000081", "",
         "0.000023", ""},
        {"Age [Ma]", "1065.4", "337.13", "608.5", "416.78", "731.8", "1099.0", "419.26"},
        {"Age uncertainty [Ma]", "0.3", "0.37", "0.4", "0.33", "", "0.6", ""},
    };
    for (std::size_t p = 0; p < 20; ++p)
        for (std::size_t m = 0; m < rows[p].size(); ++m)
            (s.*standardsProperties[p])(static_cast<long>(m)) = rows[p][m];
    s.nStd = 7;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <defaults directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    auto s = std::make_unique<Store>();
    laboratoryDefaults(*s);
    referenceMaterials(*s);
    bool ok = writeFileAtomic(joinPath(dir, "Zelkor-defaults.def"), defaultFileBytes(*s));
    ok = writeFileAtomic(joinPath(dir, standardsFileName), standardsFileBytes(*s)) && ok;
    if (!ok) std::fprintf(stderr, "cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
