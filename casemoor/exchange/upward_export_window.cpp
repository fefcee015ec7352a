/*
 * Builds the upward-export dialog once for both report kinds. exportTexts picks the object name,
 * caption and note labels by kind, and TForm13 and TForm12 bind the window to reconsideration or
 * litigation, reading the year through summaryYearOfForm11. btn1 writes the workbook with
 * exportUpwardReport into `folder` and, on success, opens Form22. btn2 previews the year's "汇总"
 * rows and btn3 opens the participation list for the kind. TForm22 opens the export folder and
 * shows the path in a warning when no file manager can open it.
 */
#include "exchange/upward_export_window.h"

#include "exchange/participation_lists.h"
#include "exchange/summary_window.h"
#include "exchange/upward_report_export.h"
#include "model/agency_record_store.h"
#include "model/report_rows.h"
#include "reports/finished_report_preview.h"
#include "reports/no_workbook_message.h"
#include "widgets/dialogs.h"
#include "widgets/handler_guard.h"
#include "widgets/modal_window.h"
#include "widgets/named_widget.h"
#include "widgets/open_folder.h"
#include "widgets/report_window_layout.h"

#include <QDate>
#include <QDir>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace casemoor;
using namespace casemoor::reports;

TForm13* Form13 = nullptr;
TForm12* Form12 = nullptr;
TForm22* Form22 = nullptr;

namespace casemoor::exchange {

namespace {

// What tells the twins apart beyond the report kind.
struct ExportTexts {
    QString objectName;
    QString caption;
    QString noteLine1Name;
    QString noteLine1;
    QString noteLine2Name;
};

ExportTexts exportTexts(const ReportKind& kind)
{
    // Only reconsideration gets its own texts; any other kind gets the litigation texts and label
    // names.
    if (kind.id == ReportKindId::Reconsideration)
        return {u"Form13"_s, u"上报行政复议案件报表导出"_s, u"Label5"_s, u"（注：此文件用于报送上级机关，"_s,
                u"Label6"_s};
    return {u"Form12"_s, u"上报行政应诉案件报表导出"_s, u"Label2"_s, u"（注：此文件用于报送上一级机关，"_s,
            u"Label5"_s};
}

AgencyRecord ownAgencyRecord()
{
    const auto all = agencyRecords(EntryAgencyKind::Own);
    // Without an own agency, a default AgencyRecord is returned instead of throwing, so the window
    // can still open.
    return all.empty() ? AgencyRecord{} : all.front().record;
}

// Where the export goes, under the program's name, with this system's separator.
QString exportFolderNote()
{
    // toNativeSeparators turns the "/" into the platform's separator, so the note shows the path
    // as the system writes it.
    return u"文件储存在＂"_s + QDir::toNativeSeparators(u"Quillmere/上报数据"_s) + u"＂目录下）"_s;
}

QLabel* redNote(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = named<QLabel>(name, text, parent);
    label->setStyleSheet(u"color: red;"_s);
    return label;
}

} // namespace

// `year` is called at each use rather than once, so labels, export and preview all read the year
// the window beneath holds at that moment.
UpwardExportWindow::UpwardExportWindow(const ReportKind& kind, std::function<QString()> year, QWidget* parent)
    : QDialog(parent),
      folder(upwardReportFolder()),
      kind_(&kind),
      year_(std::move(year))
{
    const ExportTexts texts = exportTexts(kind);
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    resize(550, 425);

    auto* layout = new QVBoxLayout(this);
    ReportWindowFace face = reportWindowFace(this, u"上报统计报表下载"_s);
    Label1 = face.region;
    Label3 = face.title;
    btn2 = face.preview;
    Label4 = face.previewNote;
    btn1 = face.workbook;
    noteLine1 = redNote(texts.noteLine1Name, texts.noteLine1, this);
    noteLine2 = redNote(texts.noteLine2Name, exportFolderNote(), this);
    face.workbookNotes = {noteLine1, noteLine2};
    layOutReportWindow(layout, face, 16);
    btn3 = named<QPushButton>(u"btn3"_s, u"参加汇总机关情况"_s, this);
    btn3->setAutoDefault(false);
    layout->addWidget(btn3, 0, Qt::AlignRight);

    onEvent(btn1, &QPushButton::clicked, this, &UpwardExportWindow::btn1Click);
    onEvent(btn2, &QPushButton::clicked, this, &UpwardExportWindow::btn2Click);
    onEvent(btn3, &QPushButton::clicked, this, &UpwardExportWindow::btn3Click);
    // FormCreate runs only after every label exists, because it writes Label1 and Label3.
    guarded([this] { FormCreate(); });
}

void UpwardExportWindow::FormCreate()
{
    const AgencyRecord own = ownAgencyRecord();
    Label1->setText(own.province + own.city + own.country + own.units);
    Label3->setText(kind().yearTitle(year_()) + u"输出"_s);
}

void UpwardExportWindow::btn1Click()
{
    std::optional<QString> saved;
    // Saved or failed, the export ends this window and the one beneath.
    const bool finished = guarded([&] {
        saved = exportUpwardReport(kind(), year_(), folder, QDate::currentDate());
        if (!saved)
            dialogs::showMessage(noWorkbookMessage());
    });
    // Only a completed run without a workbook keeps the window open: the message has been shown
    // and nothing was written.
    if (finished && !saved)
        return;
    if (saved)
        openModal(Form22);
    accept();
}

void UpwardExportWindow::btn2Click()
{
    // The preview reads the same "汇总" rows of the year that the export writes, with the own agency
    // as header.
    previewFinishedReport(rmgrdrprt1, kind(), year_(), kSummaryAgency.toString(), ownAgencyRecord(),
                          QDate::currentDate(), this);
}

void UpwardExportWindow::btn3Click()
{
    // Every kind other than reconsideration opens Form26.
    if (kind().id == ReportKindId::Reconsideration)
        openModal(Form25);
    else
        openModal(Form26);
}

} // namespace casemoor::exchange

TForm13::TForm13(QWidget* parent)
    : UpwardExportWindow(reconsiderationKind(), casemoor::exchange::summaryYearOfForm11, parent)
{}

TForm12::TForm12(QWidget* parent)
    : UpwardExportWindow(litigationKind(), casemoor::exchange::summaryYearOfForm11, parent)
{}

TForm22::TForm22(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form22"_s);
    setWindowTitle(u"下载成功"_s);
    resize(348, 218);
    auto* layout = new QVBoxLayout(this);
    Label1 = named<QLabel>(u"Label1"_s, u"下载报表成功！"_s, this);
    Label1->setAlignment(Qt::AlignCenter);
    Button1 = named<QPushButton>(u"Button1"_s, u"打开下载文件的目录"_s, this);
    Button1->setAutoDefault(false);
    layout->addWidget(Label1);
    layout->addWidget(Button1, 0, Qt::AlignCenter);
    onEvent(Button1, &QPushButton::clicked, this, &TForm22::Button1Click);
}

void TForm22::Button1Click()
{
    // The folder is computed again from upwardReportFolder, not taken from any export window's
    // `folder`.
    const QString folder = casemoor::exchange::upwardReportFolder();
    // The callback runs only when the folder cannot be opened, and shows the path with native
    // separators.
    openFolder(folder, [folder] {
        dialogs::warning(u"无法用文件管理器打开目录，上报文件保存在：\n"_s + QDir::toNativeSeparators(folder));
    });
}
