#pragma once
// Test aid: the own agency's login row, as registration leaves it.

#include "database/database.h"
#include "database/password_hash.h"

#include <QString>
#include <QVariant>

namespace casemoor {

inline void registerAgency(const QString& loginName, const QString& password)
{
    db::run(QStringLiteral("insert into userright (province, city, country, units, username, loginname, password, "
                           "usertype) values (?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("河北省"), QStringLiteral("石家庄市"), QVariant(), QStringLiteral("人民政府法制办公室"),
             QStringLiteral("河北省石家庄市人民政府法制办公室"), loginName, hashPassword(password),
             QStringLiteral("政府")});
}

} // namespace casemoor
