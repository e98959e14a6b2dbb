// The export-preferences window's loading, its Apply and its advice.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "settings/ColumnSettingsGuard.h"
#include "settings/SaveRequest.h"
#include "settings/frm_DefPref.h"

namespace zelkor::settings {

void frm_DefPref::Form_Load() {
    loadOption(optErrAs, s.setAgeErr);
    loadOption(optOUT, s.expWhat);
    loadOption(optLUD, s.expLud);
    loadOption(optPasteSave, s.expSave);
    fillList(comboErr, {"1x", "2x", "3x"});
    loadListIndex(comboErr, s.setErr_times, 1);
    fillList(comboDecOut, {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
    loadListIndex(comboDecOut, s.setDecOut);
    loadCheck(chkRHO, s.expRho);
    loadText(txtEXTEN1, s.expEXT1);
    loadText(txtEXTEN2, s.expEXT2);
    prepareDesignPage();
    const auto names = analyteNames(s);
    for (int i = 0; i <= 11; ++i) {
        fillList(ComboCrit(i), names);
        ComboCrit(i).Text = s.setCritName(i).toText();
    }
    for (int k = 0; k <= 7; ++k) {
        loadText(txtCritThres(k), s.setCritThres(k));
        loadText(txtCritText(k), s.setCritText(k));
    }
}

bool frm_DefPref::columnSettingsAccepted() {
    // The age errors' sigma multiple and unit are those the open master file's units state.
    mst::ColumnSettings taken = mst::settingsInForce(s);
    takeOption(taken.ageErr, optErrAs);
    takeListIndex(taken.errTimes, comboErr, 1);
    return acceptColumnSettings(prog, taken);
}

void frm_DefPref::Take_New_Values() {
    // Any extension is taken: the export's save refuses a path that is a master file, its log or
    // a data file, whatever extension proposed it.
    if (!columnSettingsAccepted()) return;
    for (int i = 0; i <= 11; ++i) takeText(s.setCritName(i), ComboCrit(i).Text);
    for (int k = 0; k <= 7; ++k) {
        takeNumber(s.setCritThres(k), txtCritThres(k));
        takeText(s.setCritText(k), txtCritText(k).Text);
    }
    takeOption(s.setAgeErr, optErrAs);
    takeOption(s.expWhat, optOUT);
    takeOption(s.expLud, optLUD);
    takeOption(s.expSave, optPasteSave);
    takeListIndex(s.setErr_times, comboErr, 1);
    takeCheck(s.expRho, chkRHO);
    takeListIndex(s.setDecOut, comboDecOut);
    takeText(s.expEXT1, txtEXTEN1.Text);
    takeText(s.expEXT2, txtEXTEN2.Text);

    saveDefaultsWhenRequested(prog);
    // The time-selection window recomputes its analysis when it comes back to the front.
    s.reductionDone = false;
    m_designing = false;
    Unload();
}

void frm_DefPref::cmdApply_Click() {
    Take_New_Values();
}

void frm_DefPref::cmdSaveAs_Click() {
    requestSave(s);
    Take_New_Values();
}

void frm_DefPref::cmdCancel_Click() {
    Unload();
}

void frm_DefPref::cmsWaszTipp_Click() {
    const std::string advice =
        "\rIf you are in a developing, experimental phase, when the list of analytes are "
        "frequently changed it is practical to export the results by the 'Full export' "
        "option.\r\r";
    prog.platform.msgBox(advice, "A practical advice", platform::Icon::Exclamation);
}

}  // namespace zelkor::settings
