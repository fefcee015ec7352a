#pragma once
// The import window `Form23` ("导入手工录入的报表"): one tab per kind of
// reporting agency (`ts2` local government, `ts3` department, `ts1` national
// ministry), each with the particulars a hand-filled template lacks, its
// report kind, year and file. The three OK buttons run one import.
#include "exchange/import_header.h"
#include "registry/agency_tabs_window.h"

#include <QRadioButton>

class TForm23 : public casemoor::AgencyTabsWindow {
    Q_OBJECT
public:
    explicit TForm23(QWidget* parent = nullptr);

    void FormCreate();
    void cbb11Change();
    void btn1Click();
    void btn3Click();
    void btn7Click();
    void btn2Click();
    void btn5Click();
    void btn9Click();
    void btn4Click();

    // Ministry tab.
    QWidget* ts1;
    QComboBox* cbb11;
    QLineEdit* edt4;
    QLineEdit* edt11;
    QLineEdit* edt13;
    QLineEdit* edt14;
    QRadioButton* rb5;
    QRadioButton* rb6;
    QComboBox* cbb12;
    QLineEdit* edt18;
    QPushButton* btn7;
    QPushButton* btn9;
    QPushButton* btn8;
    // Local government tab, beside what AgencyTabsWindow holds.
    QLineEdit* edt8;
    QLineEdit* edt9;
    QLineEdit* edt10;
    QRadioButton* rb3;
    QRadioButton* rb4;
    QComboBox* cbb2;
    QLineEdit* edt2;
    QPushButton* btn1;
    // Department tab, beside what AgencyTabsWindow holds.
    QLineEdit* edt15;
    QLineEdit* edt16;
    QLineEdit* edt17;
    QRadioButton* rb1;
    QRadioButton* rb2;
    QComboBox* cbb10;
    QLineEdit* edt3;
    QPushButton* btn3;

    // The controls of one tab that every import reads.
    struct TabControls {
        QLineEdit* head;
        QLineEdit* filler;
        QLineEdit* phone;
        QRadioButton* reconsideration;
        QRadioButton* litigation;
        QComboBox* year;
        QLineEdit* file;
        QPushButton* pick;
    };

private:
    TabControls addReportRows(QWidget* page, QGridLayout* grid, const char* const names[8]);
    void pickFile(QLineEdit* file);
    // The particulars of a tab; `agency` fills name, type, region and code.
    casemoor::reports::UpwardReportHeader particulars(const TabControls& tab) const;
    void importTab(const TabControls& tab, casemoor::reports::UpwardReportHeader (TForm23::*agency)());
    casemoor::reports::UpwardReportHeader governmentAgency();
    casemoor::reports::UpwardReportHeader departmentAgency();
    casemoor::reports::UpwardReportHeader ministryAgency();

    TabControls government_{};
    TabControls department_{};
    TabControls ministry_{};
};

extern TForm23* Form23;
