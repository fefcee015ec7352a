/*
 * Scans the text once. Plain characters are copied, "[[" becomes one "[", and each "[name]" is
 * replaced by its value from the map; an unknown name adds nothing. Values are appended without
 * being scanned again.
 */
#include "printing/report_variables.h"

namespace casemoor {

QString expandReportText(const QString& text, const ReportVariables& variables)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype pos = 0; pos < text.size();) {
        const QChar c = text[pos];
        if (c != u'[') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < text.size() && text[pos + 1] == u'[') {
            out += u'[';
            pos += 2;
            continue;
        }
        const qsizetype close = text.indexOf(u']', pos + 1);
        // An unclosed "[" copies the rest of the text as typed, so "a[b" stays "a[b".
        if (close < 0) {
            out += text.mid(pos);
            break;
        }
        const auto it = variables.find(text.mid(pos + 1, close - pos - 1));
        if (it != variables.end())
            out += it->second;
        pos = close + 1;
    }
    return out;
}

} // namespace casemoor
