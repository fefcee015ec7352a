#pragma once
// Every message box, question, error box and file-name question of the program
// goes through these functions. By default they show Qt dialogs over the
// topmost window; while a ScriptedDialogs object lives (tests), nothing is
// shown: each dialog is recorded and answered from the script.
#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace casemoor::dialogs {

// The program's title: caption of plain messages and of the error box.
QString programTitle();

// The window a dialog is shown over: the topmost modal window, else the active
// one. A window that has just opened may not be active yet, and a box owned by
// the window under it would lift that window above the new one.
QWidget* dialogOwner();

enum class Kind { Message, Information, Confirmation, Warning, Error, SaveFileName, OpenFileName };
enum class Answer { Ok, Yes, No };

struct Shown {
    Kind kind;
    QString caption;
    QString text;
};

// A plain message with an OK button, captioned with the program's title.
void showMessage(const QString& text);
// Information icon, OK button.
void information(const QString& text, const QString& caption = programTitle());
// Warning icon, OK button.
void warning(const QString& text, const QString& caption = programTitle());
// Confirmation icon with Yes and No; true when the answer is Yes.
bool confirm(const QString& text, const QString& caption = programTitle());
// The error box (also used for exceptions that escape a handler).
void error(const QString& text);
// Asks where to save a file; nullopt when cancelled.
std::optional<QString> saveFileName(const QString& caption, const QString& proposedPath, const QString& filter);
// Asks which file to open; nullopt when cancelled.
std::optional<QString> openFileName(const QString& caption, const QString& filter);

// Seam for tests. One at a time; the newest one wins.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Answers for the next confirmations, in order; an unscripted one gets No.
    void answer(bool yes);
    // Answers for the next save dialogs, in order; an unscripted one cancels.
    void answerSaveAs(std::optional<QString> path);
    // Answers for the next open dialogs, in order; an unscripted one cancels.
    void answerOpen(std::optional<QString> path);

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<QString> texts() const;
    // Text of the last dialog, empty when none was shown.
    QString lastText() const;
    void clear() { shown_.clear(); }

    // Used by the dialog functions.
    Answer record(Kind kind, const QString& caption, const QString& text);
    std::optional<QString> recordSaveAs(const QString& caption, const QString& proposedPath);
    std::optional<QString> recordOpen(const QString& caption);

private:
    std::vector<Shown> shown_;
    std::deque<bool> answers_;
    std::deque<QString> saveAnswers_; // empty: cancel
    std::deque<QString> openAnswers_; // empty: cancel
    ScriptedDialogs* previous_;
};

} // namespace casemoor::dialogs
