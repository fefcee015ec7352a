#pragma once
// The report preview window: one page at a time with zoom, page navigation,
// page setup, print and export to PDF. It lays the document out again when
// the user picks another paper or margins.
#include "platform/report_layout.h"

#include <QDialog>
#include <QPageLayout>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace casemoor {

class ReportPreview : public QDialog {
    Q_OBJECT

public:
    ReportPreview(ReportDocument document, const QPageLayout& page, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const ReportLayout& layout() const { return *layout_; }
    int currentPage() const { return current_; } // 0-based
    double zoom() const { return zoom_; }

    void showPage(int index);
    void setZoom(double factor);
    void setPageLayout(const QPageLayout& page);
    // Writes every page to `path`; false when the file cannot be written.
    bool exportPdf(const QString& path);
    // The file name, without ".pdf", the PDF export proposes.
    void setExportName(const QString& name) { exportName_ = name; }

private:
    void buildToolBar();
    void zoomChosen(int index);
    void pageSetup();
    void print();
    // Asks for a file name and exports there.
    void exportChosen();
    void repaintPage();

    std::unique_ptr<ReportLayout> layout_;
    int current_ = 0;
    double zoom_ = 1.0;
    QComboBox* zoomBox_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageView_ = nullptr;
    QString exportName_;
};

} // namespace casemoor
