#pragma once
// The analysis choice dialog `Form17` ("导出数据属性选择"): agency type
// (government, department or, with neither chosen, both), report kind and
// year; opens the analysis window of the kind. The analysis windows and
// their print windows read the choice from here while it stays open.

#include "model/type_totals.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class TForm17 : public QDialog {
    Q_OBJECT
public:
    explicit TForm17(QWidget* parent = nullptr);

    void btn1Click();

    // T and Y as the dialog holds them now.
    casemoor::reports::AnalysisScope analysisScope() const;

    QWidget* pnl1;
    QRadioButton* rb1;
    QRadioButton* rb2;
    QRadioButton* rb3;
    QRadioButton* rb4;
    QComboBox* cbb3;
    QPushButton* btn1;
    QPushButton* btn2;

private:
    void buildControls();
};

extern TForm17* Form17;

// The choice of the open analysis dialog; an empty scope without one.
casemoor::reports::AnalysisScope currentAnalysisScope();
