/*
 * A preview dialog around one ReportLayout. A toolbar picks the zoom and page, changes the page
 * setup, prints, or exports a PDF. The current page is rendered to an image at screen dpi times
 * the zoom and shown in a label inside a scroll area. Accepting a new page setup replaces the
 * layout with one built from the same document, repaginated.
 */
#include "printing/report_preview.h"

#include "printing/report_output.h"
#include "widgets/dialogs.h"
#include "widgets/save_folder.h"
#include "widgets/small_screen.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace casemoor {

namespace {

// Negative sentinels mark the fit choices, and zoomChosen tells them apart from real factors by
// sign.
constexpr double kFitWidth = -1;
constexpr double kFitPage = -2;

struct ZoomChoice {
    const char* caption;
    double factor;
};
constexpr ZoomChoice kZoomChoices[] = {
    {"页宽", kFitWidth}, {"整页", kFitPage}, {"50%", 0.5}, {"75%", 0.75}, {"100%", 1.0}, {"150%", 1.5}, {"200%", 2.0},
};
// Index 4 is the 100% entry.
constexpr int kDefaultZoomChoice = 4;

} // namespace

ReportPreview::ReportPreview(ReportDocument document, const QPageLayout& page, QWidget* parent)
    : QDialog(parent),
      layout_(std::make_unique<ReportLayout>(std::move(document), page))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    resize(1000, kTallestWindow);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // The toolbar must exist before setPageLayout runs, since that fills pageBox_ and
    // pageCountLabel_. setPageLayout also takes the document from the layout built in the
    // initializer list.
    buildToolBar();
    // findChild returns the toolbar that buildToolBar parented to this dialog.
    box->setMenuBar(findChild<QToolBar*>());
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageView_ = new QLabel(scroll_);
    scroll_->setWidget(pageView_);
    box->addWidget(scroll_);
    setPageLayout(page);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setObjectName(QStringLiteral("zoom"));
    for (const ZoomChoice& choice : kZoomChoices)
        zoomBox_->addItem(QString::fromUtf8(choice.caption), choice.factor);
    zoomBox_->setCurrentIndex(kDefaultZoomChoice);
    connect(zoomBox_, &QComboBox::activated, this, &ReportPreview::zoomChosen);
    bar->addWidget(zoomBox_);
    bar->addSeparator();
    bar->addAction(QStringLiteral("首页"), this, [this] { showPage(0); });
    bar->addAction(QStringLiteral("上页"), this, [this] { showPage(current_ - 1); });
    pageBox_ = new QSpinBox(bar);
    pageBox_->setObjectName(QStringLiteral("page"));
    // The spin box shows page numbers counted from 1.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    bar->addWidget(pageBox_);
    pageCountLabel_ = new QLabel(bar);
    bar->addWidget(pageCountLabel_);
    bar->addAction(QStringLiteral("下页"), this, [this] { showPage(current_ + 1); });
    bar->addAction(QStringLiteral("末页"), this, [this] { showPage(layout_->pageCount() - 1); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("页面设置"), this, &ReportPreview::pageSetup);
    bar->addAction(QStringLiteral("打印"), this, &ReportPreview::print);
    bar->addAction(QStringLiteral("导出PDF"), this, &ReportPreview::exportChosen);
    bar->addSeparator();
    bar->addAction(QStringLiteral("退出"), this, &QDialog::reject);
}

void ReportPreview::showPage(int index)
{
    // Any index is clamped onto the pages, so the previous and next actions stop at the ends, and
    // pagination always leaves at least one page. The spin box is updated with its signals blocked
    // so it does not call back into showPage.
    current_ = std::clamp(index, 0, layout_->pageCount() - 1);
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(current_ + 1);
    repaintPage();
}

void ReportPreview::setZoom(double factor)
{
    // Factors outside 0.1 to 8 are clamped.
    zoom_ = std::clamp(factor, 0.1, 8.0);
    repaintPage();
}

void ReportPreview::zoomChosen(int index)
{
    const double choice = zoomBox_->itemData(index).toDouble();
    if (choice > 0) {
        setZoom(choice);
        return;
    }
    const QSizeF paper = layout_->pageLayout().fullRect(QPageLayout::Inch).size();
    const QSize view = scroll_->viewport()->size();
    const double dpi = logicalDpiX();
    // Fit factors are relative to the screen's logical dpi, leaving 20 pixels around the page. An
    // 800-pixel-wide view, A4's 8.27 inches and 96 dpi give 780 / 793.9 ≈ 0.98.
    const double byWidth = (view.width() - 20) / (paper.width() * dpi);
    const double byHeight = (view.height() - 20) / (paper.height() * dpi);
    setZoom(choice == kFitWidth ? byWidth : std::min(byWidth, byHeight));
}

void ReportPreview::setPageLayout(const QPageLayout& page)
{
    // The document is copied out of the old layout before the new layout replaces it.
    layout_ = std::make_unique<ReportLayout>(layout_->document(), page);
    {
        const QSignalBlocker block(pageBox_);
        pageBox_->setRange(1, layout_->pageCount());
    }
    pageCountLabel_->setText(QStringLiteral(" 共 %1 页 ").arg(layout_->pageCount()));
    // Re-clamps the current page, since the new page setup may yield fewer pages.
    showPage(current_);
}

void ReportPreview::repaintPage()
{
    // The render dpi is the screen's logical dpi times the zoom. The label is then resized to the
    // image so the scroll area sizes its scroll bars to it.
    const QImage image = renderReportPage(*layout_, current_, logicalDpiX() * zoom_);
    pageView_->setPixmap(QPixmap::fromImage(image));
    pageView_->resize(image.size());
}

void ReportPreview::pageSetup()
{
    // A temporary printer only carries the page layout into and out of the setup dialog.
    QPrinter printer;
    printer.setPageLayout(layout_->pageLayout());
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        setPageLayout(printer.pageLayout());
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout_->pageLayout());
    QPrintDialog dialog(&printer, this);
    // Limits the dialog's range to the report's pages, and printReport reads back whatever range
    // was chosen.
    dialog.setMinMax(1, layout_->pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printReport(*layout_, printer))
        dialogs::error(QStringLiteral("打印失败。"));
}

bool ReportPreview::exportPdf(const QString& path)
{
    return exportReportPdf(*layout_, path);
}

void ReportPreview::exportChosen()
{
    // Proposes a file named from exportName_ when that is set, otherwise just the save folder.
    const QString proposed =
        exportName_.isEmpty() ? saveFolder() : proposedSavePath(exportName_ + QStringLiteral(".pdf"));
    const auto chosen = dialogs::saveFileName(QStringLiteral("导出PDF"), proposed, QStringLiteral("PDF 文件 (*.pdf)"));
    if (!chosen)
        return;
    QString path = *chosen;
    // A name typed without an extension gets ".pdf".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // When fileNameTooLong yields a message, that message is shown and nothing is written.
    if (const auto tooLong = fileNameTooLong(path))
        dialogs::error(*tooLong);
    else if (!exportPdf(path))
        dialogs::error(QStringLiteral("无法写入文件：%1").arg(path));
    else
        confirmSaved(path);
}

} // namespace casemoor
