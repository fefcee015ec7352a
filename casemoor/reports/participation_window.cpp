/*
 * Builds a dialog that lists, for one report kind and year, the agencies from reportedAgencies in
 * the upper list and those from notReportedAgencies in the lower one. The constructor lays out a
 * caption and two titled lists, then fills them once through FormCreate. Nothing refreshes the
 * lists afterwards.
 */
#include "reports/participation_window.h"

#include "model/received_reports.h"
#include "widgets/handler_guard.h"
#include "widgets/named_widget.h"
#include "widgets/window_fonts.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

// Reconsideration gets the object name Form25, and any other kind gets Form26.
const char* participationWindowName(const ReportKind& kind)
{
    return kind.id == ReportKindId::Reconsideration ? "Form25" : "Form26";
}

} // namespace

ParticipationWindow::ParticipationWindow(const ReportKind& kind, const QString& year, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      year_(year)
{
    setObjectName(QString::fromLatin1(participationWindowName(kind)));
    // The same text is both the window title and the large centred heading; for example, longText
    // 行政复议 gives 行政复议案件参加汇总机关情况.
    const QString caption = kind.longText + u"案件参加汇总机关情况"_s;
    setWindowTitle(caption);
    setFont(songti());
    resize(628, 550);

    auto* layout = new QVBoxLayout(this);
    Label1 = named<QLabel>(u"Label1"_s, caption, this);
    Label1->setFont(songti(19, true));
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);
    Label2 = named<QLabel>(u"Label2"_s, u"已参加汇总机关："_s, this);
    Label2->setFont(songti(12, true));
    layout->addWidget(Label2);
    listbox1 = named<QListWidget>(u"listbox1"_s, this);
    layout->addWidget(listbox1, 1);
    Label3 = named<QLabel>(u"Label3"_s, u"未参加汇总机关："_s, this);
    Label3->setFont(songti(12, true));
    layout->addWidget(Label3);
    listbox2 = named<QListWidget>(u"listbox2"_s, this);
    layout->addWidget(listbox2, 1);

    guarded([this] { FormCreate(); });
}

void ParticipationWindow::FormCreate()
{
    // Each list shows only the username field of each record, in the order the query returns them.
    for (const QSqlRecord& r : reportedAgencies(kind_, year_))
        listbox1->addItem(r.value(u"username"_s).toString());
    for (const QSqlRecord& r : notReportedAgencies(kind_, year_))
        listbox2->addItem(r.value(u"username"_s).toString());
}

} // namespace casemoor::reports
