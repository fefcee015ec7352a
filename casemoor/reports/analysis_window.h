#pragma once
// The analysis window, one implementation for both kinds: `Form18`
// (reconsideration) and `Form19` (litigation). Shows every agency's row of
// one category with the total line: the type total in one-type mode (built
// while the window is created), the year summary in both-types mode.

#include "model/type_totals.h"
#include "reports/category_panel.h"
#include "reports/ruled_header.h"
#include "widgets/record_list_model.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

namespace casemoor::reports {

class AnalysisWindow : public QDialog {
    Q_OBJECT
public:
    AnalysisWindow(const ReportKind& kind, AnalysisScope scope, QWidget* parent = nullptr);

    const ReportKind& kind() const { return kind_; }
    const RecordListModel& gridRows() const { return *gridModel_; }
    CategoryPanel* panel(const QString& category) const;

    void FormCreate();
    void pnl2Click(CategoryPanel* panel);
    void btn2Click();

    QLabel* Label151;
    QWidget* pnl1;
    std::vector<CategoryPanel*> categoryPanels; // pnl2 .. pnl45, pnl47
    QLabel* Label153;
    QTableView* dbgrd1;
    QPushButton* btn2;
    QLineEdit* edt2;

private:
    void buildCategoryBlock(QVBoxLayout* layout);
    QWidget* buildSheet();
    void showCategory(const QString& category);
    void applyColumnWidths();

    const ReportKind& kind_;
    AnalysisScope scope_;
    RecordListModel* gridModel_;
    RuledHeader* header_ = nullptr;
};

} // namespace casemoor::reports

// Both read the type and year from the analysis dialog `Form17`.
class TForm18 : public casemoor::reports::AnalysisWindow {
    Q_OBJECT
public:
    explicit TForm18(QWidget* parent = nullptr);
};

class TForm19 : public casemoor::reports::AnalysisWindow {
    Q_OBJECT
public:
    explicit TForm19(QWidget* parent = nullptr);
};

extern TForm18* Form18;
extern TForm19* Form19;
