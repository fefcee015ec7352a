#pragma once
// The add window `Form5`: one subordinate government, one department, or a
// set of departments at once (initialisation tab). Opened over the registry
// list, whose list it re-queries after a successful write.
#include "registry/subordinate_window.h"

#include <QListWidget>

class TForm5 : public casemoor::SubordinateWindow {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    void FormCreate();
    void btn2Click() override;
    void btn5Click() override;
    void btn1Click();
    void btn3Click();
    void btn7Click();
    void cbb2Change();
    void cbb10Change();
    void cbb11Change();

    casemoor::RegionCascade& initialisationRegions() { return *initialisationRegions_; }

    QWidget* ts1;
    QComboBox* cbb2;
    QComboBox* cbb10;
    QComboBox* cbb11;
    QLineEdit* edt2;
    QLineEdit* edt3;
    QListWidget* listbox1;
    QListWidget* listbox2;
    QPushButton* btn1;
    QPushButton* btn3;
    QPushButton* btn7;
    QPushButton* btn8;

private:
    void buildInitialisationTab();
    void finishWrite();
    std::unique_ptr<casemoor::RegionCascade> initialisationRegions_;
};

extern TForm5* Form5;
