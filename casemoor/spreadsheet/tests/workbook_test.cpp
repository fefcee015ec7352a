/*
 * Tests that cells set on a Workbook, blank or opened from a file, come back the same after saveAs
 * and a later Workbook::open or readWorkbookBytes. Cells are addressed as (row, column) counted
 * from 1, so column 53 is BA. The tests also cover a template left untouched, existing files
 * overwritten, WorkbookError on missing or unreadable files and folders, and packages written by
 * other programs. Further cases pick worksheet 1 by tab order, read legacy .xls files that cannot
 * be written, name columns, and drop characters that XML 1.0 forbids. Each fixture test works in
 * its own temporary directory, so tests can reuse file names.
 */
#include "spreadsheet/workbook.h"

#include "spreadsheet/workbook_reader.h"
#include "support/tabbed_workbook.h"
#include "testing/strict_xml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace casemoor {
namespace {

// A package as another program writes it: shared strings, prefixed names.
void writePackage(const QString& path, const std::vector<std::pair<std::string, std::string>>& parts)
{
    // ZIP_TRUNCATE replaces any existing file instead of adding entries to it, and error receives
    // libzip's reason if the open fails.
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : parts)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, data.data(), data.size(), 0), 0);
    // zip_close is where the archive is actually written, so a failure here means no usable
    // package exists.
    ASSERT_EQ(zip_close(archive), 0);
}

