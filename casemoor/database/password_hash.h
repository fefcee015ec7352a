#pragma once
// Login passwords are stored as salted hashes (libsodium crypto_pwhash_str),
// never in the clear. Verification compares against the password exactly as
// typed: letter case and blanks count.
#include <QString>
#include <QVariant>

namespace casemoor {

// Throws std::runtime_error when libsodium cannot hash (out of memory).
QString hashPassword(const QString& password);

// False for NULL, an empty or a malformed stored value.
bool verifyPassword(const QVariant& storedHash, const QString& typed);

} // namespace casemoor
