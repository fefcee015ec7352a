#pragma once
// The grid-report component a report window owns: the design loaded from a
// template file, the report variables and the rows of its dataset. Callers
// load a template, set the variables, hand over the rows and show the report.
#include "platform/report_layout.h"
#include "platform/report_template.h"
#include "platform/report_variables.h"

#include <QString>

class QWidget;

namespace casemoor {

class GridReport {
public:
    // Adds ".rmf" when the file name has no suffix. A missing file returns
    // false and keeps the design held so far (empty at first); a file that
    // is not a valid template throws ReportTemplateError and keeps it too.
    // A successful load starts with no variables set.
    bool loadFromFile(const QString& path);
    // Adds the variable or replaces its value; the value prints as given.
    void setVariable(const QString& name, const QString& value);
    void setRows(ReportRows rows);
    // The file name, without suffix, the preview's PDF export proposes.
    void setExportName(const QString& name) { exportName_ = name; }
    const QString& exportName() const { return exportName_; }

    const ReportTemplate& design() const { return design_; }
    const ReportVariables& variables() const { return variables_; }
    ReportDocument document() const;

    // Lays the report out and opens the preview window modally.
    void showReport(QWidget* parent = nullptr) const;

private:
    ReportTemplate design_;
    ReportVariables variables_;
    ReportRows rows_;
    QString exportName_;
};

} // namespace casemoor
