#pragma once
// The three-tab window of the own agency, shared by registration (`Form4`)
// and modification (`Form3`): ministry, local government and department tabs
// with their choosers, region cascades and the common save steps. The two
// windows differ in a few control names, the cancel buttons and what a save
// does afterwards.
#include "registry/own_agency.h"
#include "registry/region_cascade.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace casemoor {

struct OwnAgencyWindowStyle {
    QString caption;
    QString title;
    QString subtitle;
    // Object names of the controls the twins name differently.
    const char* customMinistry;
    const char* governmentLogin;
    const char* governmentPassword;
    const char* governmentPasswordAgain;
    bool pickOnlyProvinces;
    QString ministryText;
    QString departmentNote;
};

class OwnAgencyWindow : public QDialog {
    Q_OBJECT
public:
    void cbb1Change();
    void cbb2Change();
    void cbb3Change();
    void cbb4Change();
    void cbb5Change();
    void cbb6Change();
    void cbb7Change();
    void cbb8Change();
    virtual void btn1Click() = 0;
    virtual void btn2Click() = 0;
    virtual void btn5Click() = 0;
    virtual void btn3Click() = 0;

    QTabWidget* pgc1;
    QWidget* ts1;
    QWidget* ts2;
    QWidget* ts3;
    // Ministry tab.
    QComboBox* cbb2;
    QLineEdit* edt2;
    QLineEdit* edt3;
    QLineEdit* edt4;
    QPushButton* btn1;
    QPushButton* btn3;
    // Local government tab.
    QComboBox* cbb3;
    QComboBox* cbb4;
    QComboBox* cbb5;
    QLineEdit* edt1;
    QLineEdit* edt5;
    QComboBox* cbb9;
    QPushButton* btn2;
    QPushButton* btn4;
    // Department tab.
    QComboBox* cbb6;
    QComboBox* cbb7;
    QComboBox* cbb8;
    QLineEdit* edt6;
    QLineEdit* edt7;
    QComboBox* cbb1;
    QLineEdit* edt12;
    QLineEdit* edt15;
    QLineEdit* edt16;
    QLineEdit* edt17;
    QPushButton* btn5;
    QPushButton* btn6;

    RegionCascade& governmentRegions() { return *governmentRegions_; }
    RegionCascade& departmentRegions() { return *departmentRegions_; }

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
    void buildGovernmentTab(const OwnAgencyWindowStyle& style);
    void buildDepartmentTab(const OwnAgencyWindowStyle& style);
    void connectHandlers();
    bool save(OwnAgencyPurpose purpose, const OwnAgencyInput& input, RegionCascade* cascade, QComboBox* nameCombo);

    std::unique_ptr<RegionCascade> governmentRegions_;
    std::unique_ptr<RegionCascade> departmentRegions_;
};

}  // namespace casemoor
