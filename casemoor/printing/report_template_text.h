#pragma once
// The template file format (".rmf"): one element per line, a keyword followed
// by name=value attributes; values with blanks are written in double quotes
// with \" and \\ escapes; "#" starts a comment line.
//
//   casemoor-report version=1
//   page size=A3 orientation=landscape margins=10,10,10,10 font="WenQuanYi Micro Hei"
//   title height=12 size=18 bold=yes text="[nian1]年统计报表"
//   header height=7 size=10 text="[nian1]年[yue1]月至[nian2]年[yue2]月"
//   columns size=7 heights=6,6,30
//   column field=tcomtype width=20 align=left
//   column field=jl width=7
//   column field=ms width=7
//   cell row=0 rows=3 column=0 text="项目"
//   cell row=0 rows=2 column=1 columns=2 text="行政处罚"
//   cell row=2 column=1 text="拘留"
//   detail height=5 size=8
//   footer height=8 size=10 align=left text="单位负责人：[dwfzr]" text="填表人：[tbr]"
//   pagefooter height=6 size=8 text="第[page]页 共[pages]页"
//
// title/header/footer/pagefooter lines may repeat; "text" may repeat on a
// line (the texts share the width). "cell" places one ruled header cell on
// the grid of header levels ("heights") and columns, counted from 0; spans
// ("rows", "columns") default to 1.
#include "printing/report_template.h"

#include <QString>
#include <stdexcept>

namespace casemoor {

class ReportTemplateError : public std::runtime_error {
public:
    ReportTemplateError(int line, const QString& message);
    int line() const { return line_; }
    const QString& message() const { return message_; }

private:
    int line_;
    QString message_;
};

// Throws ReportTemplateError naming the first faulty line.
ReportTemplate parseReportTemplate(const QString& text);
QString writeReportTemplate(const ReportTemplate& design);

} // namespace casemoor
