#pragma once
// Where the readers put what is wrong with a file in technical terms (a
// record or sector the user cannot act on); the user is told in words.
#include <QLoggingCategory>

namespace casemoor {

Q_DECLARE_LOGGING_CATEGORY(workbookLog)

} // namespace casemoor
