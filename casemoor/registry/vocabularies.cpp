/*
 * Supplies the department-kind and legal-office name lists as function-local statics that are
 * built on the first call and then shared by reference.
 */
#include "registry/vocabularies.h"

namespace casemoor {

const QStringList& departmentKindList()
{
    // One literal is split on single spaces, so repeated names stay in the list and entries are
    // not unique.
    static const QStringList kinds =
        QStringLiteral(
            "教育厅 科学技术厅 工业和信息化厅 民族事务委员会 公安厅 监察厅 民政厅 司法厅 财政厅 人力资源和社会保障厅 "
            "国土资源厅 环境保护厅 住房和城乡建设厅 交通运输厅 水利厅 农业厅 林业厅 商务厅 文化厅 卫生厅 "
            "人口和计划生育委员会 审计厅 政府外事侨务办公室 政府国有资产监督管理委员会 教育局 科学技术局 "
            "工业和信息化局 民族事务委员会 公安局 监察局 民政局 司法局 财政局 人力资源和社会保障局 国土资源局 "
            "环境保护局 城乡规划局 住房和城乡建设局 城市管理局 交通运输局 水利局 农林局 商务局 文化广电新闻出版局 "
            "卫生局 食品药品监督管理局 人口和计划生育委员会 审计局 外事侨务办公室 国有资产监督管理委员会 体育局 "
            "统计局 旅游局 粮食局 安全生产监督管理局 畜牧局 园林文物局 安监局 工信局 人保局 农业局 林业局 住建局 "
            "交通局 国土局 环保局 文广局 药监局 科技局 电业局 工商局 信访局 质监局")
            .split(u' ');
    return kinds;
}

QStringList departmentKindComboItems()
{
    // Returns a new list with kCustom appended and leaves the shared list unchanged.
    return departmentKindList() + QStringList{kCustom};
}

const QStringList& legalOfficeNameList()
{
    static const QStringList names{QStringLiteral("人民政府法制办公室"), QStringLiteral("人民政府法制局")};
    return names;
}

} // namespace casemoor
