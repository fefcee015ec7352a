/*
 * Login tests on a scratch database. With no agency registered, checkLogin reports NoAgency and
 * the current agency line is empty. After registerAgency has stored one, only the exact name and
 * password are accepted, and the stored password must not hold the plain text.
 */
#include "database/database.h"
#include "database/password_hash.h"
#include "registry/own_agency.h"
#include "registry/own_agency_login.h"
#include "testing/registered_agency.h"
#include "testing/scratch_database.h"

#include <gtest/gtest.h>

using namespace casemoor;

TEST(Login, NoAgencyRegistered)
{
    ScratchDatabase scratch;
    EXPECT_FALSE(ownAgencyRegistered());
    EXPECT_EQ(checkLogin(QStringLiteral("admin"), QStringLiteral("pw")), LoginOutcome::NoAgency);
    EXPECT_EQ(currentAgencyLine(), QString());
}

TEST(Login, OutcomesFollowTheTypedTexts)
{
    ScratchDatabase scratch;
    registerAgency(QStringLiteral("admin"), QStringLiteral("Secret 1"));
    EXPECT_TRUE(ownAgencyRegistered());
    // Only a blank or whitespace-only name gives EmptyName. Case changes and spaces on either side
    // of the name or the password are refused, so checkLogin compares the texts untrimmed.
    struct Case {
        const char* name;
        const char* password;
        LoginOutcome expected;
    } cases[] = {
        {"admin", "Secret 1", LoginOutcome::Accepted}, {"", "Secret 1", LoginOutcome::EmptyName},
        {"   ", "Secret 1", LoginOutcome::EmptyName},  {"nobody", "Secret 1", LoginOutcome::Refused},
        {"Admin", "Secret 1", LoginOutcome::Refused},  {"admin ", "Secret 1", LoginOutcome::Refused},
        {"admin", "secret 1", LoginOutcome::Refused},  {"admin", " Secret 1", LoginOutcome::Refused},
        {"admin", "Secret 1 ", LoginOutcome::Refused}, {"admin", "", LoginOutcome::Refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkLogin(QString::fromUtf8(c.name), QString::fromUtf8(c.password)), c.expected)
            << c.name << "/" << c.password;
}

TEST(Login, StoredPasswordIsNotThePlainText)
{
    ScratchDatabase scratch;
    registerAgency(QStringLiteral("admin"), QStringLiteral("Secret 1"));
    const QString stored = db::selectValue(QStringLiteral("select password from userright")).toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("Secret")));
    // A null stored value never verifies, and neither does a stored value equal to the plain text
    // typed.
    EXPECT_FALSE(verifyPassword(QVariant(), QString()));
    EXPECT_FALSE(verifyPassword(QStringLiteral("Secret 1"), QStringLiteral("Secret 1")));
}
