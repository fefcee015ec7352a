/*
 * Opens the output window for a report kind modally: reconsideration gets Form15, and any other
 * kind gets Form16.
 */
#include "reports/open_report_output.h"

#include "reports/report_output_window.h"
#include "widgets/modal_window.h"

namespace casemoor::reports {

void openReportOutputWindow(const ReportKind& kind)
{
    if (kind.id == ReportKindId::Reconsideration)
        openModal(Form15);
    else
        openModal(Form16);
}

} // namespace casemoor::reports
