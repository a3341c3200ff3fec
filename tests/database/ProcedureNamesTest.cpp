// Every procedure the program calls by name is registered: a name written in the
// source ("RADIOLOGY..spRadio_X" or "Db.dbo.X") that no area registers would
// fail only when a user reaches that call.
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Procedures.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ProcedureNames, EveryProcedureCalledInTheSourceIsRegistered)
{
    database::registerProcedures();
    static const QRegularExpression called(
        uR"re("([A-Za-z_][A-Za-z0-9_]*)(?:\.\.|\.dbo\.)\[?([A-Za-z_][A-Za-z0-9_]*)\]?")re"_s,
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    QDirIterator it(QStringLiteral(RIS_SOURCE_DIR),
                    {u"*.cpp"_s, u"*.h"_s},
                    QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(u"/platform/"_s)) {
            continue; // the platform names no procedure of the hospital's
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        auto matches = called.globalMatch(text);
        while (matches.hasNext()) {
            const auto m = matches.next();
            const QString name = m.captured(1) + u".."_s + m.captured(2);
            found.append(name);
            EXPECT_TRUE(db::ProcedureRegistry::instance().contains(name))
                << name.toStdString() << " is called in " << path.toStdString()
                << " but not registered";
        }
    }
    EXPECT_GE(found.size(), 8); // the scan itself found the calls
}

} // namespace
