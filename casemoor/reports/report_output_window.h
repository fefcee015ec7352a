#pragma once
// The report output window, one implementation for both kinds: `Form15`
// (reconsideration) and `Form16` (litigation). Opened by generation while
// the entry window is still open; previews the finished report through the
// kind's template and writes it into an UpwardReportWorkbook that the user
// saves where a save dialog says.

#include "model/entry_agency_kind.h"
#include "model/report_kind.h"
#include "printing/report_grid.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace casemoor::reports {

// What the window reads from the window beneath it at creation and at each button.
struct OutputSource {
    QString year;
    QString agency;
    EntryAgencyKind entryKind = EntryAgencyKind::Unset;
};

// The entry window of the kind (`Form8` / `Form7`) and EntryAgencyKind; empty
// texts when that window is not open.
OutputSource entryWindowSource(const ReportKind& kind);

class ReportOutputWindow : public QDialog {
    Q_OBJECT
public:
    using SourceReader = std::function<OutputSource()>;

    ReportOutputWindow(const ReportKind& kind, SourceReader source, QWidget* parent = nullptr);

    const ReportKind& kind() const { return *kind_; }

    void FormCreate();
    void btn1Click(); // the workbook
    void btn2Click(); // preview and print

    QLabel* Label1;
    QLabel* Label3;
    QPushButton* btn2;
    QLabel* Label4;
    QPushButton* btn1;
    QLabel* Label5;
    GridReport rmgrdrprt1;

protected:
    // After a workbook step a fresh window of the kind takes this one's place.
    virtual void openReplacement();

private:
    const ReportKind* kind_;
    SourceReader source_;
};

// Writes the finished report of `source` into a new workbook and saves it
// where the user picks; false when the template cannot be made into a
// workbook ("请先安装Excel!" has been shown).
bool saveReportWorkbook(const ReportKind& kind, const OutputSource& source);

} // namespace casemoor::reports

class TForm15 : public casemoor::reports::ReportOutputWindow {
    Q_OBJECT
public:
    explicit TForm15(QWidget* parent = nullptr);

protected:
    void openReplacement() override;
};

class TForm16 : public casemoor::reports::ReportOutputWindow {
    Q_OBJECT
public:
    explicit TForm16(QWidget* parent = nullptr);

protected:
    void openReplacement() override;
};

extern TForm15* Form15;
extern TForm16* Form16;
