#include "widgets/open_folder.h"

#include "widgets/handler_guard.h"

#include <QCoreApplication>
#include <QProcess>

namespace casemoor {

namespace {

QString& opener()
{
    static QString program = QStringLiteral("xdg-open");
    return program;
}

} // namespace

void setFolderOpener(const QString& program)
{
    opener() = program;
}

void openFolder(const QString& path, std::function<void()> failed)
{
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The opener may wait for the file manager; only its own failure counts,
    // not the kill that ends it when the program quits first.
    QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && code != 0)
            guarded(failed);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        guarded(failed);
        process->deleteLater();
    });
    process->start(opener(), {path});
}

} // namespace casemoor
