#pragma once
// The government and department tabs of the add window (`Form5`) and the
// edit window (`Form14`): the shared choosers plus head, filler and telephone,
// and reading a tab into a SubordinateForm after the chooser substitution.
#include "registry/agency_tabs_window.h"
#include "registry/subordinate_rules.h"

#include <QLabel>

namespace casemoor {

class SubordinateWindow : public AgencyTabsWindow {
    Q_OBJECT
public:
    virtual void btn2Click() = 0;
    virtual void btn5Click() = 0;
    void btn4Click();
    void btn6Click();

    QLabel* lblTitle;
    QLineEdit* edt8;
    QLineEdit* edt9;
    QLineEdit* edt10;
    QLineEdit* edt15;
    QLineEdit* edt16;
    QLineEdit* edt17;

protected:
    SubordinateWindow(const QString& caption, const QString& title, const QString& nameNote, QWidget* parent);

    // Substitutes the tab's choosers (texts written back) and reads the tab.
    SubordinateForm governmentForm();
    SubordinateForm departmentForm();
    // Shows the message of a refused save; true when saved.
    static bool reportSave(SubordinateSaveResult result);
    // Both tabs' lists for the texts their choosers now show.
    void fillRegionLists();
};

inline const QString kRequiredMessage = QStringLiteral("必填项必须填写！");
inline const QString kSubordinateAccuracyNote =
    QStringLiteral("（注：请准确填写机关信息，以保证数据录入统计的准确性。）");

} // namespace casemoor
