#pragma once
// The main window `Form1`: menu, toolbar and the two report tabs. Created
// hidden at start-up and shown by a successful login. FormCreate is
// RefreshMainLists, called again by other windows after they change data.
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // RefreshMainLists.
    void FormCreate();

    void B2Click();
    void S1Click();
    void G1Click();
    void N2Click();
    void b1Click();
    void U1Click();
    void N3Click();
    void N41Click();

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildToolbar();
};

extern TForm1* Form1;
