/*
 * Checks fileNameProblem against a table of names, each tagged with the answer it should give.
 * Plain names and names with blanks pass. Separators, control, invisible and direction characters,
 * and "..", are unusable. The UTF-8 length limit is probed at its edge.
 */
#include "base/file_name_check.h"

#include <gtest/gtest.h>

using namespace casemoor;

namespace {

// One row of the table: a label printed on failure, the name, and the expected answer.
struct NameCase {
    const char* what;
    QString name;
    FileNameProblem problem;
};

TEST(FileNameCheck, RefusesWhatWouldHideOrBreakTheName)
{
    // The last two rows bracket the limit: U+4E2D takes three bytes in UTF-8, so 85 of them fill
    // exactly 255 bytes and 86 reach 258, one character past kMaxFileNameBytes.
    const NameCase cases[] = {
        {"plain Chinese", QStringLiteral("2010年河北省人民政府行政复议案件统计报表.xlsx"), FileNameProblem::None},
        {"blank inside", QStringLiteral("a b.xlsx"), FileNameProblem::None},
        {"slash", QStringLiteral("a/b.xlsx"), FileNameProblem::Unusable},
        {"backslash", QStringLiteral("a\\b.xlsx"), FileNameProblem::Unusable},
        {"newline", QStringLiteral("a\nb.xlsx"), FileNameProblem::Unusable},
        {"tab", QStringLiteral("a\tb.xlsx"), FileNameProblem::Unusable},
        {"NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), FileNameProblem::Unusable},
        {"DEL",
         QStringLiteral("a\x7f"
                        "b"),
         FileNameProblem::Unusable},
        {"C1 control", QStringLiteral("a") + QChar(0x85) + QStringLiteral("b"), FileNameProblem::Unusable},
        {"line separator", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), FileNameProblem::Unusable},
        {"right-to-left override", QStringLiteral("a") + QChar(0x202E) + QStringLiteral("xslx.exe"),
         FileNameProblem::Unusable},
        {"zero-width space", QStringLiteral("a") + QChar(0x200B) + QStringLiteral("b.xlsx"), FileNameProblem::Unusable},
        {"right-to-left isolate", QStringLiteral("a") + QChar(0x2067) + QStringLiteral("b"), FileNameProblem::Unusable},
        {"right-to-left mark", QStringLiteral("a") + QChar(0x200F) + QStringLiteral("b"), FileNameProblem::Unusable},
        {"dot dot", QStringLiteral(".."), FileNameProblem::Unusable},
        {"85 Chinese characters (255 bytes)", QString(85, QChar(0x4E2D)), FileNameProblem::None},
        {"86 Chinese characters (258 bytes)", QString(86, QChar(0x4E2D)), FileNameProblem::TooLong},
    };
    // EXPECT_EQ goes on after a failure, so every row is checked and the label tells which one
    // failed.
    for (const NameCase& c : cases)
        EXPECT_EQ(fileNameProblem(c.name), c.problem) << c.what;
}

} // namespace
