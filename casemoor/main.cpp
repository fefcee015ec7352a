// Casemoor start-up: the login window first (it owns the database connection
// and may open the registration), then the hidden main window, then the
// event loop until the program is ended.
#include "base/qt_translations.h"
#include "database/database_error.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "widgets/dialogs.h"
#include "widgets/handler_guard.h"

#include <memory>

int main(int argc, char** argv)
{
    casemoor::GuardedApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillmere"));
    // Windows are hidden and shown in turn; only an explicit exit ends the program.
    app.setQuitOnLastWindowClosed(false);
    const auto qtTexts = casemoor::loadQtTranslations();
    if (qtTexts)
        app.installTranslator(qtTexts.get());

    std::unique_ptr<TForm2> login;
    try {
        login = std::make_unique<TForm2>();
    } catch (const casemoor::DatabaseError& e) {
        casemoor::dialogs::error(e.text());
        return 1;
    }
    auto mainWindow = std::make_unique<TForm1>();
    return app.exec();
}
