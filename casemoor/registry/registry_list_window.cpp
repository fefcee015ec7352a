/*
 * Builds the subordinate registry dialog: a read-only table that selects one row at a time, filled
 * from kRegistryListSql. Its buttons open the add, edit and ordering windows modally or delete the
 * current row. Every cell stores its row id under Qt::UserRole, and currentId reads it from column
 * 0 of the current row. requery keeps the previous current row by id when that row still exists.
 * Ending the dialog through done announces a change, and each activation reapplies the header
 * colour.
 */
#include "registry/registry_list_window.h"

#include "database/database.h"
#include "registry/add_subordinate_window.h"
#include "registry/department_order_window.h"
#include "registry/edit_subordinate_window.h"
#include "registry/subordinates.h"
#include "widgets/change_notice.h"
#include "widgets/dialogs.h"
#include "widgets/fitted_columns.h"
#include "widgets/form_layout.h"
#include "widgets/handler_guard.h"
#include "widgets/modal_window.h"
#include "widgets/named_widget.h"

#include <QEvent>
#include <QVBoxLayout>

using namespace casemoor;

TForm9* Form9 = nullptr;

namespace {

struct GridColumn {
    const char* field;
    QString caption;
};

// Each field is a result column name of kRegistryListSql, read for each cell. The array order sets
// the column order and the captions.
const GridColumn kColumns[] = {
    {"username", QStringLiteral("机关名称")}, {"expand", QStringLiteral("机关负责人")},
    {"expand1", QStringLiteral("填表人")},    {"phone", QStringLiteral("电话")},
    {"usertype", QStringLiteral("机关类型")},
};

// The fixed cells' colour (money green).
const QString kFixedCellStyle = QStringLiteral("QHeaderView::section { background-color: #C0DCC0; }");

} // namespace

TForm9::TForm9(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("下级机关管理"));
    resize(820, 520);
    Label1 = titleLabel(this, "Label1", QStringLiteral("下级机关信息列表"));
    Label8 = namedLabel(this, "Label8", QStringLiteral("（注：选择机关名称后可以做修改、删除操作）"));
    dbgrd1 = named<QTableWidget>(QStringLiteral("dbgrd1"), this);
    dbgrd1->setColumnCount(static_cast<int>(std::size(kColumns)));
    QStringList captions;
    for (const auto& column : kColumns)
        captions << column.caption;
    dbgrd1->setHorizontalHeaderLabels(captions);
    dbgrd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrd1->setSelectionMode(QAbstractItemView::SingleSelection);
    keepColumnsFitted(dbgrd1, 0);
    btn1 = namedButton(this, "btn1", QStringLiteral("添加"));
    btn3 = namedButton(this, "btn3", QStringLiteral("修改"));
    btn2 = namedButton(this, "btn2", QStringLiteral("删除"));
    btn4 = namedButton(this, "btn4", QStringLiteral("政府部门排序"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignCenter);
    layout->addWidget(Label8);
    layout->addWidget(dbgrd1, 1);
    layout->addLayout(buttonRow({btn1, btn3, btn2, btn4}));

    onEvent(btn1, &QPushButton::clicked, this, &TForm9::btn1Click);
    onEvent(btn3, &QPushButton::clicked, this, &TForm9::btn3Click);
    onEvent(btn2, &QPushButton::clicked, this, &TForm9::btn2Click);
    onEvent(btn4, &QPushButton::clicked, this, &TForm9::btn4Click);
    guarded([this] { FormCreate(); });
}

void TForm9::FormCreate()
{
    requery();
}

void TForm9::FormActivate()
{
    dbgrd1->setStyleSheet(kFixedCellStyle);
}

void TForm9::FormClose()
{
    announceChange();
}

void TForm9::requery()
{
    // The id is read before clearContents, which deletes the items that carry it.
    const std::optional<qint64> current = currentId();
    const auto rows = db::selectAll(kRegistryListSql);
    dbgrd1->clearContents();
    dbgrd1->setRowCount(static_cast<int>(rows.size()));
    // Row 0 is the default. Example: if the previous id 7 is now at row 3, row 3 is selected; if
    // that row is gone, row 0 is; with no rows, nothing is selected.
    int currentRow = rows.empty() ? -1 : 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const qint64 id = rows[r].value(QStringLiteral("id")).toLongLong();
        if (current && *current == id)
            currentRow = r;
        for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
            auto* item = new QTableWidgetItem(rows[r].value(QLatin1String(kColumns[c].field)).toString());
            // Every cell carries the id, so a row's id is stored on each of its cells.
            item->setData(Qt::UserRole, id);
            dbgrd1->setItem(r, c, item);
        }
    }
    if (currentRow >= 0)
        dbgrd1->selectRow(currentRow);
    fitColumns(dbgrd1, 0);
}

std::optional<qint64> TForm9::currentId() const
{
    const int row = dbgrd1->currentRow();
    // There is no item when no row is current (currentRow is -1) or when that cell is empty, and
    // then there is no id.
    const QTableWidgetItem* item = row >= 0 ? dbgrd1->item(row, 0) : nullptr;
    if (!item)
        return std::nullopt;
    return item->data(Qt::UserRole).toLongLong();
}

void TForm9::btn1Click()
{
    openModal(Form5);
}

void TForm9::btn3Click()
{
    // Edit opens only when a row is current, because the edit window works on that row.
    if (currentId())
        openModal(Form14);
}

void TForm9::btn2Click()
{
    const auto id = currentId();
    if (!id)
        return;
    if (!dialogs::confirm(QStringLiteral("您确定要删除选中的这条数据信息吗？")))
        return;
    // After a confirmed delete the list is queried again; the deleted id is no longer found, so
    // the selection falls back to row 0.
    deleteSubordinate(*id);
    requery();
}

void TForm9::btn4Click()
{
    openModal(Form24);
}

void TForm9::done(int result)
{
    // Accept, reject and Esc all end a QDialog through done, so the change is announced on every
    // close, before the dialog itself closes.
    guarded([this] { FormClose(); });
    QDialog::done(result);
}

bool TForm9::event(QEvent* e)
{
    // FormActivate runs on each activation; the event still goes on to QDialog.
    if (e->type() == QEvent::WindowActivate)
        guarded([this] { FormActivate(); });
    return QDialog::event(e);
}
