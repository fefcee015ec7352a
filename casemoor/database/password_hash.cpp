/*
 * Hashes and checks login passwords with libsodium's crypto_pwhash_str, initialising the library
 * once on first use. The stored string carries its own salt and limits, so checking needs only it
 * and the typed text.
 */
#include "database/password_hash.h"

#include <sodium.h>
#include <stdexcept>

namespace casemoor {

namespace {

void ensureSodium()
{
    // The function-local static runs sodium_init once; a failure stays recorded and every later
    // call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium 初始化失败");
}

} // namespace

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("密码加密失败（内存不足）");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QVariant& storedHash, const QString& typed)
{
    if (storedHash.isNull())
        return false;
    const QByteArray stored = storedHash.toString().toLatin1();
    // A value of crypto_pwhash_STRBYTES bytes or more cannot be a terminated hash string, so it is
    // rejected before libsodium reads it.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    ensureSodium();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace casemoor
