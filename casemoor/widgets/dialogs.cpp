#include "widgets/dialogs.h"

#include "widgets/wrappable_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QWidget>

namespace casemoor::dialogs {

namespace {

ScriptedDialogs*& activeScript()
{
    static ScriptedDialogs* script = nullptr;
    return script;
}

// Room the window manager takes beside the caption: icon, buttons, margins.
constexpr int kTitleBarExtra = 140;

// A message box is as wide as its text; with a short text the title bar would
// cut the caption. The title is drawn in a bold face.
void fitCaption(QMessageBox& box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarExtra;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// A long text wraps at about 500 pixels, but a run with no place to break
// (400 pasted letters, a path) would widen the box past the screen and cut
// off the rest: wider than this, it may break anywhere.
constexpr int kUnbrokenRunWidth = 400;

// A text taller than this at that width would push the buttons off the
// screen: it scrolls in a box of this height, as wide as a long text wraps.
constexpr int kTallestText = 480;
constexpr int kScrolledTextWidth = 500;

void scrollTallText(QMessageBox& box, const QString& text)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid)
        return;
    const QRect needed = box.fontMetrics().boundingRect(QRect(0, 0, kUnbrokenRunWidth, QWIDGETSIZE_MAX),
                                                        Qt::TextWordWrap, label->text());
    if (needed.height() <= kTallestText)
        return;
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    auto* scrolled = new QPlainTextEdit(text, &box);
    scrolled->setObjectName(QStringLiteral("scrolledText"));
    scrolled->setReadOnly(true);
    scrolled->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    scrolled->setFixedSize(kScrolledTextWidth, kTallestText);
    label->hide();
    grid->addWidget(scrolled, row, column, rows, columns);
}

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, QString(), buttons, dialogOwner());
    // A quoted text that looks like markup is shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(wrappableText(text, box.fontMetrics(), kUnbrokenRunWidth));
    scrollTallText(box, text);
    fitCaption(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void okBox(Kind kind, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    if (auto* script = activeScript()) {
        script->record(kind, caption, text);
        return;
    }
    showBox(icon, caption, text, QMessageBox::Ok);
}

} // namespace

QWidget* dialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString programTitle()
{
    return QStringLiteral("Quillmere");
}

void showMessage(const QString& text)
{
    okBox(Kind::Message, QMessageBox::NoIcon, programTitle(), text);
}

void information(const QString& text, const QString& caption)
{
    okBox(Kind::Information, QMessageBox::Information, caption, text);
}

void warning(const QString& text, const QString& caption)
{
    okBox(Kind::Warning, QMessageBox::Warning, caption, text);
}

void error(const QString& text)
{
    okBox(Kind::Error, QMessageBox::Critical, programTitle(), text);
}

bool confirm(const QString& text, const QString& caption)
{
    if (auto* script = activeScript())
        return script->record(Kind::Confirmation, caption, text) == Answer::Yes;
    return showBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> saveFileName(const QString& caption, const QString& proposedPath, const QString& filter)
{
    if (auto* script = activeScript())
        return script->recordSaveAs(caption, proposedPath);
    const QString chosen = QFileDialog::getSaveFileName(dialogOwner(), caption, proposedPath, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QString> openFileName(const QString& caption, const QString& filter)
{
    if (auto* script = activeScript())
        return script->recordOpen(caption);
    const QString chosen = QFileDialog::getOpenFileName(dialogOwner(), caption, QString(), filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

ScriptedDialogs::ScriptedDialogs() : previous_(activeScript())
{
    activeScript() = this;
}

ScriptedDialogs::~ScriptedDialogs()
{
    activeScript() = previous_;
}

void ScriptedDialogs::answer(bool yes)
{
    answers_.push_back(yes);
}

void ScriptedDialogs::answerSaveAs(std::optional<QString> path)
{
    saveAnswers_.push_back(path.value_or(QString()));
}

void ScriptedDialogs::answerOpen(std::optional<QString> path)
{
    openAnswers_.push_back(path.value_or(QString()));
}

std::vector<QString> ScriptedDialogs::texts() const
{
    std::vector<QString> result;
    for (const auto& s : shown_)
        result.push_back(s.text);
    return result;
}

QString ScriptedDialogs::lastText() const
{
    return shown_.empty() ? QString() : shown_.back().text;
}

Answer ScriptedDialogs::record(Kind kind, const QString& caption, const QString& text)
{
    shown_.push_back({kind, caption, text});
    if (kind != Kind::Confirmation)
        return Answer::Ok;
    bool yes = false;
    if (!answers_.empty()) {
        yes = answers_.front();
        answers_.pop_front();
    }
    return yes ? Answer::Yes : Answer::No;
}

namespace {

std::optional<QString> takeFileAnswer(std::deque<QString>& answers)
{
    if (answers.empty())
        return std::nullopt;
    const QString answer = answers.front();
    answers.pop_front();
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

} // namespace

std::optional<QString> ScriptedDialogs::recordSaveAs(const QString& caption, const QString& proposedPath)
{
    shown_.push_back({Kind::SaveFileName, caption, proposedPath});
    return takeFileAnswer(saveAnswers_);
}

std::optional<QString> ScriptedDialogs::recordOpen(const QString& caption)
{
    shown_.push_back({Kind::OpenFileName, caption, QString()});
    return takeFileAnswer(openAnswers_);
}

} // namespace casemoor::dialogs
