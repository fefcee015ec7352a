#pragma once
// Login rules of the start-up: the current-agency line and the check of a
// login name and password against the own agency's row.
#include <QString>

namespace casemoor {

enum class LoginOutcome { NoAgency, EmptyName, Refused, Accepted };

// Province, city, county and short name of the own agency run together;
// empty when no agency is registered.
QString currentAgencyLine();

// The name is looked up as typed (only the emptiness test trims it); the
// password must match the stored hash exactly.
LoginOutcome checkLogin(const QString& loginName, const QString& password);

} // namespace casemoor
