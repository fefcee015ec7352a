#pragma once
// Qt's own texts (standard buttons, file dialogs) in Chinese, like the rest of
// the program.
#include <QTranslator>
#include <memory>

namespace casemoor {

// Qt's Chinese translation, or nullptr when it is not installed (the standard
// texts then stay in English).
std::unique_ptr<QTranslator> loadQtTranslations();

} // namespace casemoor
