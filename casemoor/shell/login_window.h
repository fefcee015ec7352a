#pragma once
// The login window `Form2`: the application's first window. Its creation
// connects the one database connection `con1`, opens the registration window
// when no agency is registered, and its login button shows the main window.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QWidget>

class TForm2 : public QWidget {
    Q_OBJECT
public:
    // Runs FormCreate; a database that cannot be opened throws DatabaseError.
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    void FormCreate();
    void FormShow();
    void btn1Click();
    void btn2Click();

    QSqlDatabase con1;
    QLabel* lbl3;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* lbl1;
    QLineEdit* edt1;
    QLabel* lbl2;
    QLineEdit* edt2;
    QPushButton* btn1;
    QPushButton* btn2;
    QLabel* Label1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
};

extern TForm2* Form2;
