#pragma once
// The report variables (nian1 ... tbsj) and the substitution of [name] in
// template texts. A value is printed exactly as given: it is never evaluated
// and never substituted again, so quotes or brackets in it print as typed.
#include <QString>
#include <map>

namespace casemoor {

using ReportVariables = std::map<QString, QString>;

// Replaces every [name] by its value; an unknown name prints nothing and
// "[[" prints one "[".
QString expandReportText(const QString& text, const ReportVariables& variables);

} // namespace casemoor
