#pragma once

// The settings that a master record's own column titles and units state: the averaging method of
// each ratio, the error form of the Tzero intercepts, the sigma multiple and unit of the age
// errors, the detection-limit form and the analytes of the user ratios. Every row of a column must
// be computed and given as its title and unit say, so while a master record is open these
// settings follow the record: reading it back restores them, and a change is refused.

#include <array>
#include <string>
#include <vector>

#include "core/Store.h"

namespace zelkor::mst {

// One value per setting that a title or unit can state; an empty Value where it states nothing.
struct ColumnSettings {
    std::array<Value, 11> userAver;   // setUserAver(1..10); index 0 unused
    Value tzerEr;                     // setTzerEr, stated only where a title names a Tzero error
    Value errTimes;                   // setErr_times
    Value ageErr;                     // setAgeErr
    Value lod;                        // setLoD
    std::array<Value, 10> ratioName;  // ratioName(0..9)
    // setFusion: the header states it (or, where it states none, the integration the opening
    // found the rows read with), and every row's recorded intervals count its slices.
    Value fusion;
};

// The number of raw slices merged into one, as the reader takes the setting: 2 to 5, else 1.
int integrationOf(const Value& v);

// The settings in force.
ColumnSettings settingsInForce(const SettingsArea& s);
// What the title row, the unit line and the user-ratio names of the record state. A title written
// in another form (by another edition, or by hand) states nothing.
ColumnSettings settingsStated(const MasterArea& s);
// Puts what the record states into the settings (a master record read back).
void restoreStatedSettings(SettingsArea& set, MasterArea& master);

// A folder listed for a new master file closed the record: no master file owns its rows.
bool recordClosed(const MasterArea& master, const ProgramArea& prog);
// A master record is loaded and its rows are being filled: a row saved goes into it, whether or
// not a new file list waits beside it (listing a folder closes the record).
// This is the one question every guard of the open master asks: its read-only state
// (files/RecordReadOnly: opened for reading only, rows of an older meaning; every save of a row,
// the bulk runs, the drift window), the measured factors (files/MeasuredFactors), the settings its
// titles and units state (settingConflicts, rowSettingConflicts: the Apply of the defaults and
// export-preferences windows, every default-file load and every row saved), the reference
// materials its standards use (the defaults window's table), and its rows' import layout,
// processing method and common lead (import/LayoutGuard: Customize Import's Apply, every
// default-file load and every row saved). It asks the record, never the mode a window is in: the
// record stays loaded, navigable and saved into while the start window goes on with individual
// processing (a table pasted there), and so do its guards.
// Takes the store: the record and the program's master file together.
bool recordInProcess(const Store& s);
bool recordInProcess(const MasterArea& master, const ProgramArea& prog);
// A master record is open for processing and no new file list waits: the settings of a waiting
// list apply to the master file it will make.
// Takes the store: as recordInProcess, with the file list's mode.
bool masterOpen(const Store& s);
bool masterOpen(const WindowArea& window, const MasterArea& master, const ProgramArea& prog);
// The settings of `candidate` that differ from what the open record states, each described for
// the user; empty when no master record is open or nothing differs.
// Takes the store: as masterOpen.
std::vector<std::string> settingConflicts(const Store& s, const ColumnSettings& candidate);
// The settings in force that differ from what the record a row is saved into states; empty when
// no record is in process or nothing differs.
// Takes the store: as recordInProcess, with the settings in force.
std::vector<std::string> rowSettingConflicts(const Store& s);
// Each setting that `stated` states and `candidate` differs in, described with the value
// `stated` holds ("errors of ages: 2x sigma").
std::vector<std::string> settingDifferences(const ColumnSettings& stated,
                                            const ColumnSettings& candidate);
// What a row saved or computed meanwhile must do with settings that differ from the record's.
inline constexpr const char* finishWithTheseSettings =
    "Finish the sequence with these settings, or start a new master file to work with other ones: "
    "a new master file takes the settings in force when it is saved.";
// The message that lists them, with the way on.
std::string conflictMessage(const std::string& lead, const std::vector<std::string>& conflicts,
                            const std::string& wayOn = finishWithTheseSettings);

}  // namespace zelkor::mst
