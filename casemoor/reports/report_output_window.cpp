/*
 * Implements the output window shared by both kinds, plus the function that writes a finished
 * report into a workbook. The window reads year, agency and agency kind through its SourceReader
 * each time it needs them, normally from the open entry window (Form8 or Form7). FormCreate fills
 * the heading once, btn2 previews through the report template, and btn1 saves a workbook, opens a
 * fresh window of the same kind, then closes this one. TForm15 and TForm16 fix the kind and reopen
 * through their global pointers.
 */
#include "reports/report_output_window.h"

#include "model/agency_record_store.h"
#include "model/finished_report_rows.h"
#include "reports/entry_window.h"
#include "reports/finished_report_preview.h"
#include "reports/no_workbook_message.h"
#include "reports/workbook_save_path.h"
#include "spreadsheet/workbook.h"
#include "upward/upward_report_workbook.h"
#include "widgets/dialogs.h"
#include "widgets/handler_guard.h"
#include "widgets/modal_window.h"
#include "widgets/named_widget.h"
#include "widgets/report_window_layout.h"

#include <QDate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TForm15* Form15 = nullptr;
TForm16* Form16 = nullptr;

namespace casemoor::reports {

namespace {

QString windowCaption(const ReportKind& kind)
{
    return u"手动生成"_s + kind.longText + u"案件报表显示"_s;
}

// When the agency is not found, this returns a default AgencyRecord, so the region line and signer
// texts come out blank instead of failing.
AgencyRecord agencyRecord(const OutputSource& source)
{
    const auto found = findAgency(source.entryKind, source.agency);
    return found ? found->record : AgencyRecord{};
}

QString proposedPath(const ReportKind& kind, const OutputSource& source)
{
    return proposedWorkbookPath(proposedReportFileName(kind, source.year, source.agency));
}

} // namespace

OutputSource entryWindowSource(const ReportKind& kind)
{
    // Picks the entry window by kind. A null global pointer leaves year and agency empty, but
    // entryKind is still read.
    const ReportEntryWindow* entry = kind.id == ReportKindId::Reconsideration
                                         ? static_cast<const ReportEntryWindow*>(Form8)
                                         : static_cast<const ReportEntryWindow*>(Form7);
    OutputSource source;
    source.entryKind = currentEntryAgencyKind();
    if (entry) {
        source.year = entry->edt2->text();
        source.agency = entry->edt3->text();
    }
    return source;
}

bool saveReportWorkbook(const ReportKind& kind, const OutputSource& source)
{
    const QDate today = QDate::currentDate();
    std::optional<Workbook> book;
    // Only workbook creation is caught: on WorkbookError the user is told, and no rows are read
    // and nothing is written.
    try {
        book.emplace(newUpwardReportWorkbook(kind));
    } catch (const WorkbookError&) {
        dialogs::showMessage(noWorkbookMessage());
        return false;
    }
    const AgencyRecord record = agencyRecord(source);
    const ReportRows rows = finishedReportRows(kind, source.year, source.agency);
    writeUpwardReport(*book, kind,
                      outputWindowHeader(kind, source.entryKind, source.year, source.agency, record, today), rows);
    saveReportWorkbookAs(*book, proposedPath(kind, source));
    return true;
}

// The kind is kept as a pointer, so it must outlive the window; both subclasses pass the static
// kinds.
ReportOutputWindow::ReportOutputWindow(const ReportKind& kind, SourceReader source, QWidget* parent)
    : QDialog(parent),
      kind_(&kind),
      source_(std::move(source))
{
    setObjectName(kind.outputWindow);
    setWindowTitle(windowCaption(kind));
    resize(550, 425);

    auto* layout = new QVBoxLayout(this);
    ReportWindowFace face = reportWindowFace(this, u"另存报表文件"_s);
    Label1 = face.region;
    Label3 = face.title;
    btn2 = face.preview;
    Label4 = face.previewNote;
    btn1 = face.workbook;
    Label5 = named<QLabel>(u"Label5"_s, u"（注：生成当前录入的报表文件，不是汇总信息，不用于上报）"_s, this);
    face.workbookNotes = {Label5};
    layOutReportWindow(layout, face, 19);

    onEvent(btn1, &QPushButton::clicked, this, &ReportOutputWindow::btn1Click);
    onEvent(btn2, &QPushButton::clicked, this, &ReportOutputWindow::btn2Click);
    guarded([this] { FormCreate(); });
}

void ReportOutputWindow::FormCreate()
{
    // Read once at creation. The region line joins province, city, country and units with no
    // separator.
    const OutputSource source = source_();
    const AgencyRecord r = agencyRecord(source);
    Label1->setText(r.province + r.city + r.country + r.units);
    Label3->setText(kind().yearTitle(source.year));
}

void ReportOutputWindow::btn1Click()
{
    if (!saveReportWorkbook(kind(), source_()))
        return;
    // A failed save leaves this window open. In the base version exec blocks, so this window
    // closes only after the replacement is dismissed.
    openReplacement();
    close();
}

void ReportOutputWindow::btn2Click()
{
    const OutputSource source = source_();
    // Signs with the found agency record dated today, so the printed date is the day of the
    // preview.
    previewFinishedReport(rmgrdrprt1, kind(), source.year, source.agency, agencyRecord(source), QDate::currentDate(),
                          this);
}

void ReportOutputWindow::openReplacement()
{
    // Copying source_ keeps the same reader, so the fresh window reads the same entry window.
    ReportOutputWindow fresh(kind(), source_);
    fresh.exec();
}

} // namespace casemoor::reports

using namespace casemoor::reports;

// The lambda re-reads the reconsideration entry window on every call instead of capturing year and
// agency.
TForm15::TForm15(QWidget* parent)
    : ReportOutputWindow(
          reconsiderationKind(), [] { return entryWindowSource(reconsiderationKind()); }, parent)
{}

void TForm15::openReplacement()
{
    casemoor::openModal(Form15);
}

TForm16::TForm16(QWidget* parent)
    : ReportOutputWindow(
          litigationKind(), [] { return entryWindowSource(litigationKind()); }, parent)
{}

void TForm16::openReplacement()
{
    casemoor::openModal(Form16);
}
