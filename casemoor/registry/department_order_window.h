#pragma once
// The department ordering window `Form24`: the departments in code order;
// dragging moves the one entry under the press point; "确定" stores the
// positions 1..n and re-queries the registry list.
#include "registry/department_order.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPoint>
#include <QPushButton>

class TForm24 : public QDialog {
    Q_OBJECT
public:
    explicit TForm24(QWidget* parent = nullptr);

    void FormCreate();
    void listbox1MouseDown(const QPoint& position);
    bool listbox1DragOver(const QObject* source) const;
    void listbox1DragDrop(const QPoint& position);
    void btn1Click();
    void btn2Click();

    const std::vector<casemoor::DepartmentEntry>& entries() const { return entries_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* listbox1;
    QPushButton* btn1;
    QPushButton* btn2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEntries();
    std::optional<int> indexAt(const QPoint& position) const;

    std::vector<casemoor::DepartmentEntry> entries_;
    QPoint pressed_;
};

extern TForm24* Form24;
