#pragma once
// Reads XML back with libxml2's xmllint (libxml2-utils), a parser that
// refuses character references XML 1.0 forbids, for tests of files that
// other programs read.
#include "platform/xlsx_package.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace casemoor::testing {

// A part of a saved .xlsx package; nullopt when the file or part is missing.
inline std::optional<std::string> workbookPart(const QString& path, const std::string& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::string bytes = file.readAll().toStdString();
    XlsxPackage package(bytes);
    return package.part(name);
}

// The string value of `xpath` over `xml`; nullopt when xmllint refuses the
// document (not well-formed) or cannot run.
inline std::optional<QString> strictXmlString(const std::string& xml, const QString& xpath)
{
    QProcess process;
    process.start(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--xpath"),
                                              QStringLiteral("string(%1)").arg(xpath), QStringLiteral("-")});
    if (!process.waitForStarted(30000))
        return std::nullopt;
    process.write(xml.data(), static_cast<qint64>(xml.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    QString value = QString::fromUtf8(process.readAllStandardOutput());
    if (value.endsWith(u'\n')) // xmllint ends what it prints with a line feed
        value.chop(1);
    return value;
}

// The text of cell `reference` ("BA20") of a worksheet part, as xmllint reads it.
inline std::optional<QString> strictCellText(const std::string& sheetXml, const QString& reference)
{
    return strictXmlString(sheetXml, QStringLiteral("//*[local-name()='c'][@r='%1']").arg(reference));
}

} // namespace casemoor::testing
