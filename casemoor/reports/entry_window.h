#pragma once
// The report entry window, one implementation for both kinds: `Form8`
// (reconsideration, value edits edt4..edt50) and `Form7` (litigation, edt4..
// edt35). The user picks a category panel, types the row under the ruled
// header, saves it under the row checks, deletes saved rows and generates
// the report. Reads the year and agency from the entry dialog `Form6`.

#include "model/entry_agency_kind.h"
#include "model/report_entry_store.h"
#include "reports/category_panel.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

class QInputMethodEvent;

namespace casemoor::reports {

class ReportEntryWindow : public QDialog {
    Q_OBJECT
public:
    // `year` and `agencyText` as the entry dialog holds them; the agency record
    // is located by `agencyText` in the table of `entryKind`.
    ReportEntryWindow(const ReportKind& kind, const QString& year, const QString& agencyText, EntryAgencyKind entryKind,
                      QWidget* parent = nullptr);

    const ReportKind& kind() const { return *target_.kind; }
    const ReportTarget& target() const { return target_; }

    void FormCreate();
    void FormShow(); // the activation handler
    void pnl2Click(CategoryPanel* panel);
    void btn1Click();
    void btn3Click();
    void btn2Click();
    // Key filter of every count edit; sets `key` to null to drop it.
    void edt4KeyPress(QLineEdit* sender, QChar& key);
    // Key filter of the amount edit (reconsideration only).
    void edt50KeyPress(QLineEdit* sender, QChar& key);
    // Re-runs the grid query (`YsRefresh` / `YsRefresh1`).
    void refreshGrid();

    CategoryPanel* panel(const QString& category) const;
    QLineEdit* valueEdit(int number) const { return valueEdits[static_cast<std::size_t>(number - 1)]; }

    QLabel* pnl46;
    QLabel* Label160;
    QWidget* pnl1;
    std::vector<CategoryPanel*> categoryPanels; // pnl2 .. pnl45
    QLineEdit* edt1;
    QLineEdit* edt2;
    QLineEdit* edt3;
    QLineEdit* panelNameEdit;           // edt51 / edt36
    std::vector<QLineEdit*> valueEdits; // value k at k-1: edt(k+3)
    QPushButton* btn1;
    QPushButton* btn2;
    QPushButton* btn3;
    QLabel* generationNote; // Label156 / Label89
    QTableView* dbgrd1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isAmountEdit(const QLineEdit* edit) const;
    // `committed` with what the edit's key filter refuses left out.
    QString filterCommitted(QLineEdit* edit, const QString& committed) const;
    // True when the event was replaced by its filtered copy.
    bool filterInputMethod(QLineEdit* edit, QInputMethodEvent* event);
    void buildHeading(QWidget* parent, QVBoxLayout* layout);
    void buildCategoryBlock(QWidget* parent, QVBoxLayout* layout);
    QWidget* buildEntryRow();
    void buildGrid(QWidget* parent, QVBoxLayout* layout);
    void buildButtons(QWidget* parent, QVBoxLayout* layout);
    void colourSavedPanels();
    void fillEdits(const QSqlRecord* row);
    int selectedGridRow() const;

    ReportTarget target_;
    EntryAgencyKind entryKind_;
    std::vector<QSqlRecord> gridRows_;
    std::vector<int> columnWidths_; // value columns of the header, edits and grid
    QStandardItemModel* gridModel_;
    bool closing_ = false;
};

} // namespace casemoor::reports

class TForm8 : public casemoor::reports::ReportEntryWindow {
    Q_OBJECT
public:
    // Reads year, agency and entry kind from the entry dialog.
    explicit TForm8(QWidget* parent = nullptr);
    void YsRefresh1() { refreshGrid(); }
};

class TForm7 : public casemoor::reports::ReportEntryWindow {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
    void YsRefresh() { refreshGrid(); }
};

extern TForm8* Form8;
extern TForm7* Form7;
