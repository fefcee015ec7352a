/*
 * Loads Qt's qtbase translation for Chinese (China) from Qt's installed translations folder, and
 * hands back nothing when no such file loads.
 */
#include "base/qt_translations.h"

#include <QLibraryInfo>
#include <QLocale>

namespace casemoor {

std::unique_ptr<QTranslator> loadQtTranslations()
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

} // namespace casemoor
