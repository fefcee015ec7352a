/*
 * Lists each report kind's value columns as stored names with caption paths, in table order. Their
 * counts feed compile-time checks that the value edit boxes stay below each entry window's
 * panel-name edit. Value k is the k-th entry of its table and is typed into edt(k + 3). Adding a
 * column therefore moves no earlier edit box, but it can collide with the panel-name edit.
 */
#pragma once
// The value columns of both report kinds in table order, as compile-time
// tables so that the workbook layout and the entry windows' edit numbers can
// be checked against them when the build runs (report_kind.cpp builds the
// kinds from them).
#include <iterator>

namespace casemoor::reports {

// Both pointers point to string literals, so the tables can be constexpr; captions join the header
// levels with " / ".
struct ColumnSpec {
    const char16_t* name;
    const char16_t* captions; // "group / sub-group / caption"
};

// 47 entries: the last value, pcse, is typed into edt50, directly below edt51.
inline constexpr ColumnSpec kReconsiderationColumns[] = {
    {u"sqjz", u"上期结转"},
    {u"bqxs", u"本期新收"},
    {u"sl", u"受理"},
    {u"sqrzs", u"申请人总数"},
    {u"xzzf", u"被申请人 / 乡镇政府"},
    {u"xjzfdbm", u"被申请人 / 县级政府的部门"},
    {u"xjzf", u"被申请人 / 县级政府"},
    {u"sdjzfdbm", u"被申请人 / 市（地）级政府的部门"},
    {u"sdjzf", u"被申请人 / 市（地）级政府"},
    {u"sjzfdbm", u"被申请人 / 省级政府的部门"},
    {u"sbjxzjg", u"被申请人 / 省部级行政机关"},
    {u"bsqrqt", u"被申请人 / 其他"},
    {u"fyxjzfdbm", u"复议机关 / 县级政府的部门"},
    {u"fyxjzf", u"复议机关 / 县级政府"},
    {u"fysdjzfdbm", u"复议机关 / 市（地）级政府的部门"},
    {u"fysdjzf", u"复议机关 / 市（地）级政府"},
    {u"fysjzfdbm", u"复议机关 / 省级政府的部门"},
    {u"fysbjxzjg", u"复议机关 / 省部级行政机关"},
    {u"jl", u"申请复议事项 / 行政处罚 / 拘留"},
    {u"ms", u"申请复议事项 / 行政处罚 / 没收"},
    {u"fk", u"申请复议事项 / 行政处罚 / 罚款"},
    {u"xzcfqt", u"申请复议事项 / 行政处罚 / 其他"},
    {u"drsdqzcs", u"申请复议事项 / 行政强制措施 / 对人身的强制措施"},
    {u"dccdqzcs", u"申请复议事项 / 行政强制措施 / 对财产的强制措施"},
    {u"xzzs", u"申请复议事项 / 行政征收"},
    {u"xzyk", u"申请复议事项 / 行政许可"},
    {u"xzqq", u"申请复议事项 / 行政确权"},
    {u"xzqr", u"申请复议事项 / 行政确认"},
    {u"xxgk", u"申请复议事项 / 信息公开"},
    {u"xzbzw", u"申请复议事项 / 行政不作为"},
    {u"sqfyssqt", u"申请复议事项 / 其他"},
    {u"zj", u"已审结 / 总计"},
    {u"bh", u"已审结 / 驳回"},
    {u"wc", u"已审结 / 维持"},
    {u"qrwf", u"已审结 / 确认违法"},
    {u"cx", u"已审结 / 撤销"},
    {u"bg", u"已审结 / 变更"},
    {u"zllx", u"已审结 / 责令履行"},
    {u"tj", u"已审结 / 调解"},
    {u"hjxy", u"已审结 / 终止 / 和解协议"},
    {u"zychsq", u"已审结 / 终止 / 自愿撤回申请"},
    {u"bsqrgbchsq", u"已审结 / 终止 / 被申请人改变后撤回申请"},
    {u"expand", u"已审结 / 终止 / 其他"},
    {u"ysjqt", u"已审结 / 其他"},
    {u"wsj", u"未审结"},
    {u"js", u"行政赔偿 / 件数"},
    {u"pcse", u"行政赔偿 / 赔偿数额（元）"},
};

// 32 entries: the last value, wsj, is typed into edt35, directly below edt36.
inline constexpr ColumnSpec kLitigationColumns[] = {
    {u"sqjz", u"上期结转"},
    {u"fyhys", u"本期发生 / 复议后应诉"},
    {u"wjfyzjys", u"本期发生 / 未经复议直接应诉"},
    {u"xzzf", u"应诉机关级别 / 乡镇政府"},
    {u"xjzfdbm", u"应诉机关级别 / 县级政府的部门"},
    {u"xjzf", u"应诉机关级别 / 县级政府"},
    {u"sdjzfdbm", u"应诉机关级别 / 市（地）级政府的部门"},
    {u"sdjzf", u"应诉机关级别 / 市（地）级政府"},
    {u"sjzfdbm", u"应诉机关级别 / 省级政府的部门"},
    {u"sbjxzjg", u"应诉机关级别 / 省部级行政机关"},
    {u"ysjgjbqt", u"应诉机关级别 / 其他"},
    {u"yjtxzxwjg", u"应诉机关 / 原具体行政行位机关"},
    {u"fyjg", u"应诉机关 / 复议机关"},
    {u"wc", u"一审结案情况 / 判决 / 维持"},
    {u"qb", u"一审结案情况 / 判决 / 全部"},
    {u"bf", u"一审结案情况 / 判决 / 部分"},
    {u"cxzcjtxzxw", u"一审结案情况 / 判决 / 其中 / 重新做出具体行政行为"},
    {u"bg", u"一审结案情况 / 判决 / 变更"},
    {u"lxfdzz", u"一审结案情况 / 判决 / 履行法定职责"},
    {u"qrhfhyx", u"一审结案情况 / 判决 / 确认合法或有效"},
    {u"qrwfhwx", u"一审结案情况 / 判决 / 确认违法或无效"},
    {u"bhssqq", u"一审结案情况 / 判决 / 驳回诉讼请求"},
    {u"pc", u"一审结案情况 / 判决 / 赔偿"},
    {u"bypc", u"一审结案情况 / 判决 / 不予赔偿"},
    {u"bhqs", u"一审结案情况 / 裁定 / 驳回起诉"},
    {u"ygzdcs", u"一审结案情况 / 裁定 / 撤诉 / 原告主动撤诉"},
    {u"bggbyjtxzxw", u"一审结案情况 / 裁定 / 撤诉 / 被告改变原具体行政行为原告撤诉"},
    {u"ys", u"一审结案情况 / 裁定 / 移送"},
    {u"zj", u"一审结案情况 / 裁定 / 终结"},
    {u"ysqt", u"一审结案情况 / 裁定 / 其他"},
    {u"xzpctj", u"一审结案情况 / 行政赔偿调解"},
    {u"wsj", u"未审结"},
};

// std::size is constexpr on a built-in array; the cast lets the counts be compared with the int
// edit numbers.
inline constexpr int kReconsiderationValueCount = static_cast<int>(std::size(kReconsiderationColumns));
inline constexpr int kLitigationValueCount = static_cast<int>(std::size(kLitigationColumns));

// Value k is typed into edit box edt(k + kValueEditOffset). Past the last
// value, each entry window has its hidden panel-name edit at a fixed number.
inline constexpr int kValueEditOffset = 3;
inline constexpr int kReconsiderationPanelNameEdit = 51;
inline constexpr int kLitigationPanelNameEdit = 36;
// 47 + 3 = 50 < 51 holds, and one more column gives 51, which fails. The litigation check works
// the same way (32 + 3 = 35 < 36), so neither kind has room for another column.
static_assert(kReconsiderationValueCount + kValueEditOffset < kReconsiderationPanelNameEdit,
              "a new reconsideration value column would take the edit box of the panel's name (edt51)");
static_assert(kLitigationValueCount + kValueEditOffset < kLitigationPanelNameEdit,
              "a new litigation value column would take the edit box of the panel's name (edt36)");

} // namespace casemoor::reports