// Each test gets a fresh QTemporaryDir, which is deleted with the fixture.
class WorkbookTest : public ::testing::Test {
protected:
    // Only joins the name onto the temporary folder; subfolders named in it are not created, which
    // the missing-folder test relies on.
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(WorkbookTest, CellsWrittenAreReadBackAfterSaving)
{
    Workbook book = Workbook::blank();
    book.setText(12, 53, QStringLiteral("2010年某局行政复议案件统计报表"));
    // A date-like string and a space-padded number must come back as the exact text given, not
    // converted or trimmed.
    book.setText(23, 53, QStringLiteral("2011-1-7"));
    book.setText(26, 53, QStringLiteral("  007 "));
    // Numbers read back through text() as their decimal form: 42 gives "42" and 12.5 gives "12.5".
    book.setInteger(13, 4, 42);
    book.setDecimal(57, 50, 12.5);
    book.setText(13, 1, QStringLiteral("公安"));
    book.setText(13, 1, QStringLiteral("国家安全")); // overwritten in place
    book.setInteger(2, 1, 1);                        // row before the others
    book.saveAs(path(QStringLiteral("out.xlsx")));

    const Workbook read = Workbook::open(path(QStringLiteral("out.xlsx")));
    EXPECT_EQ(read.text(12, 53), QStringLiteral("2010年某局行政复议案件统计报表"));
    EXPECT_EQ(read.text(23, 53), QStringLiteral("2011-1-7"));
    EXPECT_EQ(read.text(26, 53), QStringLiteral("  007 "));
    EXPECT_EQ(read.text(13, 4), QStringLiteral("42"));
    EXPECT_EQ(read.text(57, 50), QStringLiteral("12.5"));
    EXPECT_EQ(read.text(13, 1), QStringLiteral("国家安全"));
    EXPECT_EQ(read.text(2, 1), QStringLiteral("1"));
    // A cell missing from an existing row, and a row past the last one, both read as empty text
    // rather than throwing.
    EXPECT_TRUE(read.text(13, 5).isEmpty());
    EXPECT_TRUE(read.text(100, 1).isEmpty());
}

TEST_F(WorkbookTest, AWorkbookMadeFromATemplateLeavesTheTemplateAlone)
{
    Workbook templ = Workbook::blank();
    templ.setText(13, 1, QStringLiteral("公安"));
    templ.saveAs(path(QStringLiteral("template.xlsx")));
    QFile original(path(QStringLiteral("template.xlsx")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The raw bytes are kept so the check below compares the template byte for byte.
    const QByteArray before = original.readAll();
    original.close();

    Workbook book = Workbook::open(path(QStringLiteral("template.xlsx")));
    book.setInteger(13, 4, 3);
    book.saveAs(path(QStringLiteral("copy.xlsx")));

    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    const Workbook copy = Workbook::open(path(QStringLiteral("copy.xlsx")));
    EXPECT_EQ(copy.text(13, 1), QStringLiteral("公安"));
    EXPECT_EQ(copy.text(13, 4), QStringLiteral("3"));
}

TEST_F(WorkbookTest, SavingTwiceGivesTheSameFileAndReplacesIt)
{
    Workbook book = Workbook::blank();
    book.setText(1, 1, QStringLiteral("a"));
    book.saveAs(path(QStringLiteral("a.xlsx")));
    book.saveAs(path(QStringLiteral("b.xlsx")));
    book.setText(1, 1, QStringLiteral("b"));
    // Saving over a file that already exists must replace its contents: a.xlsx now reads "b".
    book.saveAs(path(QStringLiteral("a.xlsx")));
    EXPECT_EQ(Workbook::open(path(QStringLiteral("a.xlsx"))).text(1, 1), QStringLiteral("b"));

    QFile junk(path(QStringLiteral("junk.xlsx")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a workbook");
    junk.close();
    // A target holding non-zip bytes is overwritten, not opened as a package.
    book.saveAs(junk.fileName());
    EXPECT_EQ(Workbook::open(junk.fileName()).text(1, 1), QStringLiteral("b"));
}

TEST_F(WorkbookTest, MissingOrUnreadableFilesAreErrors)
{
    // Three ways to fail: no file, plain text, and a file that starts with a zip local-header
    // signature but holds nothing valid after it.
    EXPECT_THROW(Workbook::open(path(QStringLiteral("missing.xlsx"))), WorkbookError);
    QFile junk(path(QStringLiteral("junk.xlsx")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a workbook");
    junk.close();
    EXPECT_THROW(Workbook::open(junk.fileName()), WorkbookError);
    QFile brokenZip(path(QStringLiteral("broken.xlsx")));
    ASSERT_TRUE(brokenZip.open(QIODevice::WriteOnly));
    brokenZip.write("PK\x03\x04 broken");
    brokenZip.close();
    EXPECT_THROW(Workbook::open(brokenZip.fileName()), WorkbookError);
}

TEST_F(WorkbookTest, SavingIntoAMissingFolderIsAnError)
{
    const Workbook book = Workbook::blank();
    // saveAs does not create missing folders; the failure surfaces as WorkbookError.
    EXPECT_THROW(book.saveAs(path(QStringLiteral("no/such/folder/out.xlsx"))), WorkbookError);
}

TEST_F(WorkbookTest, SharedStringsAndPrefixedElementsOfOtherProgramsAreRead)
{
    // This namespace serves both the r:id attribute and the Type values of the relationships.
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The sheet is found through rId3 at an absolute target, and the shared strings at a target
    // relative to xl/. Every element carries the x: prefix. Shared string 1 is two rich-text runs
    // plus an rPh phonetic run, which must not be joined in.
    writePackage(
        path(QStringLiteral("other.xlsx")),
        {{"xl/workbook.xml",
          "<x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rel +
              "\"><x:sheets><x:sheet name=\"S\" sheetId=\"7\" r:id=\"rId3\"/></x:sheets></x:workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId2\" Type=\"" +
              rel +
              "/sharedStrings\" Target=\"strings.xml\"/>"
              "<Relationship Id=\"rId3\" Type=\"" +
              rel +
              "/worksheet\" Target=\"/xl/sheets/first.xml\"/>"
              "</Relationships>"},
         {"xl/strings.xml", "<x:sst xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                            "<x:si><x:t>公安</x:t></x:si><x:si><x:r><x:t>合</x:t></x:r><x:r><x:t>计</x:t></x:r>"
                            "<x:rPh><x:t>he</x:t></x:rPh></x:si></x:sst>"},
         {"xl/sheets/first.xml",
          "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
          "<x:row r=\"13\"><x:c r=\"A13\" t=\"s\"><x:v>0</x:v></x:c><x:c r=\"D13\"><x:v>5</x:v></x:c></x:row>"
          "<x:row r=\"57\"><x:c r=\"A57\" t=\"s\"><x:v>1</x:v></x:c><x:c r=\"B57\" t=\"s\"><x:v>9</x:v></x:c>"
          "<x:c r=\"BA57\" t=\"str\"><x:v>2010</x:v></x:c></x:row>"
          "</x:sheetData></x:worksheet>"}});

    Workbook book = Workbook::open(path(QStringLiteral("other.xlsx")));
    EXPECT_EQ(book.text(13, 1), QStringLiteral("公安"));
    // D13 has no t attribute, so its value is a plain number.
    EXPECT_EQ(book.text(13, 4), QStringLiteral("5"));
    EXPECT_EQ(book.text(57, 1), QStringLiteral("合计"));
    EXPECT_TRUE(book.text(57, 2).isEmpty()); // index outside the table
    // BA57 uses t="str", so its value is taken as literal text, not a shared-string index.
    EXPECT_EQ(book.text(57, 53), QStringLiteral("2010"));

    // After an edit and a save, cells that still point into the other program's shared strings and
    // untouched numbers must survive.
    book.setInteger(13, 2, 8);
    book.saveAs(path(QStringLiteral("again.xlsx")));
    const Workbook again = Workbook::open(path(QStringLiteral("again.xlsx")));
    EXPECT_EQ(again.text(13, 1), QStringLiteral("公安"));
    EXPECT_EQ(again.text(13, 2), QStringLiteral("8"));
    EXPECT_EQ(again.text(13, 4), QStringLiteral("5"));
}

// An opened workbook's worksheet 1 is the sheet the import reads: the first
// worksheet in tab order, whatever sheet comes first and whatever order the
// relationships list the sheets in.
TEST_F(WorkbookTest, WorksheetOneIsTheSheetTheImportReads)
{
    // tabs gives the sheets in tab order, as (kind, name) pairs. listed gives the order, as
    // indices into tabs, in which the relationships name them. Every case expects "复议" in A1.
    const struct {
        const char* what;
        std::vector<testing::Tab> tabs;
        std::vector<std::size_t> listed;
    } cases[] = {
        {"a chart sheet first", {{"chartsheet", "图表"}, {"worksheet", "复议"}, {"worksheet", "应诉"}}, {0, 1, 2}},
        {"a chart sheet first, relationships in reverse",
         {{"chartsheet", "图表"}, {"worksheet", "复议"}, {"worksheet", "应诉"}},
         {2, 1, 0}},
        {"worksheets listed in reverse", {{"worksheet", "复议"}, {"worksheet", "应诉"}}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = testing::tabbedWorkbook(c.tabs, c.listed, false);
        QFile file(path(QStringLiteral("tabs.xlsx")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        // Catching WorkbookError turns it into a failure that carries its message, so the
        // remaining cases still run.
        try {
            // Reading from memory and reading from a file must pick the same sheet.
            EXPECT_EQ(readWorkbookBytes(bytes).text(1, 1), QStringLiteral("复议"));
            EXPECT_EQ(Workbook::open(file.fileName()).text(1, 1), QStringLiteral("复议"));
        } catch (const WorkbookError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(LegacyWorkbook, CellsOfAnXlsFileAreReadAndItIsNeverWritten)
{
    // The sample is found under the folder named by CASEMOOR_SOURCE_DIR.
    const QString sample =
        QDir(qEnvironmentVariable("CASEMOOR_SOURCE_DIR")).filePath(QStringLiteral("spreadsheet/tests/data/legacy.xls"));
    Workbook book = Workbook::open(sample);
    EXPECT_EQ(book.text(13, 1), QStringLiteral("公安"));
    EXPECT_EQ(book.text(13, 4), QStringLiteral("5"));
    EXPECT_EQ(book.text(13, 50), QStringLiteral("12.5"));
    EXPECT_EQ(book.text(12, 53), QStringLiteral("2010年某局行政复议案件统计报表"));
    // Unlike the .xlsx round trip, this cell is expected as "007" with no padding.
    EXPECT_EQ(book.text(26, 53), QStringLiteral("007"));
    EXPECT_TRUE(book.text(13, 2).isEmpty());
    // A legacy workbook is read-only: both editing and saving throw.
    EXPECT_THROW(book.setText(1, 1, QStringLiteral("x")), WorkbookError);
    QTemporaryDir dir;
    EXPECT_THROW(book.saveAs(QDir(dir.path()).filePath(QStringLiteral("copy.xlsx"))), WorkbookError);
}

TEST(WorkbookColumns, NamesCountLikeSpreadsheetColumns)
{
    // Names count in bijective base 26: 27 is one full alphabet plus 1, giving "AA", and 53 = 2×26
    // + 1 gives "BA".
    EXPECT_EQ(workbookColumnName(1), QStringLiteral("A"));
    EXPECT_EQ(workbookColumnName(26), QStringLiteral("Z"));
    EXPECT_EQ(workbookColumnName(27), QStringLiteral("AA"));
    EXPECT_EQ(workbookColumnName(53), QStringLiteral("BA"));
}

// Whatever a cell is given, the saved sheet holds only what XML 1.0 allows,
// so a strict parser reads it; tab and line breaks are kept.
TEST_F(WorkbookTest, CellTextsLoseWhatXmlForbids)
{
    const struct {
        const char* what;
        QString text;
        QString kept;
    } cases[] = {
        {"C0 controls", QStringLiteral("a\u0001b\u000Bc\u001Bd\u0000e"), QStringLiteral("abcde")},
        {"DEL and C1", QStringLiteral("a\u007Fb\u0085c\u009Fd"), QStringLiteral("abcd")},
        {"noncharacters", QStringLiteral("a\uFFFEb\uFFFFc"), QStringLiteral("abc")},
        {"tab and line breaks", QStringLiteral("a\tb\nc"), QStringLiteral("a\tb\nc")},
        {"plain Chinese", QStringLiteral("河北省人民政府"), QStringLiteral("河北省人民政府")},
    };
    Workbook book = Workbook::blank();
    // Each case is written to its own row in column A.
    int row = 1;
    for (const auto& c : cases)
        book.setText(row++, 1, c.text);
    book.saveAs(path(QStringLiteral("out.xlsx")));

    // The saved sheet part is pulled out of the package so that a strict XML parser, not the
    // workbook reader, checks it first.
    const auto sheet = testing::workbookPart(path(QStringLiteral("out.xlsx")), "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(sheet);
    row = 1;
    for (const auto& c : cases) {
        EXPECT_EQ(testing::strictCellText(*sheet, QStringLiteral("A%1").arg(row)), c.kept) << c.what;
        // The workbook reader must also see the cleaned text, matching what the strict parse
        // found.
        EXPECT_EQ(Workbook::open(path(QStringLiteral("out.xlsx"))).text(row, 1), c.kept) << c.what;
        ++row;
    }
}

} // namespace
} // namespace casemoor
