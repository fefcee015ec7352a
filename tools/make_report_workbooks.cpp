// Writes the workbook templates (report and analysis, both kinds) into the
// folder given, from the report kinds' column tables:
//   make-report-workbooks casemoor/data
#include "spreadsheet/workbook.h"
#include "upward/workbook_templates.h"

#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    using namespace casemoor::reports;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const ReportKind* kind : allReportKinds())
        for (const auto role : {WorkbookTemplateRole::Report, WorkbookTemplateRole::Analysis}) {
            const QString path = folder.filePath(workbookTemplateFileName(*kind, role));
            try {
                workbookTemplate(*kind, role).saveAs(path);
            } catch (const casemoor::WorkbookError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 1;
            }
        }
    return 0;
}
