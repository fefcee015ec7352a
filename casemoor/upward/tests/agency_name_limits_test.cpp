// The full name's budget keeps the upward-report file name whole; a longer
// name stored before the limits is cut in the file name, never refused.
#include "base/file_name_check.h"
#include "base/typed_text.h"
#include "upward/upward_report_workbook.h"

#include <gtest/gtest.h>

using namespace casemoor;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

TEST(AgencyNameLimits, AFullNameWithinItsBudgetMakesAWholeUpwardReportFileName)
{
    // Three UTF-8 bytes a character: the budget fills the 255 bytes exactly.
    const QString name(kFullNameBudget, QChar(0x4E2D));
    for (const ReportKind* kind : allReportKinds()) {
        const QString file = upwardReportFileNameText(*kind, u"2010"_s, name);
        EXPECT_EQ(file, u"2010年"_s + name + kind->title + u".xlsx"_s);
        EXPECT_EQ(file.toUtf8().size(), kMaxFileNameBytes);
        EXPECT_EQ(upwardReportFileName(*kind, u"2010"_s, name), file);
    }
}

TEST(AgencyNameLimits, ALongerNameIsCutAtItsEndInTheFileName)
{
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"one character over", QString(kFullNameBudget + 1, QChar(0x4E2D))},
        {"a thousand characters", QString(1000, QChar(0x4E2D))},
        {"characters outside the BMP, never cut in half", QString(u"𠀀"_s).repeated(80)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const ReportKind* kind : allReportKinds()) {
            const auto file = upwardReportFileName(*kind, u"2010"_s, c.name);
            ASSERT_TRUE(file);
            EXPECT_LE(file->toUtf8().size(), kMaxFileNameBytes);
            EXPECT_GT(file->toUtf8().size(), kMaxFileNameBytes - 4);
            EXPECT_TRUE(file->startsWith(u"2010年"_s + c.name.left(10)));
            EXPECT_TRUE(file->endsWith(kind->title + u".xlsx"_s));
            EXPECT_TRUE(file->isValidUtf16());
            EXPECT_EQ(proposedReportFileName(*kind, u"2010"_s, c.name), *file);
        }
    }
}

} // namespace
