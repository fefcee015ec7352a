#pragma once
// The shared face of the report output and export windows: the agency's
// region and name, the year's title, the preview button with its note and
// the workbook button with its notes, one under the other.
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace casemoor {

struct ReportWindowFace {
    QLabel* region; // `Label1`
    QLabel* title;  // `Label3`, bold
    QPushButton* preview;
    QLabel* previewNote;
    QPushButton* workbook;
    std::vector<QLabel*> workbookNotes;
};

// Creates `Label1`, `Label3`, `btn2` "查看和打印报表" with its note `Label4`,
// and `btn1` captioned `workbookCaption`; the notes are the caller's.
ReportWindowFace reportWindowFace(QWidget* parent, const QString& workbookCaption);

// `regionPixels`: the font size of the region label.
void layOutReportWindow(QVBoxLayout* layout, const ReportWindowFace& face, int regionPixels);

} // namespace casemoor
