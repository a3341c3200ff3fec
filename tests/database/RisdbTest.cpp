// The database tool: creates a demo database once and never writes over one.
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "support/QtPrinters.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

int runRisdb(const QStringList &args, QString *output = nullptr)
{
    QProcess p;
    p.start(QString::fromUtf8(RISDB_PATH), args);
    p.waitForFinished(60000);
    if (output) {
        *output = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    }
    return p.exitCode();
}

TEST(Risdb, CreatesTheDemoHospitalAndRefusesToOverwrite)
{
    QTemporaryDir dir;
    const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
    QString out;
    ASSERT_EQ(runRisdb({u"create"_s, location, u"--demo"_s}, &out), 0) << out.toStdString();
    {
        auto c = db::Connection::open(location);
        EXPECT_EQ(database::schemaVersion(*c), database::kSchemaVersion);
        EXPECT_EQ(c->scalar(u"SELECT count(*) FROM radiology.tbRadiologyRevenues"_s).toInt(), 7);
        c->execute(u"UPDATE patient_data.tbHospitalInfo SET Company = ?"_s, {u"Kept"_s});
    }
    EXPECT_NE(runRisdb({u"create"_s, location, u"--demo"_s}, &out), 0);
    EXPECT_TRUE(out.contains(u"already exists"_s)) << out.toStdString();
    auto c = db::Connection::open(location);
    EXPECT_EQ(c->scalar(u"SELECT Company FROM patient_data.tbHospitalInfo"_s).toText(), u"Kept"_s);
}

TEST(Risdb, BadUsageAndBadLocations)
{
    EXPECT_EQ(runRisdb({}), 2);
    EXPECT_EQ(runRisdb({u"create"_s}), 2);
    QString out;
    EXPECT_EQ(runRisdb({u"create"_s, u"oracle://x"_s}, &out), 1);
    EXPECT_TRUE(out.contains(u"Unknown database location"_s));
}

} // namespace
