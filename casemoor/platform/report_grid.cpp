/*
 * GridReport holds a parsed template, named variables and rows. loadFromFile replaces the template
 * and clears the variables, so variables must be set after loading. showReport bundles all three
 * into a ReportDocument and shows it in a modal preview.
 */
#include "platform/report_grid.h"

#include "platform/report_preview.h"
#include "platform/report_template_text.h"

#include <QFile>
#include <QFileInfo>

namespace casemoor {

bool GridReport::loadFromFile(const QString& path)
{
    QString name = path;
    // A name without a suffix gets ".rmf", so "data/year" becomes "data/year.rmf".
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".rmf");
    QFile file(name);
    // A missing file returns false, while a file that exists but cannot be opened throws.
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        throw ReportTemplateError(0, QStringLiteral("无法读取文件 %1").arg(name));
    design_ = parseReportTemplate(QString::fromUtf8(file.readAll()));
    variables_.clear();
    return true;
}

void GridReport::setVariable(const QString& name, const QString& value)
{
    variables_[name] = value;
}

void GridReport::setRows(ReportRows rows)
{
    rows_ = std::move(rows);
}

ReportDocument GridReport::document() const
{
    return ReportDocument{design_, variables_, rows_};
}

void GridReport::showReport(QWidget* parent) const
{
    ReportPreview preview(document(), design_.pageLayout(), parent);
    preview.setExportName(exportName_);
    preview.exec();
}

} // namespace casemoor
