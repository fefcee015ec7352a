#pragma once
// The summary participation lists, one implementation for both kinds:
// `Form25` (reconsideration) and `Form26` (litigation). Lists, for the
// summary year, the agencies with a registered report of the kind and the
// subordinates without one; filled once, at creation.

#include "model/report_kind.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>

namespace casemoor::reports {

class ParticipationWindow : public QDialog {
    Q_OBJECT
public:
    ParticipationWindow(const ReportKind& kind, const QString& year, QWidget* parent = nullptr);

    void FormCreate();

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* listbox1;
    QLabel* Label3;
    QListWidget* listbox2;

private:
    const ReportKind& kind_;
    QString year_;
};

} // namespace casemoor::reports
