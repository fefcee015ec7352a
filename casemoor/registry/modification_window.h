#pragma once
// The modification window `Form3`: the own agency's record on the one tab
// that fits it. A save rewrites the record (never the tier, never seeding)
// and "password.txt", then closes; cancel and the title bar just close.
#include "registry/own_agency_window.h"

class TForm3 : public casemoor::OwnAgencyWindow {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    void FormCreate();
    void btn1Click() override;
    void btn2Click() override;
    void btn5Click() override;
    void btn3Click() override;

    QLineEdit* edt8;  // custom ministry
    QLineEdit* edt9;  // government tab: login name
    QLineEdit* edt10; // password
    QLineEdit* edt11; // password again

private:
    void showOnly(QWidget* tab);
};

extern TForm3* Form3;
