#include "timeselect/StartUp.h"

#include "core/AnalysisOwner.h"
#include "files/StandardsFile.h"
#include "files/StatTables.h"
#include "files/TextFile.h"
#include "import/IsotopeRecognition.h"
#include "import/LayoutGuard.h"
#include "import/RawDataReaders.h"

namespace zelkor::timeselect {

using import::exampleDataFileName;
using import::mapUserRatios;
using import::Read_XL;

using files::joinPath;
using files::Load_Grubbs;
using files::Load_Median;
using files::Load_Standards;
using files::Load_Start_Path;
using files::Load_Student;

void Set_Start_Values(Store& s, const std::string& programDir) {
    s.progVersion = "2.07";
    s.scaleAllData = true;
    s.commPbAge = 3000;
    s.setBzzPlot = 0;
    s.setBzzMethod = 0;
    s.Method = buildMethod;
    s.edition = buildEdition;
    s.programTitle = s.edition == 1 ? "Zelkor" : s.edition == 4 ? "DoviQUOX" : "";
    s.appPath = programDir;
    s.lastDataDir = programDir;
    s.colRatio6 = 33023;     // 0080FF: red 255, green 128
    s.colRatio7 = 12632064;  // C0C000: green 192, blue 192
    s.nSlicesPrev = 0;
    s.hgChoiceDone = true;
    s.beamStart = 0;
    s.ratioPlotScale = 20;
    s.rejup = 0;
    s.startMaximized = "elso";
    s.signalOnClickMode = false;
    s.seqMode = "";
    s.mstPhase = 0;
    s.lambda238 = 1e-10 * 1.55125;
    s.lambda235 = 1e-10 * 9.8485;
    s.lambda232 = 1e-11 * 4.9475;
    s.lambda238Err = 0.0011 * s.lambda238;
    s.lambda235Err = 0.0014 * s.lambda235;
    s.showErrBars = 2;
    s.nFixCols = 103;
    s.calcU235 = "";
    s.calcU238 = "";
    s.hasTime = 0;
    s.hgIsoFixed = 0;
    s.nMultiProc = 0;
    s.uselessFlag = false;
    s.openOnActivate = false;
    s.reductionDone = false;
    s.dataReadFlag = 0;
}

namespace {

// The default file of the defaults folder. One that is refused leaves the start values in force
// and names no default file, so that no save proposes it or writes the start values over it.
void loadStartDefaults(Store& s, platform::Platform& platform, const std::string& name) {
    s.defaultFileName.clear();
    s.defaultFilePath.clear();
    const std::string path = joinPath(s.defaultsDir, name);
    // No master file is open at start: nothing is kept, and no way to close one is named.
    if (import::loadDefaultFile(s, platform, path, "")) return;
    platform.msgBox("The default file " + path +
                        " was not taken, so the settings in force are the program's start "
                        "values, and no default file holds them.\r\rMend that file and load it "
                        "with 'Load defaults from file', or save the settings in force under a "
                        "name of your choice. The file that was not taken is never written over "
                        "unless you choose it in a save dialog.",
                    s.programTitle, platform::Icon::Exclamation);
}

}  // namespace

void Start_Up(Store& s, platform::Platform& platform, const std::string& programDir) {
    Set_Start_Values(s, programDir);

    Load_Grubbs(s, s, platform);
    Load_Student(s, s, platform);
    Load_Median(s, s, platform);

    if (s.Method.equals(1)) {
        Load_Start_Path(s, platform);
        Load_Standards(s, s, platform);
        loadStartDefaults(s, platform, s.edition == 4 ? defaultFileNameUTh : defaultFileNameUPb);
        s.dataFileName = s.edition == 4 ? exampleFileNameUTh : exampleDataFileName;
        s.dataFilePath = joinPath(s.defaultsDir, s.dataFileName);
        // "Next Step" reduces this analysis without opening it again: its user ratios are
        // looked up here, as opening a file does.
        if (Read_XL(s, platform, s.dataFilePath)) {
            mapUserRatios(s, s);
            analysisRead(s, s.dataFilePath, s.dataFileName);
        }
    } else if (s.Method.equals(3)) {
        Load_Start_Path(s, platform);
        loadStartDefaults(s, platform, defaultFileNameMethod3);
        s.dataFileName = exampleFileNameMethod3;
        s.dataFilePath = joinPath(s.defaultsDir, s.dataFileName);
        Read_XL(s, platform, s.dataFilePath);
    }

    s.dataReadFlag = 0;
}

}  // namespace zelkor::timeselect
