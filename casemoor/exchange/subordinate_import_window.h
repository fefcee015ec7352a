#pragma once
// The import window `Form10` ("导入下级报表 "): one button that imports a
// subordinate's upward-report workbook. A failed import replaces the window
// with a fresh one; a successful one closes it.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

class TForm10 : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    void btn1Click();

    QLabel* Label1;
    QPushButton* btn1;
    QLabel* Label2;
};

extern TForm10* Form10;
