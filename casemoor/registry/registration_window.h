#pragma once
// The first-run registration window `Form4`: registers the own agency on one
// of three tabs. A save stores the agency, seeds its subordinates and closes
// the window accepted (its opener, the login window, then shows); the cancel
// buttons end the program. It has no title-bar buttons and Esc does not close
// it.
#include "registry/own_agency_window.h"

class TForm4 : public casemoor::OwnAgencyWindow {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    void FormCreate();
    void btn1Click() override;
    void btn2Click() override;
    void btn5Click() override;
    void btn3Click() override;

    QLineEdit* edt11; // custom ministry
    QLineEdit* edt8;  // government tab: login name
    QLineEdit* edt9;  // password
    QLineEdit* edt10; // password again

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TForm4* Form4;
