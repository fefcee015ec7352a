#pragma once
// "password.txt" in the program's folder: "用户名：" + login name and
// "密  码：" + password, each line in GBK ending with CR LF, readable by the
// owner only. Rewritten at every registration and modification.
#include <QByteArray>
#include <QString>

namespace casemoor {

inline const QString kPasswordFileName = QStringLiteral("password.txt");

// Throws std::runtime_error naming the field (never its text) when a text has
// a character GBK cannot hold.
QByteArray passwordFileBytes(const QString& loginName, const QString& password);

// Throws std::runtime_error naming the file when it cannot be written.
void writePasswordFile(const QString& folder, const QString& loginName, const QString& password);

} // namespace casemoor
