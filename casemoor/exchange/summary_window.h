#pragma once
// The upward-data window `Form11` ("生成上报数据"): confirms the own agency's
// head, filler and telephone, builds the year summary of the chosen kind and
// year, and opens the export window for it. Its year combo stays readable
// while the export window and the participation lists are open.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class TForm11 : public QDialog {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);

    void FormCreate();
    void btn1Click();
    void btn2Click();

    // The summary year as the summary stored it (`cbb3` without blanks).
    QString summaryYear() const;

    QLabel* Label1;
    QLineEdit* edt1;
    QLineEdit* edt2;
    QLineEdit* edt3;
    QLineEdit* edt4;
    QLineEdit* edt5;
    QRadioButton* rb3;
    QRadioButton* rb4;
    QComboBox* cbb3;
    QLabel* lbl12;
    QPushButton* btn1;
    QPushButton* btn2;

private:
    void buildControls();
};

extern TForm11* Form11;

namespace casemoor::exchange {

// The summary year of the open `Form11`; empty when none is open.
QString summaryYearOfForm11();

} // namespace casemoor::exchange
