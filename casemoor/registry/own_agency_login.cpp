#include "registry/own_agency_login.h"

#include "database/database.h"
#include "database/password_hash.h"

namespace casemoor {

QString currentAgencyLine()
{
    const auto row = db::selectFirst(QStringLiteral("SELECT * FROM userright "));
    if (!row)
        return {};
    QString line;
    for (const char* column : {"province", "city", "country", "units"})
        line += row->value(QLatin1String(column)).toString();
    return line;
}

LoginOutcome checkLogin(const QString& loginName, const QString& password)
{
    if (!db::selectFirst(QStringLiteral("SELECT * FROM userright ")))
        return LoginOutcome::NoAgency;
    if (loginName.trimmed().isEmpty())
        return LoginOutcome::EmptyName;
    const auto row = db::selectFirst(QStringLiteral("select password from userright where loginname = ?"), {loginName});
    if (!row || !verifyPassword(row->value(0), password))
        return LoginOutcome::Refused;
    return LoginOutcome::Accepted;
}

} // namespace casemoor
