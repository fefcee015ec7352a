/*
 * Builds the current-agency line from the own agency's row and checks a login against it,
 * returning one outcome per failed step.
 */
#include "registry/own_agency_login.h"

#include "database/database.h"
#include "database/password_hash.h"
#include "registry/own_agency.h"

namespace casemoor {

QString currentAgencyLine()
{
    const auto own = readOwnAgency();
    return own ? own->province + own->city + own->country + own->units : QString();
}

LoginOutcome checkLogin(const QString& loginName, const QString& password)
{
    if (!ownAgencyRegistered())
        return LoginOutcome::NoAgency;
    if (loginName.trimmed().isEmpty())
        return LoginOutcome::EmptyName;
    // The name is bound as a parameter, and only the first matching row's password is checked.
    const auto row = db::selectFirst(QStringLiteral("select password from userright where loginname = ?"), {loginName});
    // An unknown name and a wrong password give the same outcome.
    if (!row || !verifyPassword(row->value(0), password))
        return LoginOutcome::Refused;
    return LoginOutcome::Accepted;
}

} // namespace casemoor
