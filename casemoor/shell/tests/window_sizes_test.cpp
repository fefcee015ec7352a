// Every window of the program, shown as it opens: it fits a 1024x768 screen
// with its title bar, and keeps the size its design gives.
#include "exchange/hand_filled_import_window.h"
#include "exchange/participation_lists.h"
#include "exchange/subordinate_import_window.h"
#include "exchange/summary_window.h"
#include "exchange/upward_export_window.h"
#include "model/report_kind.h"
#include "printing/report_preview.h"
#include "registry/add_subordinate_window.h"
#include "registry/department_order_window.h"
#include "registry/edit_subordinate_window.h"
#include "registry/modification_window.h"
#include "registry/registration_window.h"
#include "registry/registry_list_window.h"
#include "reports/analysis_dialog.h"
#include "reports/analysis_print_window.h"
#include "reports/analysis_window.h"
#include "reports/entry_dialog.h"
#include "reports/entry_window.h"
#include "reports/report_output_window.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "testing/registered_agency.h"
#include "testing/scratch_database.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using namespace casemoor;

namespace {

// The smallest screen the windows are drawn for, and what a window manager's
// title bar and frame take of it when the platform reports none.
constexpr QSize kScreen(1024, 768);
// When the platform reports no frame, so that frame height equals client height, max(0, 30) still
// charges 30 for the title bar.
constexpr int kTitleBar = 30;

using Factory = std::function<std::unique_ptr<QWidget>()>;

// Each window is built only when its case runs, and then destroyed before the next one is built.
template <class Window>
Factory make()
{
    return [] { return std::make_unique<Window>(); };
}

// Builds the entry window for the kind returned by `kind`, for the year 2010 and the agency's own
// report.
Factory entryWindow(const reports::ReportKind& (*kind)())
{
    return [kind] {
        return std::make_unique<reports::ReportEntryWindow>(kind(), u"2010"_s, u"河北省石家庄市人民政府法制办公室"_s,
                                                            reports::EntryAgencyKind::Own);
    };
}

// A preview of an empty document on an A3 landscape page with margins of 10 on every side.
Factory preview()
{
    return [] {
        return std::make_unique<ReportPreview>(
            ReportDocument{}, QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
    };
}

struct WindowCase {
    const char* name;
    Factory make;
    QSize designed; // the size the window is drawn at; 0 or none where none is given
    bool exact;     // that size exactly, or at most that size
};

// {1024, 0} checks width only; an empty size checks neither dimension. "true" demands the size
// exactly, while "false" lets the window open smaller.
const WindowCase kWindows[] = {
    {"main window", make<TForm1>(), {889, 688}, true},
    {"login", make<TForm2>(), {616, 414}, true},
    {"modification", make<TForm3>(), {}, false},
    {"registration", make<TForm4>(), {}, false},
    {"add subordinate", make<TForm5>(), {}, false},
    {"edit subordinate", make<TForm14>(), {}, false},
    {"entry dialog", make<TForm6>(), {812, 520}, true},
    {"reconsideration entry", entryWindow(&reports::reconsiderationKind), {1024, 0}, false},
    {"litigation entry", entryWindow(&reports::litigationKind), {1024, 0}, false},
    {"registry list", make<TForm9>(), {}, false},
    {"subordinate import", make<TForm10>(), {537, 312}, true},
    {"year summary", make<TForm11>(), {686, 491}, false},
    {"litigation export", make<TForm12>(), {550, 425}, false},
    {"reconsideration export", make<TForm13>(), {550, 425}, false},
    {"export done", make<TForm22>(), {348, 218}, false},
    {"reconsideration output", make<TForm15>(), {550, 425}, false},
    {"litigation output", make<TForm16>(), {550, 425}, false},
    {"analysis choice", make<TForm17>(), {}, false},
    // As wide as the entry windows; their columns scroll sideways.
    {"reconsideration analysis", make<TForm18>(), {1024, 0}, false},
    {"litigation analysis", make<TForm19>(), {1024, 0}, false},
    {"reconsideration analysis print", make<TForm20>(), {}, false},
    {"litigation analysis print", make<TForm21>(), {}, false},
    {"hand-filled import", make<TForm23>(), {776, 610}, true},
    {"department order", make<TForm24>(), {}, false},
    {"government participation", make<TForm25>(), {628, 550}, false},
    {"department participation", make<TForm26>(), {628, 550}, false},
    {"report preview", preview(), {}, false},
};

// A designed value of 0 or less skips the check. For example, the main window must be exactly 889
// wide, while an export window of 550 may open narrower.
void expectDesigned(int actual, int designed, bool exact, const char* what)
{
    if (designed <= 0)
        return;
    if (exact)
        EXPECT_EQ(actual, designed) << what;
    else
        EXPECT_LE(actual, designed) << what;
}

class WindowSizes : public ::testing::Test {
protected:
    // The agency is registered before each window is built.
    void SetUp() override { registerAgency(u"admin"_s, u"secret"_s); }

    ScratchDatabase scratch_;
    dialogs::ScriptedDialogs dialogs_;
};

TEST_F(WindowSizes, EveryWindowFitsTheSmallScreenAtItsDesignedSize)
{
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window = c.make();
        // Shown and given one pass of events so that layouts and the platform frame settle before
        // the geometry is read.
        window->show();
        QApplication::processEvents();
        const QRect frame = window->frameGeometry();
        // For example, the main window at 688 plus at least 30 of decoration is 718, which fits
        // within 768.
        const int decoration = std::max(frame.height() - window->height(), kTitleBar);
        EXPECT_LE(frame.width(), kScreen.width());
        EXPECT_LE(window->height() + decoration, kScreen.height());
        // Nothing inside holds the window wider or taller than that.
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        EXPECT_LE(least.width(), kScreen.width());
        EXPECT_LE(least.height() + decoration, kScreen.height());
        expectDesigned(window->width(), c.designed.width(), c.exact, "width");
        expectDesigned(window->height(), c.designed.height(), c.exact, "height");
        window->hide();
    }
}

} // namespace
