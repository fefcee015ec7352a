#pragma once
// The main window `Form1`: menu, toolbar and the two report tabs. Created
// hidden at start-up and shown by a successful login. FormCreate is
// RefreshMainLists, run again on each change notice of the other windows.
//
// Each tab lists, for the year of its combo, the subordinates that have
// delivered a report of its kind (`lowerapper`) and those that have not
// (`lowers`); it previews the current received report through its template
// and deletes it. The lists are read-only views.
#include "model/report_kind.h"
#include "printing/report_grid.h"
#include "widgets/change_notice.h"
#include "widgets/record_list_model.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <array>

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // RefreshMainLists: both tabs back to "2010".
    void FormCreate();

    void B2Click();
    void S1Click();
    void G1Click();
    void N2Click();
    void b1Click();
    void U1Click();
    void N3Click();
    void N41Click();

    // Year changed: reconsideration, litigation.
    void btnsc1Click();
    void btn12Click();
    // Show the current received report: reconsideration, litigation.
    void btn10Click();
    void btn9Click();
    // Delete the current received report: reconsideration, litigation.
    void btnscfyClick();
    void btnsc2Click();

    QAction* B2;
    QAction* S1;
    QAction* G1;
    QAction* N2;
    QAction* b1;
    QAction* U1;
    QAction* N3;
    QAction* N41;
    QToolBar* tlb1;
    QLabel* lblTitle;
    QTabWidget* pgc1;
    QWidget* ts1;
    QWidget* ts2;
    QStatusBar* stat1;

    // Reconsideration tab.
    QComboBox* cbb1;
    QTableView* dbgrd1;
    casemoor::RecordListModel* qry1;
    QPushButton* btn10;
    QPushButton* btnscfy;
    QTableView* dbgrd4;
    casemoor::RecordListModel* qry3;
    casemoor::GridReport rmgrdrprtfy;

    // Litigation tab.
    QComboBox* cbb2;
    QTableView* dbgrd2;
    casemoor::RecordListModel* qry2;
    QPushButton* btn9;
    QPushButton* btnsc2;
    QTableView* dbgrd3;
    casemoor::RecordListModel* qry4;
    casemoor::GridReport rmgrdrprtys;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls of one tab, and the kind they serve.
    struct ReportTab {
        const casemoor::reports::ReportKind* kind;
        QComboBox* year;
        QTableView* reportedGrid;
        casemoor::RecordListModel* reported;
        QTableView* missingGrid;
        casemoor::RecordListModel* missing;
        casemoor::GridReport* report;
    };

    void buildMenu();
    void buildToolbar();
    void buildTabs();
    void fillLists(ReportTab& tab, const QString& year);
    void yearChanged(ReportTab& tab);
    void showCurrentReport(ReportTab& tab);
    void deleteCurrentReport(ReportTab& tab);

    std::array<ReportTab, 2> tabs_{}; // reconsideration, litigation
    bool exitConfirmed_ = false;
    casemoor::ChangeListener changes_{[this] { FormCreate(); }};
};

extern TForm1* Form1;
