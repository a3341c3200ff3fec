// Builds the rows a test needs: a hospital, sections, and what later areas add.
// Each call writes with bound values and returns the builder for chaining.
#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace testsupport {

struct SectionRow
{
    QString revenueId;
    int gtype = 1;
    QString form;
    QString sectionName;
    QString suffix;
    QString active = QStringLiteral("1");
    QString deptNum;
    QString requestTable;
    QString resultTable;
    QString historyTable;
    QVariant chargeSlipNum = 1; // the section's own slip counter; null allowed
    QString description;        // empty: the section name
};

class Fixture
{
public:
    explicit Fixture(db::Connection &c)
        : m_c(c)
    {}

    Fixture &hospital(const QString &siteCode,
                      const QString &name = QStringLiteral("Test Hospital"),
                      const QString &address = QStringLiteral("1 Test Street"));
    Fixture &section(const SectionRow &s);
    // One of the seven standard sections of the demo hospital by its form code
    // ("XRAY", "CTSCAN", ...), with the demo's revenue code and tables.
    Fixture &standardSection(const QString &form);
    Fixture &feature(int id, const QString &value);

private:
    db::Connection &m_c;
};

} // namespace testsupport
