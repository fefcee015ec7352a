#pragma once
// The entry dialog `Form6` ("手工录入报表"): whose report (own agency or a
// subordinate), its head, filler and telephone, the report kind and year.
// Accept stores the contacts, sets the entry agency kind and opens the entry
// window of the kind; closing announces a change, on which the main window
// refreshes its lists.

#include "model/agency_record_store.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <vector>

class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);

    void FormCreate();
    void rb1Click();
    void rb2Click();
    void cbb1Change();
    void btn1Click();
    void FormClose();

    // The report years offered by the year combo.
    static QStringList reportYearList();

    QLabel* Label7;
    QWidget* pnl1;
    QRadioButton* rb1;
    QRadioButton* rb2;
    QComboBox* cbb1;
    QLineEdit* edt1;
    QLineEdit* edt2;
    QLineEdit* edt3;
    QRadioButton* rb3;
    QRadioButton* rb4;
    QComboBox* cbb3;
    QPushButton* btn1;
    QPushButton* btn2;

    void done(int result) override;

private:
    void buildControls();
    // Re-reads the records of `kind` (the dialog's `qry1`).
    void openRecords(casemoor::reports::EntryAgencyKind kind);
    void showCurrentRecord();
    casemoor::reports::EntryAgencyKind shownKind() const;

    std::vector<casemoor::reports::StoredAgency> records_;
    std::optional<std::size_t> current_;
    bool closed_ = false;
};

extern TForm6* Form6;
