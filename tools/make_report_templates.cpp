// Writes the report templates 1.rmf ... 5.rmf into the folder given, from
// the report kinds' column tables:
//   make-report-templates casemoor/data
#include "reports/report_templates.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int n = 1; n <= casemoor::reports::kReportTemplateCount; ++n) {
        const QString path = folder.filePath(casemoor::reports::reportTemplateFileName(n));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        file.write(casemoor::reports::reportTemplateFileText(n).toUtf8());
    }
    return 0;
}
