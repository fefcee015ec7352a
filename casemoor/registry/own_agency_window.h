#pragma once
// The three-tab window of the own agency, shared by registration (`Form4`)
// and modification (`Form3`): the ministry tab added to the shared government
// and department tabs, the login fields and the common save steps. The two
// windows differ in a few control names, the cancel buttons and what a save
// does afterwards.
#include "registry/agency_tabs_window.h"
#include "registry/own_agency.h"

namespace casemoor {

// Both windows show the registration's heading labels; the caption differs.
struct OwnAgencyWindowStyle {
    QString caption;
    // Object names of the controls the twins name differently.
    const char* customMinistry;
    const char* governmentLogin;
    const char* governmentPassword;
    const char* governmentPasswordAgain;
    bool pickOnlyProvinces;
    QString ministryText;
    QString departmentNote;
};

class OwnAgencyWindow : public AgencyTabsWindow {
    Q_OBJECT
public:
    void cbb2Change();
    virtual void btn1Click() = 0;
    virtual void btn2Click() = 0;
    virtual void btn5Click() = 0;
    virtual void btn3Click() = 0;

    // Ministry tab.
    QWidget* ts1;
    QComboBox* cbb2;
    QLineEdit* edt2;
    QLineEdit* edt3;
    QLineEdit* edt4;
    QPushButton* btn1;
    QPushButton* btn3;
    // Department tab login.
    QLineEdit* edt15;
    QLineEdit* edt16;
    QLineEdit* edt17;

protected:
    OwnAgencyWindow(const OwnAgencyWindowStyle& style, QWidget* parent);

    // Checks the tab's input, stores it, writes back the substituted texts and
    // rewrites "password.txt". False when the check failed (message shown).
    bool saveMinistry(OwnAgencyPurpose purpose);
    bool saveGovernment(OwnAgencyPurpose purpose);
    bool saveDepartment(OwnAgencyPurpose purpose);

    QLineEdit* customMinistry;
    QLineEdit* governmentLogin;
    QLineEdit* governmentPassword;
    QLineEdit* governmentPasswordAgain;

private:
    void buildMinistryTab(const OwnAgencyWindowStyle& style);
    void layoutGovernmentTab(const OwnAgencyWindowStyle& style);
    void layoutDepartmentTab(const OwnAgencyWindowStyle& style);
    bool save(OwnAgencyPurpose purpose, const OwnAgencyInput& input, RegionCascade* cascade, QComboBox* nameCombo);
};

} // namespace casemoor
