// casemoor-initdb: makes a new, empty Casemoor database file with the region
// table filled. Refuses to overwrite an existing file.
#include "database/database_error.h"
#include "database/database_setup.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: casemoor-initdb DATABASE-FILE\n");
        return 2;
    }
    const QString data = casemoor::setupDataDir();
    try {
        const int regions = casemoor::createDatabaseFile(args[1], data + QStringLiteral("/schema.sql"),
                                                         data + QStringLiteral("/xzqu.csv"));
        std::printf("%s: %d regions\n", qPrintable(args[1]), regions);
        return 0;
    } catch (const casemoor::DatabaseError& e) {
        std::fprintf(stderr, "casemoor-initdb: %s\n", qPrintable(e.text()));
        return 1;
    }
}
