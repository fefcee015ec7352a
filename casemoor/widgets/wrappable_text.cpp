#include "widgets/wrappable_text.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace casemoor {

namespace {

// The run with a break opportunity between each two of its characters (a
// letter and its accents stay together).
QString breakableEverywhere(const QString& run)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
    QString out;
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (start > 0)
            out += kBreakOpportunity;
        out += QStringView(run).mid(start, end - start);
        start = end;
    }
    return out;
}

qsizetype withoutTrailingBlanks(const QString& run)
{
    qsizetype end = run.size();
    while (end > 0 && run.at(end - 1).isSpace())
        --end;
    return end;
}

} // namespace

QString wrappableText(const QString& text, const QFontMetrics& metrics, int width)
{
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    QString out;
    qsizetype start = 0;
    for (qsizetype end = lines.toNextBoundary(); end > 0; end = lines.toNextBoundary()) {
        // A run between two break opportunities, with the blanks it ends in.
        const QString run = text.mid(start, end - start);
        const qsizetype visible = withoutTrailingBlanks(run);
        const QString word = run.left(visible);
        if (metrics.horizontalAdvance(word) > width)
            out += breakableEverywhere(word) + run.mid(visible);
        else
            out += run;
        start = end;
    }
    return out;
}

} // namespace casemoor
