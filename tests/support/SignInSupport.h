// What the sign-in tests share: the password cost lowered for speed, the test
// employees, typing into the sign-in dialog, and searches for leaked secrets.
#pragma once

#include "platform/components/LoginDialog.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace db {
class Connection;
}

namespace signintest {

// Lowers the hash cost for the life of the object.
class CheapHashes
{
public:
    CheapHashes();
    ~CheapHashes();
    CheapHashes(const CheapHashes &) = delete;
    CheapHashes &operator=(const CheapHashes &) = delete;
};

// The test employees, all with kPassword unless said:
//   "C100"   clerk: department access IMG, library right S
//   "A900"   administrator: IMG and 00, rights A, S, 1, employee right 30,
//            may change settings
//   "X300"   inactive, otherwise like the administrator
//   "N400"   active, right password, no department access at all
//   "R500"   holds 00 and employee right 30 but not right 1
//   "E600"   holds 00 and right 1 but not employee right 30
//   "P700"   no password set
inline const QString kPassword = QStringLiteral("Corr3ct horse!");
void addEmployees(db::Connection &c);

// Types text into a box key by key, as a user would.
void typeInto(QWidget *box, const QString &text);
// Fills the dialog's boxes and presses its OK button.
void signInWith(components::LoginDialog &dialog, const QString &code, const QString &password);

// Every text value of every table of the hospital's databases, labelled
// "database.table.column", except the password hash column.
QStringList storedTexts(db::Connection &c);
// The texts of `texts` that contain any of `secrets`.
QStringList leaking(const QStringList &texts, const QStringList &secrets);

// Records what Qt logs (qDebug, qWarning, ...) for the life of the object.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;
    static QStringList &lines();

private:
    QtMessageHandler m_previous = nullptr;
};

} // namespace signintest
