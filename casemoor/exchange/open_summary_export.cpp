#include "exchange/open_summary_export.h"

#include "exchange/summary_window.h"
#include "exchange/upward_export_window.h"
#include "widgets/modal_window.h"

namespace casemoor::exchange {

void openSummaryExportWindow(const reports::ReportKind& kind)
{
    const int result = kind.id == reports::ReportKindId::Reconsideration ? openModal(Form13) : openModal(Form12);
    // An export, saved or failed, takes the user back to the main window.
    if (result == QDialog::Accepted && Form11)
        Form11->close();
}

} // namespace casemoor::exchange
