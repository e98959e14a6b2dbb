/*
 * Reads back the settings a master record's titles, unit line and header state, and compares them
 * with other settings to describe the differences to the user. settingsStated matches each title
 * against the notes that methodNoteOf, errorNoteOf and lodNoteOf produce, and parses the age-error
 * units. restoreStatedSettings copies into SettingsArea only what is stated. settingConflicts and
 * rowSettingConflicts first check whether a record is open, then run settingDifferences, whose
 * lines conflictMessage assembles. Throughout, an empty Value means the record states nothing, and
 * such settings are neither restored nor compared.
 */
#include "core/MasterSettings.h"

#include "core/MasterColumns.h"
#include "runtime/VbText.h"

namespace zelkor::mst {

namespace {

// The column of ratio slot k (1..10) whose title carries the slot's method note; the error
// column, with the error note, follows it.
int methodCol(int slot) {
    // Slots 1 to 5 map to the fixed ratio columns and slots 6 to 10 to user ratio j = slot - 5, so
    // slot 7 gives userRatioCol(2) = 59.
    switch (slot) {
        case 1:
            return mr68;
        case 2:
            return mr75;
        case 3:
            return mr82;
        case 4:
            return mrThU;
        case 5:
            return mr76;
        default:
            return userRatioCol(slot - 5);
    }
}

// The title of a slot's column before its note ("MR 6/8"); the user ratios begin with their pair.
const char* fixedBase(int slot) {
    static const char* const bases[] = {"", "MR 6/8", "MR 7/5", "MR 8/2", "Th/U, MR ", "MR 7/6"};
    // A null result tells statedMethod that the slot is a user ratio, so it matches by ending
    // rather than by the whole title.
    return slot <= 5 ? bases[slot] : nullptr;
}

bool endsWith(const std::string& t, const std::string& tail) {
    return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
}

std::string title(const MasterArea& s, int col) {
    return s.mstMatrix(col, 0).toText();
}

Value statedMethod(const MasterArea& s, int slot) {
    const std::string t = title(s, methodCol(slot));
    // Methods 1 to 4 are tried in turn and the first matching note wins. A fixed slot needs the
    // exact title base plus note. A user ratio needs only the ending ", MR " plus note, since its
    // leading pair varies. With no match the result is an empty Value.
    for (int m = 1; m <= 4; ++m) {
        const std::string note = methodNoteOf(m);
        const char* base = fixedBase(slot);
        if (base ? t == base + note : endsWith(t, ", MR " + note)) return m;
    }
    return {};
}

// The Tzero error form that the error title of a Tzero slot names.
Value statedTzeroErr(const MasterArea& s, int slot) {
    const std::string t = title(s, methodCol(slot) + 1);
    // Both forms are tried with the Tzero method's notes (method 4).
    for (int form : {0, 1})
        if (endsWith(t, errorNoteOf(4, form))) return form;
    // Records made before the band's error was stated as one sigma name the interval itself.
    if (endsWith(t, " (95% C.I.)")) return 1;
    return {};
}

// " ±2s[%]" or " ±2s[Ma]": the sigma multiple and the unit of the age errors.
bool parseAgeErrUnit(const std::string& unit, Value& errTimes, Value& ageErr) {
    // The head is a space and the plus-minus sign. The length test requires at least one character
    // between head and tail. For " ±2s[%]" the middle "2" is parsed, giving errTimes 2 and ageErr
    // 0. A middle that does not parse ends the search with false.
    const std::string head = " \u00B1";
    for (int form : {0, 1}) {
        const std::string tail = form == 1 ? "s[Ma]" : "s[%]";
        if (unit.size() <= head.size() + tail.size() || unit.compare(0, head.size(), head) != 0 ||
            !endsWith(unit, tail))
            continue;
        double times = 0;
        if (!vb::parseNumber(unit.substr(head.size(), unit.size() - head.size() - tail.size()),
                             times))
            return false;
        errTimes = times;
        ageErr = form;
        return true;
    }
    return false;
}

std::string pairOf(const Value& a, const Value& b) {
    return a.toText() + " / " + b.toText();
}

// The analytes "A" and "B" of a user-ratio title "A/B, MR ..."; false when it names none.
bool titledPair(const std::string& title, std::string& a, std::string& b) {
    // The slash must come before ", MR " with text on both sides. "U/Pb, MR RoMa" gives a = "U"
    // and b = "Pb", while "/Pb, MR x" names nothing.
    const std::size_t end = title.find(", MR ");
    const std::size_t slash = title.find('/');
    if (end == std::string::npos || slash == std::string::npos || slash == 0 || slash + 1 >= end)
        return false;
    a = title.substr(0, slash);
    b = title.substr(slash + 1, end - slash - 1);
    return true;
}

// A candidate value agrees with a stated one when the record would have been written alike.
bool agrees(const Value& candidate, const Value& stated) {
    // A numeric stated value accepts a blank candidate as 0 and a text candidate that parses to
    // the same number, so stated 2 agrees with "2". Text that does not parse never agrees.
    if (stated.isText()) return candidate.toText() == stated.text();
    double c = 0;
    if (candidate.isNumber())
        c = candidate.number();
    else if (!candidate.isBlank() && !vb::parseNumber(candidate.toText(), c))
        return false;
    return c == stated.number();
}

std::string slotName(int slot) {
    static const char* const names[] = {"",           "206Pb/238U", "207Pb/235U", "208Pb/232Th",
                                        "232Th/238U", "207Pb/206Pb"};
    return slot <= 5 ? names[slot] : "user ratio " + std::to_string(slot - 5);
}

}  // namespace

int integrationOf(const Value& v) {
    // Any value other than 2 to 5, including empty, 0 or 6, reads as 1.
    for (int f = 2; f <= 5; ++f)
        if (v.equals(f)) return f;
    return 1;
}

ColumnSettings settingsInForce(const SettingsArea& s) {
    ColumnSettings c;
    // Index 0 of userAver stays empty, as in settingsStated.
    for (int k = 1; k <= 10; ++k) c.userAver[static_cast<std::size_t>(k)] = s.setUserAver(k);
    c.tzerEr = s.setTzerEr;
    c.errTimes = s.setErr_times;
    c.ageErr = s.setAgeErr;
    c.lod = s.setLoD;
    for (int i = 0; i <= 9; ++i) c.ratioName[static_cast<std::size_t>(i)] = s.ratioName(i);
    c.fusion = s.setFusion;
    return c;
}

ColumnSettings settingsStated(const MasterArea& s) {
    ColumnSettings c;
    for (int k = 1; k <= 10; ++k) {
        const Value m = statedMethod(s, k);
        c.userAver[static_cast<std::size_t>(k)] = m;
        // Only the first slot stated as Tzero supplies the error form; later Tzero slots are not
        // consulted.
        if (m.equals(4) && c.tzerEr.isEmpty()) c.tzerEr = statedTzeroErr(s, k);
    }
    // The first age-error column whose unit parses sets both errTimes and ageErr; the remaining
    // columns are not checked.
    for (int col : {ageFcr68Err, ageFcr75Err, ageFcr82Err, ageFcr76Err, ageCcr68Err, ageCcr75Err,
                    ageCcr82Err, ageCcr76Err})
        if (parseAgeErrUnit(s.mstUnits(col), c.errTimes, c.ageErr)) break;
    const std::string lod = title(s, lodU235);
    // The form 1 note is tested first. A title matching neither leaves lod empty.
    if (endsWith(lod, lodNoteOf(1)))
        c.lod = 1;
    else if (endsWith(lod, lodNoteOf(0)))
        c.lod = 0;
    // The user ratios' names are kept in the header; a pair counts where its titles name it. A
    // header without them (written by hand or by another edition) leaves the titles to say.
    for (int m = 1; m <= 5; ++m) {
        // Header row 7 holds user ratio m's names in columns 2m-1 and 2m. When both are empty, the
        // pair is taken from the title instead.
        std::string a = s.mstHeader(2 * m - 1, 7), b = s.mstHeader(2 * m, 7);
        const std::string t = title(s, userRatioCol(m));
        if (a.empty() && b.empty()) titledPair(t, a, b);
        const std::string pair = a + "/" + b + ", MR ";
        // A header pair the title does not begin with is dropped, so the title has the final say.
        if (t.compare(0, pair.size(), pair) != 0) continue;
        c.ratioName[static_cast<std::size_t>(2 * m - 2)] = a;
        c.ratioName[static_cast<std::size_t>(2 * m - 1)] = b;
    }
    double fusion = 0;
    // The header's labelled cell comes first. Otherwise the integration recorded for the rows is
    // used. With neither, fusion stays empty.
    if (s.mstHeader(1, 5) == "Integration of time slices:" &&
        vb::parseNumber(s.mstHeader(2, 5), fusion))
        c.fusion = integrationOf(fusion);
    else if (!s.rowsIntegration.isEmpty())
        c.fusion = integrationOf(s.rowsIntegration);
    return c;
}

void restoreStatedSettings(SettingsArea& set, MasterArea& master) {
    const ColumnSettings c = settingsStated(master);
    // Settings the record leaves unstated keep their current values.
    for (int k = 1; k <= 10; ++k)
        if (!c.userAver[static_cast<std::size_t>(k)].isEmpty())
            set.setUserAver(k) = c.userAver[static_cast<std::size_t>(k)];
    if (!c.tzerEr.isEmpty()) set.setTzerEr = c.tzerEr;
    // errTimes and ageErr are always set together by parseAgeErrUnit, so testing one covers both.
    if (!c.errTimes.isEmpty()) {
        set.setErr_times = c.errTimes;
        set.setAgeErr = c.ageErr;
        // The header's own cell follows, so that the next write states the same unit twice.
        master.ageErrUnit = c.ageErr.equals(1) ? "Ma" : "percent";
        master.mstHeader(4, 5) = master.ageErrUnit;
    }
    if (!c.lod.isEmpty()) set.setLoD = c.lod;
    for (int i = 0; i <= 9; ++i)
        if (!c.ratioName[static_cast<std::size_t>(i)].isEmpty())
            set.ratioName(i) = c.ratioName[static_cast<std::size_t>(i)];
}

bool recordClosed(const MasterArea& master, const ProgramArea& prog) {
    return master.mstPhase == 0 && prog.mstName.empty();
}

bool recordInProcess(const Store& s) {
    return recordInProcess(s, s);
}

bool recordInProcess(const MasterArea& master, const ProgramArea& prog) {
    // A record with no files is never in process, even if a master file is named.
    return master.nFiles >= 1 && !recordClosed(master, prog);
}

bool masterOpen(const Store& s) {
    return masterOpen(s, s, s);
}

bool masterOpen(const WindowArea& window, const MasterArea& master, const ProgramArea& prog) {
    // On top of recordInProcess, the file list's mode must be non-zero.
    return recordInProcess(master, prog) && window.fileListMode != 0;
}

namespace {

std::vector<std::string> conflictsWithStated(const Store& s, const ColumnSettings& candidate) {
    return settingDifferences(settingsStated(s), candidate);
}

}  // namespace

std::vector<std::string> settingDifferences(const ColumnSettings& stated,
                                            const ColumnSettings& candidate) {
    std::vector<std::string> out;
    // The indices follow the method numbers 1 to 4 that statedMethod returns.
    static const char* const methods[] = {"", "RoMa", "AMoR", "MEDoR", "Tzero"};
    for (int k = 1; k <= 10; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const Value& m = stated.userAver[i];
        // Only slots the record states are compared. A stated slot against an empty candidate
        // disagrees unless the stated value is 0.
        if (m.isEmpty() || agrees(candidate.userAver[i], m)) continue;
        out.push_back("averaging method of " + slotName(k) + ": " +
                      methods[static_cast<int>(m.number())]);
    }
    if (!stated.tzerEr.isEmpty() && !agrees(candidate.tzerEr, stated.tzerEr))
        out.push_back(std::string("error of the Tzero intercept: ") +
                      (stated.tzerEr.equals(1) ? "confidence interval" : "parallel intercept"));
    if (!stated.errTimes.isEmpty() && !agrees(candidate.errTimes, stated.errTimes))
        out.push_back("errors of ages: " + stated.errTimes.toText() + "x sigma");
    if (!stated.ageErr.isEmpty() && !agrees(candidate.ageErr, stated.ageErr))
        out.push_back(std::string("errors of ages in: ") + (stated.ageErr.equals(1) ? "Ma" : "%"));
    if (!stated.lod.isEmpty() && !agrees(candidate.lod, stated.lod))
        out.push_back(std::string("limit of detection calculated: ") +
                      (stated.lod.equals(1) ? "without BLK" : "with BLK"));
    // A pair is compared only when its first name is stated, and both names must agree.
    for (int m = 1; m <= 5; ++m) {
        const auto a = static_cast<std::size_t>(2 * m - 2), b = a + 1;
        if (stated.ratioName[a].isEmpty()) continue;
        if (agrees(candidate.ratioName[a], stated.ratioName[a]) &&
            agrees(candidate.ratioName[b], stated.ratioName[b]))
            continue;
        out.push_back("analytes of user ratio " + std::to_string(m) + ": " +
                      pairOf(stated.ratioName[a], stated.ratioName[b]));
    }
    // The comparison goes through integrationOf, so empty, 0 and 1 all count as the same
    // integration.
    if (!stated.fusion.isEmpty() && integrationOf(candidate.fusion) != integrationOf(stated.fusion))
        out.push_back("integration of time slices: " + stated.fusion.toText());
    return out;
}

std::vector<std::string> settingConflicts(const Store& s, const ColumnSettings& candidate) {
    // Unlike rowSettingConflicts, no conflicts are reported while a new file list waits, because
    // masterOpen also checks the file list's mode.
    if (!masterOpen(s)) return {};
    return conflictsWithStated(s, candidate);
}

std::vector<std::string> rowSettingConflicts(const Store& s) {
    if (!recordInProcess(s)) return {};
    return conflictsWithStated(s, settingsInForce(s));
}

std::string conflictMessage(const std::string& lead, const std::vector<std::string>& conflicts,
                            const std::string& wayOn) {
    // The pieces are joined with carriage returns: the lead, a blank line, each conflict indented
    // on its own line, another blank line, then the way on.
    std::string t = lead + "\r\r";
    for (const std::string& c : conflicts) t += "   " + c + "\r";
    return t + "\r" + wayOn;
}

}  // namespace zelkor::mst
