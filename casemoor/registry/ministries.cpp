/*
 * Holds the national ministries in a fixed order and derives their numeric codes from their
 * 1-based positions in that list. Position 46 is skipped when codes are assigned. When a name is
 * not in the list, a code stored earlier is kept instead. The combo list puts the top office first
 * and the custom entry last.
 */
#include "registry/ministries.h"

#include "registry/vocabularies.h"

namespace casemoor {

const QStringList& ministryList()
{
    // Built once, on the first call, and split on single spaces, so no name in the list may
    // contain a space.
    static const QStringList names =
        QStringLiteral(
            "外交部 国防部 国家发展和改革委员会 教育部 科学技术部 工业和信息化部 国家民族事务委员会 公安部 国家安全部 "
            "监察部 民政部 司法部 财政部 人力资源和社会保障部 国土资源部 环境保护部 住房和城乡建设部 交通运输部 铁道部 "
            "水利部 农业部 商务部 文化部 卫生部 国家人口和计划生育委员会 中国人民银行 审计署 "
            "国务院国有资产监督管理委员会 "
            "海关总署 国家税务总局 国家工商行政管理总局 国家质量监督检验检疫总局 国家广播电影电视总局 "
            "国家新闻出版总署(国家版权局) 国家体育总局 国家安全生产监督管理总局 国家统计局 国家林业局 国家知识产权局 "
            "国家旅游局 国家宗教事务局 国务院机关事务管理局 国务院侨务办公室 国务院港澳事务办公室 中国地震局 "
            "中国气象局 "
            "中国银行业监督管理委员会 中国证券监督管理委员会 中国保险监督管理委员会 国家电力监管委员会 "
            "国务院台湾事务办公室 国务院新闻办公室 国家档案局 国家信访局 国家粮食局 国家能源局 国家国防科技工业局 "
            "国家烟草专卖局 国家外国专家局 国家公务员局 国家海洋局 国家测绘局 中国民用航空局 国家邮政局 国家文物局 "
            "国家食品药品监督管理局 国家中医药管理局 国家外汇管理局 国家煤矿安全监察局 国家保密局 国家密码管理局 "
            "国家航天局 国家核安全局")
            .split(u' ');
    return names;
}

int ministryCodeAt(int position)
{
    // For example, position 45 gives 45, position 46 gives 47 and position 73 gives 74.
    return position <= 45 ? position : position + 1;
}

std::optional<int> ministryCode(const QString& name)
{
    const qsizetype index = ministryList().indexOf(name);
    if (index < 0)
        return std::nullopt;
    // `indexOf` is 0-based, so adding 1 gives the position: the 46th name, at index 45, gets code
    // 47.
    return ministryCodeAt(static_cast<int>(index) + 1);
}

int ministryCodeOrEarlier(const QString& name, const QVariant& earlierCode)
{
    if (const auto code = ministryCode(name))
        return *code;
    const int earlier = earlierCode.toInt();
    // `toInt` gives 0 for a null, empty or non-numeric value, so each of these falls back to the
    // unknown code.
    return earlier == 0 ? kUnknownAgencyCode : earlier;
}

QStringList ministryComboItems()
{
    return QStringList{kTopOffice} + ministryList() + QStringList{kCustom};
}

} // namespace casemoor
