/*
 * Builds the modification window on the shared own-agency window and gives four of its edits the
 * names `edt8`–`edt11`. `FormCreate` reads the stored own agency and shows only the tab that fits
 * it, already filled in. Each save button calls the base save with the modification purpose and
 * closes only on success. The window reads the stored record only once, when it is constructed.
 */
#include "registry/modification_window.h"

#include "platform/handler_guard.h"
#include "registry/region_cascade.h"

using namespace casemoor;

TForm3* Form3 = nullptr;

namespace {

OwnAgencyWindowStyle modificationStyle()
{
    // Fields in style order: caption, the four object names, whether only provinces can be picked,
    // an empty ministry text and the department note.
    return {QStringLiteral("修改本机关注册用户信息 "),
            "edt8",
            "edt9",
            "edt10",
            "edt11",
            false,
            QString(),
            QStringLiteral("（注：如机关不存在选自定义填写需要的单位）")};
}

} // namespace

TForm3::TForm3(QWidget* parent) : OwnAgencyWindow(modificationStyle(), parent)
{
    setObjectName(QStringLiteral("Form3"));
    // These pointers can only be set here, after the base constructor has created the controls
    // they alias.
    edt8 = customMinistry;
    edt9 = governmentLogin;
    edt10 = governmentPassword;
    edt11 = governmentPasswordAgain;
    guarded([this] { FormCreate(); });
}

void TForm3::showOnly(QWidget* tab)
{
    // Hides every tab except `tab`, then selects `tab` so that the visible page is also the
    // current one.
    for (QWidget* page : {ts1, ts2, ts3})
        pgc1->setTabVisible(pgc1->indexOf(page), page == tab);
    pgc1->setCurrentWidget(tab);
}

void TForm3::FormCreate()
{
    // With no stored row, `value_or` supplies an empty record, so one of the three branches still
    // runs.
    const auto own = readOwnAgency().value_or(OwnAgency{});
    const RegionTexts region{own.province, own.city, own.country};
    // The tier is checked first, so a ministry is recognised by its tier whatever its `usertype`;
    // `usertype` only separates a government from a department.
    if (own.expand3 == agencyTier(AgencyKind::Ministry)) {
        showOnly(ts1);
        setChooserText(cbb2, own.units);
        edt2->setText(own.loginname);
    } else if (own.usertype == kGovernmentType) {
        showOnly(ts2);
        governmentRegions().showRegion(region);
        setChooserText(cbb9, own.units);
        edt9->setText(own.loginname);
    } else {
        showOnly(ts3);
        departmentRegions().showRegion(region);
        setChooserText(cbb1, own.units);
        edt15->setText(own.loginname);
    }
}

void TForm3::btn1Click()
{
    if (saveMinistry(OwnAgencyPurpose::Modification))
        accept();
}

void TForm3::btn2Click()
{
    if (saveGovernment(OwnAgencyPurpose::Modification))
        accept();
}

void TForm3::btn5Click()
{
    if (saveDepartment(OwnAgencyPurpose::Modification))
        accept();
}

void TForm3::btn3Click()
{
    reject();
}
