// The sample database and PDF reading of the report engine's tests.
#include "ReportSamples.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace reporttest {

QString templatesDir()
{
    return QStringLiteral(RIS_TEST_TEMPLATES);
}

QString samplePath(const QString &name)
{
    return templatesDir() + u'/' + name;
}

QByteArray samplePng()
{
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(QColor(30, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

std::unique_ptr<db::Connection> sampleDatabase()
{
    auto c = db::Connection::openInMemory();
    c->execute(u"CREATE TABLE radiology.tbReportSample (Section TEXT, Exam TEXT, Patient TEXT,"
               u" Amount NUMERIC(19,4), ChargeDate DATE)"_s);
    struct Charge
    {
        const char16_t *section;
        const char16_t *exam;
        const char16_t *patient;
        double amount;
        int day;
    };
    const Charge charges[] = {
        {u"XRAY", u"Chest PA", u"Ana Cruz", 250.0, 1},
        {u"XRAY", u"Chest PA", u"Ben O'Brien", 250.0, 2},
        {u"XRAY", u"Skull", u"Carl Diaz", 400.5, 3},
        {u"CT", u"Head", u"Dina Eng", 3500.0, 4},
        {u"CT", u"Abdomen", u"Ed Fox", 5000.0, 5},
        {u"CT", u"Abdomen", u"Fay Go", 5000.0, 6},
    };
    for (const auto &ch : charges) {
        c->execute(u"INSERT INTO radiology.tbReportSample VALUES (?, ?, ?, ?, ?)"_s,
                   {QString::fromUtf16(ch.section),
                    QString::fromUtf16(ch.exam),
                    QString::fromUtf16(ch.patient),
                    ch.amount,
                    QDate(2024, 3, ch.day)});
    }
    c->execute(u"CREATE TABLE build_file.tbSampleSignature (Section TEXT, Signer TEXT)"_s);
    c->execute(u"INSERT INTO build_file.tbSampleSignature VALUES ('XRAY', 'Dr. Xavier Ray'),"
               u" ('CT', 'Dr. Clara Tomas')"_s);
    c->execute(
        u"CREATE TABLE patient_data.tbSamplePhoto (HospNum TEXT, PatientName TEXT, Photo BLOB)"_s);
    c->execute(u"INSERT INTO patient_data.tbSamplePhoto VALUES (?, ?, ?)"_s,
               {u"H001"_s, u"Ana Cruz"_s, samplePng()});
    return c;
}

QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString &path, int page)
{
    QStringList args{u"-layout"_s};
    if (page > 0) {
        args << u"-f"_s << QString::number(page) << u"-l"_s << QString::number(page);
    }
    args << path << u"-"_s;
    return runTool(u"pdftotext"_s, args);
}

int pdfPageCount(const QString &path)
{
    const QString info = runTool(u"pdfinfo"_s, {path});
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace reporttest
