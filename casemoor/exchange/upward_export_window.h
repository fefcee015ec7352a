#pragma once
// The upward-report export window, one implementation for both kinds:
// `Form13` (reconsideration) and `Form12` (litigation). Previews the year's
// summary, writes it into the folder "上报数据" for the superior agency and
// opens the participation lists. `Form22` confirms a saved file.
//
// exec() returns Accepted once an export has been attempted (saved or
// failed): the upward-data window beneath then closes as well.

#include "model/report_kind.h"
#include "printing/report_grid.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace casemoor::exchange {

class UpwardExportWindow : public QDialog {
    Q_OBJECT
public:
    // `year` reads the summary year from the window beneath.
    UpwardExportWindow(const reports::ReportKind& kind, std::function<QString()> year, QWidget* parent = nullptr);

    const reports::ReportKind& kind() const { return *kind_; }

    void FormCreate();
    void btn1Click(); // write and save the workbook
    void btn2Click(); // preview and print
    void btn3Click(); // participation lists

    QLabel* Label1;
    QLabel* Label3;
    QPushButton* btn2;
    QLabel* Label4;
    QPushButton* btn1;
    QLabel* noteLine1; // `Label5` / `Label2`
    QLabel* noteLine2; // `Label6` / `Label5`
    QPushButton* btn3;
    GridReport rmgrdrprt1;

    // Where the export writes; the program's "上报数据" unless changed.
    QString folder;

private:
    const reports::ReportKind* kind_;
    std::function<QString()> year_;
};

} // namespace casemoor::exchange

class TForm13 : public casemoor::exchange::UpwardExportWindow {
    Q_OBJECT
public:
    // Reads the summary year from `Form11`.
    explicit TForm13(QWidget* parent = nullptr);
};

class TForm12 : public casemoor::exchange::UpwardExportWindow {
    Q_OBJECT
public:
    explicit TForm12(QWidget* parent = nullptr);
};

// "下载成功": confirms the export and opens its folder.
class TForm22 : public QDialog {
    Q_OBJECT
public:
    explicit TForm22(QWidget* parent = nullptr);

    void Button1Click();

    QLabel* Label1;
    QPushButton* Button1;
};

extern TForm13* Form13;
extern TForm12* Form12;
extern TForm22* Form22;
