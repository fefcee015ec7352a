#pragma once
// What the own-agency windows (`Form4`, `Form3`) and the subordinate windows
// (`Form5`, `Form14`) share: the local-government tab `ts2` and the department
// tab `ts3` with their region choosers, custom edits, name choosers, buttons,
// the two region cascades and the chooser change handlers. Each window lays
// out the pages and adds them in its own tab order.
#include "registry/region_cascade.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace casemoor {

class AgencyTabsWindow : public QDialog {
    Q_OBJECT
public:
    void cbb1Change();
    void cbb3Change();
    void cbb4Change();
    void cbb5Change();
    void cbb6Change();
    void cbb7Change();
    void cbb8Change();

    QTabWidget* pgc1;
    // Local government tab.
    QWidget* ts2;
    QComboBox* cbb3;
    QComboBox* cbb4;
    QComboBox* cbb5;
    QLineEdit* edt1;
    QLineEdit* edt5;
    QComboBox* cbb9;
    QPushButton* btn2;
    QPushButton* btn4;
    // Department tab.
    QWidget* ts3;
    QComboBox* cbb6;
    QComboBox* cbb7;
    QComboBox* cbb8;
    QLineEdit* edt6;
    QLineEdit* edt7;
    QComboBox* cbb1;
    QLineEdit* edt12;
    QPushButton* btn5;
    QPushButton* btn6;

    RegionCascade& governmentRegions() { return *governmentRegions_; }
    RegionCascade& departmentRegions() { return *departmentRegions_; }

protected:
    AgencyTabsWindow(bool pickOnlyProvinces, QWidget* parent);

    // A page's grid with the three region rows already in it.
    QGridLayout* governmentGrid(bool provinceRequired);
    QGridLayout* departmentGrid(bool provinceRequired);
    // Required note, a further note, then the two buttons at the bottom.
    static void finishPage(QWidget* page, const QString& note, QPushButton* ok, QPushButton* cancel);

private:
    std::unique_ptr<RegionCascade> governmentRegions_;
    std::unique_ptr<RegionCascade> departmentRegions_;
};

// A page whose layout is a column holding one field grid.
QGridLayout* pageGrid(QWidget* page);

} // namespace casemoor
