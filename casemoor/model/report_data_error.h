#pragma once
// A stored or typed value that a report operation cannot use; the message is
// shown to the user as is.

#include <QString>
#include <stdexcept>

namespace casemoor::reports {

class ReportDataError : public std::runtime_error {
public:
    explicit ReportDataError(const QString& message) : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace casemoor::reports
