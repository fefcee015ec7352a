/*
 * Implements the print and export window shared by TForm20 and TForm21. The constructor fixes the
 * kind, scope and category, lays out two buttons with notes, and fills the titles through
 * FormCreate. Each preview reloads the kind's template into rmgrdrprt1 and sets its period, rows
 * and PDF name. Each export opens the kind's analysis workbook template, writes freshly queried
 * rows and offers to save the result. The TForm subclasses take the scope from Form17 and the
 * category from the hidden edt2 of the matching analysis window.
 */
#include "reports/analysis_print_window.h"

#include "base/file_name_check.h"
#include "base/typed_text.h"

#include "model/category_list.h"
#include "reports/analysis_dialog.h"
#include "reports/analysis_window.h"
#include "reports/analysis_workbook.h"
#include "reports/no_workbook_message.h"
#include "reports/report_templates.h"
#include "reports/workbook_save_path.h"
#include "spreadsheet/workbook.h"
#include "widgets/dialogs.h"
#include "widgets/handler_guard.h"
#include "widgets/named_widget.h"
#include "widgets/window_fonts.h"

#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

TForm20* Form20 = nullptr;
TForm21* Form21 = nullptr;

namespace casemoor::reports {

namespace {

const char* windowName(const ReportKind& kind)
{
    // Any kind other than reconsideration gets the name Form21.
    return kind.id == ReportKindId::Reconsideration ? "Form20" : "Form21";
}

QString shownCategory(const AnalysisWindow* window)
{
    // With no analysis window the category is empty, and the constructor turns that into the total
    // category name.
    return window ? window->edt2->text() : QString();
}

// The PDF is named after what it prints: the analysis title ("…统计分析表"),
// the agency type and the category.
QString analysisPdfName(const ReportKind& kind, const AnalysisScope& scope, const QString& category)
{
    const QString title = scope.year + u"年度"_s + analysisReportTitle(kind);
    const QString name = withoutControlCharacters(title + u"("_s + analysisTypeText(scope) + u")"_s + category);
    // Control characters are stripped first. If the name plus ".pdf" still fails fileNameProblem,
    // only the bare report title is used.
    return fileNameProblem(name + u".pdf"_s) == FileNameProblem::None ? name : analysisReportTitle(kind);
}

// A button with its note beside it.
void addButtonLine(QVBoxLayout* layout, QPushButton* button, QLabel* note)
{
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    line->addWidget(button);
    line->addWidget(note);
    line->addStretch(1);
    layout->addLayout(line);
}

} // namespace

AnalysisPrintWindow::AnalysisPrintWindow(const ReportKind& kind, AnalysisScope scope, const QString& category,
                                         QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      scope_(std::move(scope)),
      category_(category.isEmpty() ? totalCategoryName() : category)
{
    setObjectName(QString::fromLatin1(windowName(kind)));
    setWindowTitle(u"数据分析"_s + kind.longText + u"案件报表"_s);
    setFont(songti());
    resize(560, 300);

    auto* layout = new QVBoxLayout(this);
    Label1 = named<QLabel>(u"Label1"_s, this);
    Label1->setFont(songti(19, true));
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);
    Label2 = named<QLabel>(u"Label2"_s, this);
    Label2->setFont(songti(12, true));
    Label2->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label2);
    layout->addStretch(1);

    btn2 = named<QPushButton>(u"btn2"_s, u"查看和打印报表"_s, this);
    Label4 = named<QLabel>(u"Label4"_s, u"（注：点击查看已生成的报表并且可以打印）"_s, this);
    addButtonLine(layout, btn2, Label4);
    btn1 = named<QPushButton>(u"btn1"_s, u"下载报表文件"_s, this);
    Label5 = named<QLabel>(u"Label5"_s, u"（注：点击下载已生成的报表文件，此文件用于数据分析）"_s, this);
    addButtonLine(layout, btn1, Label5);
    layout->addStretch(1);
    onEvent(btn2, &QPushButton::clicked, this, &AnalysisPrintWindow::btn2Click);
    onEvent(btn1, &QPushButton::clicked, this, &AnalysisPrintWindow::btn1Click);

    guarded([this] { FormCreate(); });
}

void AnalysisPrintWindow::FormCreate()
{
    Label1->setText(analysisTitle(kind_, scope_));
    Label2->setText(u"类别："_s + category_);
}

const GridReport& AnalysisPrintWindow::prepareReport()
{
    // The template is reloaded on every call, so each preview starts from the stored design before
    // the period, rows and export name are applied.
    rmgrdrprt1.loadFromFile(reportTemplatePath(kind_.analysisTemplate));
    setReportPeriod(rmgrdrprt1, scope_.year);
    rmgrdrprt1.setRows(analysisRows(kind_, scope_, category_));
    rmgrdrprt1.setExportName(analysisPdfName(kind_, scope_, category_));
    return rmgrdrprt1;
}

void AnalysisPrintWindow::btn2Click()
{
    prepareReport().showReport(this);
}

void AnalysisPrintWindow::btn1Click()
{
    // The workbook is created inside the try, so only a failing template open shows the
    // no-workbook message; errors from writing or saving propagate.
    std::optional<Workbook> book;
    try {
        book.emplace(newAnalysisWorkbook(kind_));
    } catch (const WorkbookError&) {
        dialogs::showMessage(noWorkbookMessage());
        return;
    }
    // Rows are queried again here rather than taken from an earlier preview.
    writeAnalysisWorkbook(*book, kind_, scope_.year, analysisRows(kind_, scope_, category_));
    saveReportWorkbookAs(*book, proposedWorkbookPath(analysisWorkbookFileName(kind_, scope_, category_)));
}

} // namespace casemoor::reports

// The scope and the category are read once, at construction, and stay fixed for the window's life.
TForm20::TForm20(QWidget* parent)
    : AnalysisPrintWindow(casemoor::reports::reconsiderationKind(), currentAnalysisScope(),
                          casemoor::reports::shownCategory(Form18), parent)
{}

TForm21::TForm21(QWidget* parent)
    : AnalysisPrintWindow(casemoor::reports::litigationKind(), currentAnalysisScope(),
                          casemoor::reports::shownCategory(Form19), parent)
{}
