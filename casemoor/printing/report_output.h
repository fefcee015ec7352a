#pragma once
// Sends a laid-out report to the screen, a printer or a PDF file through the
// one painting of report_layout.h.
#include "printing/report_layout.h"

#include <QImage>
#include <QString>

class QPrinter;

namespace casemoor {

// One page as a white image at `dpi` dots per inch (the preview's zoom).
QImage renderReportPage(const ReportLayout& layout, int index, double dpi);
// False when the file cannot be written.
bool exportReportPdf(const ReportLayout& layout, const QString& path);
// Prints the pages the printer's range names (all when none); false when
// the printer cannot be started.
bool printReport(const ReportLayout& layout, QPrinter& printer);

} // namespace casemoor
