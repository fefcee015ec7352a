#pragma once
// The analysis print and export window, one implementation for both kinds:
// `Form20` (reconsideration) and `Form21` (litigation). For the analysis
// dialog's type and year and the category last shown in the analysis window
// it previews and prints the analysis report and saves the analysis workbook.

#include "model/type_totals.h"
#include "printing/report_grid.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace casemoor::reports {

class AnalysisPrintWindow : public QDialog {
    Q_OBJECT
public:
    // An empty `category` stands for "合计".
    AnalysisPrintWindow(const ReportKind& kind, AnalysisScope scope, const QString& category,
                        QWidget* parent = nullptr);

    void FormCreate();
    void btn2Click();
    void btn1Click();

    // Loads the template and hands over the variables and rows (the preview's
    // input, kept between previews as the report component keeps its design).
    const GridReport& prepareReport();
    const QString& category() const { return category_; }

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* btn2;
    QLabel* Label4;
    QPushButton* btn1;
    QLabel* Label5;

private:
    const ReportKind& kind_;
    AnalysisScope scope_;
    QString category_;
    GridReport rmgrdrprt1;
};

} // namespace casemoor::reports

// Both read the type and year from `Form17` and the category from the
// analysis window of their kind (`Form18` / `Form19`).
class TForm20 : public casemoor::reports::AnalysisPrintWindow {
    Q_OBJECT
public:
    explicit TForm20(QWidget* parent = nullptr);
};

class TForm21 : public casemoor::reports::AnalysisPrintWindow {
    Q_OBJECT
public:
    explicit TForm21(QWidget* parent = nullptr);
};

extern TForm20* Form20;
extern TForm21* Form21;
