/*
 * Edits the registry row that is current in `Form9`. At construction the row is read once and
 * shown on the tab that matches its type, with the other tab hidden; with no row or another type,
 * both tabs stay and only the region lists are filled. Both save buttons go through `save`, which
 * relies on `rowId_` set by `FormCreate`, updates the row, refreshes `Form9` and closes.
 */
#include "registry/edit_subordinate_window.h"

#include "registry/registry_list_window.h"
#include "widgets/handler_guard.h"

using namespace casemoor;

TForm14* Form14 = nullptr;

TForm14::TForm14(QWidget* parent)
    : SubordinateWindow(QStringLiteral("修改下级机关信息"), QStringLiteral("修改下级机关"),
                        QStringLiteral("（注：只写机关法定全称不写省市县）"), parent)
{
    setObjectName(QStringLiteral("Form14"));
    guarded([this] { FormCreate(); });
}

void TForm14::FormCreate()
{
    // `rowId_` stays empty when `Form9` does not exist or has no current row, and `save` then only
    // rejects.
    rowId_ = Form9 ? Form9->currentId() : std::nullopt;
    const auto row = rowId_ ? readSubordinate(*rowId_) : std::nullopt;
    const QString type = row ? row->usertype : QString();
    if (row && type == kGovernmentType) {
        pgc1->setTabVisible(pgc1->indexOf(ts3), false);
        governmentRegions().showRegion({row->province, row->city, row->country});
        setChooserText(cbb9, row->units);
        edt8->setText(row->expand);
        edt9->setText(row->expand1);
        edt10->setText(row->phone);
    } else if (row && type == kDepartmentType) {
        pgc1->setTabVisible(pgc1->indexOf(ts2), false);
        departmentRegions().showRegion({row->province, row->city, row->country});
        setChooserText(cbb1, row->units);
        edt15->setText(row->expand);
        edt16->setText(row->expand1);
        edt17->setText(row->phone);
    } else {
        fillRegionLists();
    }
}

void TForm14::btn2Click()
{
    save(governmentForm(), governmentRegions().lists());
}

void TForm14::btn5Click()
{
    save(departmentForm(), departmentRegions().lists());
}

void TForm14::save(const SubordinateForm& form, const RegionLists& lists)
{
    // Without a current registry row there is nothing to change.
    if (!rowId_) {
        reject();
        return;
    }
    // When `reportSave` returns false the window stays open, so the user can correct the input and
    // save again.
    if (!reportSave(editSubordinate(*rowId_, form, lists)))
        return;
    // Requeried so the list shows the changed row once this window closes.
    if (Form9)
        Form9->requery();
    accept();
}
