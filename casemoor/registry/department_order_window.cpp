/*
 * Lets the user reorder the departments by dragging within one list, then stores the order. The
 * entries are loaded once into entries_, and the list widget is rebuilt from entries_ after every
 * drop. The dialog's event filter on the list viewport remembers the press point, starts an empty
 * drag once the pointer has moved far enough, accepts drags only from the list itself and calls
 * moveEntry on drop. Confirming writes the positions through storeDepartmentOrder and re-queries
 * Form9 when it exists.
 */
#include "registry/department_order_window.h"

#include "registry/registry_list_window.h"
#include "widgets/dialogs.h"
#include "widgets/form_layout.h"
#include "widgets/handler_guard.h"
#include "widgets/named_widget.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace casemoor;

TForm24* Form24 = nullptr;

TForm24::TForm24(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form24"));
    setWindowTitle(QStringLiteral("政府部门排序"));
    resize(460, 520);
    Label1 = titleLabel(this, "Label1", QStringLiteral("政府部门排序"));
    Label2 = namedLabel(this, "Label2", QStringLiteral("机关名称："));
    Label3 = namedLabel(this, "Label3", QStringLiteral("（注：选择机关名称拖动顺序排序保存即可！）"));
    listbox1 = named<QListWidget>(QStringLiteral("listbox1"), this);
    listbox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listbox1->setAcceptDrops(true);
    // Mouse and drag events reach the viewport rather than the list, so drops are enabled and
    // filtered there.
    listbox1->viewport()->setAcceptDrops(true);
    listbox1->viewport()->installEventFilter(this);
    btn1 = namedButton(this, "btn1", QStringLiteral("确定"));
    btn2 = namedButton(this, "btn2", QStringLiteral("取消"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignCenter);
    layout->addWidget(Label2);
    layout->addWidget(listbox1, 1);
    layout->addWidget(Label3);
    layout->addLayout(buttonRow({btn1, btn2}));
    onEvent(btn1, &QPushButton::clicked, this, &TForm24::btn1Click);
    onEvent(btn2, &QPushButton::clicked, this, &TForm24::btn2Click);
    guarded([this] { FormCreate(); });
}

void TForm24::FormCreate()
{
    entries_ = departmentsForOrdering();
    showEntries();
}

void TForm24::showEntries()
{
    listbox1->clear();
    for (const auto& entry : entries_) {
        auto* item = new QListWidgetItem(entry.units, listbox1);
        // Fixes each row at 16 pixels high and keeps the default width.
        item->setSizeHint(QSize(item->sizeHint().width(), 16));
    }
}

// Returns the row under the point, or count() when the point is below the last row. It returns
// nullopt for an empty list or for a point beside the rows.
std::optional<int> TForm24::indexAt(const QPoint& position) const
{
    const QModelIndex index = listbox1->indexAt(position);
    if (index.isValid())
        return index.row();
    // Below the last entry: the end of the list.
    if (listbox1->count() > 0) {
        const QRect last = listbox1->visualItemRect(listbox1->item(listbox1->count() - 1));
        if (position.y() > last.bottom())
            return listbox1->count();
    }
    return std::nullopt;
}

void TForm24::listbox1MouseDown(const QPoint& position)
{
    // The source row is worked out from this point only at drop time.
    pressed_ = position;
}

bool TForm24::listbox1DragOver(const QObject* source) const
{
    // Accepts only drags that started in this list, so outside data cannot be dropped.
    return source == listbox1;
}

void TForm24::listbox1DragDrop(const QPoint& position)
{
    const QModelIndex source = listbox1->indexAt(pressed_);
    moveEntry(entries_, source.isValid() ? std::optional<int>(source.row()) : std::nullopt, indexAt(position));
    // Rebuilding the list from entries_ drops the old selection.
    showEntries();
}

void TForm24::btn1Click()
{
    // The order is stored only here; cancelling leaves the stored codes as they were.
    storeDepartmentOrder(entries_);
    dialogs::showMessage(QStringLiteral("排序成功！"));
    if (Form9)
        Form9->requery();
    accept();
}

void TForm24::btn2Click()
{
    reject();
}

bool TForm24::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != listbox1->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        listbox1MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        // A drag starts only while the left button is held, after a move of at least the platform
        // drag distance, and when the press landed on an entry.
        if ((move->buttons() & Qt::LeftButton) &&
            (move->position().toPoint() - pressed_).manhattanLength() >= QApplication::startDragDistance() &&
            listbox1->indexAt(pressed_).isValid()) {
            // The mime data stays empty because the drop handler reads the source row from
            // pressed_.
            auto* drag = new QDrag(listbox1);
            drag->setMimeData(new QMimeData);
            drag->exec(Qt::MoveAction);
            // Consuming the move keeps the list from starting its own drag.
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (listbox1DragOver(drag->source()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Handling these events here means the list's built-in drag-and-drop is never reached.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (listbox1DragOver(drop->source())) {
            // The move runs through guarded, like the other handlers, and the drop is accepted
            // only for a drag from this list.
            guarded([&] { listbox1DragDrop(drop->position().toPoint()); });
            drop->acceptProposedAction();
        }
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
