// The typed-text limits of the parts of an agency's full name keep every
// later use of the name working.
#include "platform/file_name_check.h"
#include "platform/typed_text.h"
#include "reports/upward_report_workbook.h"

#include <gtest/gtest.h>

using namespace casemoor;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

// Region parts and name at their limits, three UTF-8 bytes a character.
QString longestFullName(int extra = 0)
{
    int length = extra;
    for (TextField part : {TextField::Province, TextField::City, TextField::County, TextField::AgencyName})
        length += textFieldRule(part).maxLength;
    return QString(length, QChar(0x4E2D));
}

TEST(AgencyNameLimits, TheLongestNameStillMakesAnUpwardReportFileName)
{
    for (const ReportKind* kind : allReportKinds()) {
        const QString name = upwardReportFileNameText(*kind, u"2010"_s, longestFullName());
        EXPECT_EQ(name.toUtf8().size(), kMaxFileNameBytes);
        EXPECT_TRUE(upwardReportFileName(*kind, u"2010"_s, longestFullName()));
        // The limits leave no slack: one character more is too long.
        EXPECT_FALSE(upwardReportFileName(*kind, u"2010"_s, longestFullName(1)));
    }
}

} // namespace
