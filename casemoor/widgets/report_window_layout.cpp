/*
 * Creates and stacks the widgets shared by the report windows. reportWindowFace makes the named
 * labels and buttons with an empty workbookNotes list. The caller fills that list and then calls
 * layOutReportWindow, which sets fonts and alignment and adds every widget to a vertical layout in
 * a fixed order.
 */
#include "widgets/report_window_layout.h"

#include "widgets/named_widget.h"
#include "widgets/window_fonts.h"

using namespace Qt::StringLiterals;

namespace casemoor {

ReportWindowFace reportWindowFace(QWidget* parent, const QString& workbookCaption)
{
    // The notes start empty, and any the caller adds before layOutReportWindow are placed under
    // the workbook button.
    return {
        .region = named<QLabel>(u"Label1"_s, parent),
        .title = named<QLabel>(u"Label3"_s, parent),
        .preview = named<QPushButton>(u"btn2"_s, u"查看和打印报表"_s, parent),
        .previewNote = named<QLabel>(u"Label4"_s, u"（注：点击查看已生成的报表并且可以打印）"_s, parent),
        .workbook = named<QPushButton>(u"btn1"_s, workbookCaption, parent),
        .workbookNotes = {},
    };
}

void layOutReportWindow(QVBoxLayout* layout, const ReportWindowFace& face, int regionPixels)
{
    resizeFont(face.region, regionPixels);
    resizeFont(face.title, 16, true);
    for (QLabel* l : {face.region, face.title, face.previewNote})
        l->setAlignment(Qt::AlignCenter);
    // Stored names of any length wrap instead of widening the window.
    for (QLabel* l : {face.region, face.title})
        l->setWordWrap(true);
    for (QPushButton* b : {face.preview, face.workbook})
        b->setAutoDefault(false);

    // The first and last stretches centre the whole block vertically, and the middle one separates
    // the title from the buttons.
    layout->addStretch();
    layout->addWidget(face.region);
    layout->addWidget(face.title);
    layout->addStretch();
    layout->addWidget(face.preview, 0, Qt::AlignCenter);
    layout->addWidget(face.previewNote);
    layout->addSpacing(24);
    layout->addWidget(face.workbook, 0, Qt::AlignCenter);
    // Notes are added in vector order, and their centring is done here, so the caller need not set
    // it.
    for (QLabel* note : face.workbookNotes) {
        note->setAlignment(Qt::AlignCenter);
        layout->addWidget(note);
    }
    layout->addStretch();
}

} // namespace casemoor
