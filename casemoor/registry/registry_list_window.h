#pragma once
// The subordinate registry `Form9`: the list of `lowers` in registry order,
// with add, edit, delete and department ordering. The add, edit and ordering
// windows are modal over it, edit its current row and re-query it; closing
// it announces a change (the main window refreshes its lists).
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <optional>

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    void FormCreate();
    void FormActivate();
    void FormClose();
    void btn1Click();
    void btn2Click();
    void btn3Click();
    void btn4Click();

    // Re-runs the registry list, keeping the current row where it still is.
    void requery();
    // Row id of the current row, if any.
    std::optional<qint64> currentId() const;

    QLabel* Label1;
    QLabel* Label8;
    QTableWidget* dbgrd1;
    QPushButton* btn1;
    QPushButton* btn3;
    QPushButton* btn2;
    QPushButton* btn4;

public slots:
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
};

extern TForm9* Form9;
