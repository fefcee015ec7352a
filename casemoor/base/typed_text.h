#pragma once
// What a user types into a text field before it is stored: no control
// characters (C0, DEL, C1, line and paragraph separators, and the invisible
// format characters: direction controls such as U+202E, zero-width spaces,
// the byte-order mark) and no more characters than the field's later uses allow
// (file names). Lengths count UTF-16 units, as QLineEdit::maxLength does.
// Both checks apply only to what the user typed or changed: a stored value
// saved unchanged is always accepted.
#include <QString>
#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace casemoor {

enum class TextField { Province, City, County, AgencyName, FullName, Head, Filler, Phone, LoginName, Password };

// Province + city + county + agency name together: the upward-report file
// name holds the whole full name within 255 bytes.
inline constexpr int kFullNameBudget = 71;

struct TextFieldRule {
    TextField field;
    QString caption; // names the field in messages
    int maxLength;
};

const TextFieldRule& textFieldRule(TextField field);

// The one rule for a character that no stored name, particular or header
// cell may hold: typed text carrying it is refused, so is an imported header
// cell, and every writer (workbooks, printed texts, file names) leaves it
// out of what the database holds.
bool isControlCharacter(char32_t c);
bool hasControlCharacter(const QString& text);
QString withoutControlCharacters(const QString& text);

// nullopt when the text may be stored, else the message naming the field.
std::optional<QString> typedTextProblem(TextField field, const QString& text);
// The message for a text past the field's maximum.
QString tooLongMessage(TextField field);
// The message for a paste that would take the field past its maximum.
QString pasteTooLongMessage(TextField field);

// The text to store against the value it replaces: equal to it, the text is
// accepted whatever it holds (a record from before the limits, or received
// from an older office); otherwise typedTextProblem() judges it. `stored` is
// nullopt for a new record and is compared as the caller would store it.
std::optional<QString> changedTextProblem(TextField field, const std::optional<QString>& stored, const QString& text);

struct TypedText {
    TextField field;
    QString text;
    std::optional<QString> stored = std::nullopt; // the value `text` replaces
};

// A column of the stored row a text replaces; nullopt without a row.
template <class Row>
std::optional<QString> storedText(const std::optional<Row>& row, QString Row::*column)
{
    return row ? std::optional<QString>((*row).*column) : std::nullopt;
}

// The first problem among the texts, in the order given, each judged by
// changedTextProblem().
std::optional<QString> typedTextProblem(std::initializer_list<TypedText> texts);

// A typed text refused before anything was stored; what() is the message.
class TypedTextError : public std::runtime_error {
public:
    explicit TypedTextError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Throws TypedTextError with the first problem among the texts.
void requireTypedTexts(std::initializer_list<TypedText> texts);

} // namespace casemoor
