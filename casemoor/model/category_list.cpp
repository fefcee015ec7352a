/*
 * Holds the fixed, ordered category names and converts between a 1-based index and a name. The
 * list is a function-local static built on first use, and index k maps to element k-1, so the
 * total row sits at 45. Name lookups trim first and then match exactly: trimControl for stored
 * `tcomtype`, trimBlanks for workbook cells.
 */
#include "model/category_list.h"

#include "model/text_trim.h"

using namespace Qt::StringLiterals;

namespace casemoor::reports {

const QStringList& categoryList()
{
    static const QStringList names = {
        u"公安"_s, u"国家安全"_s, u"劳动和社会保障"_s, u"司法行政"_s, u"民政"_s,     u"土地"_s,     u"地矿"_s,
        u"环保"_s, u"农业"_s,     u"水利"_s,           u"林业"_s,     u"城市规划"_s, u"房屋拆迁"_s, u"房屋登记"_s,
        u"工商"_s, u"质监"_s,     u"商务"_s,           u"物价"_s,     u"能源"_s,     u"交通"_s,     u"信息产业"_s,
        u"邮政"_s, u"烟草专卖"_s, u"税务"_s,           u"人民银行"_s, u"证监"_s,     u"保监"_s,     u"银监"_s,
        u"外汇"_s, u"财政"_s,     u"统计"_s,           u"审计"_s,     u"海关"_s,     u"商检"_s,     u"药监"_s,
        u"卫生"_s, u"计划生育"_s, u"教育"_s,           u"文化"_s,     u"专利"_s,     u"商标"_s,     u"版权"_s,
        u"旅游"_s, u"其他"_s,     u"合计"_s,
    };
    return names;
}

QString categoryName(int index)
{
    // Zero, negatives and 46 upward return an empty string before at() is reached.
    if (index < 1 || index > kCategoryListSize)
        return {};
    return categoryList().at(index - 1);
}

const QString& totalCategoryName()
{
    return categoryList().at(kTotalCategoryIndex - 1);
}

namespace {

std::optional<int> indexOfName(const QString& name)
{
    const qsizetype at = categoryList().indexOf(name);
    if (at < 0)
        return std::nullopt;
    // indexOf is 0-based, so "公安" at position 0 becomes category 1.
    return static_cast<int>(at) + 1;
}

} // namespace

std::optional<int> categoryIndex(const QString& tcomtype)
{
    return indexOfName(trimControl(tcomtype));
}

std::optional<int> categoryIndexOfCell(const QString& cell)
{
    return indexOfName(trimBlanks(cell));
}

} // namespace casemoor::reports
