// Template look-up inside the Reports folder.
#include "platform/reporting/Resolver.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a temporary folder tree of standard and customised templates, points RIS_REPORTS_DIR at
// it, and checks which file a template name leads to. SetUp and TearDown run around each test and
// change the process environment, so tests that read this variable must not run at the same time
// in one process. One test goes through names that are found, missing or refused, and the other
// reads the folder back from the variable.
class ResolverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = qgetenv("RIS_REPORTS_DIR");
        ASSERT_TRUE(m_root.isValid());
        m_reports = m_root.filePath(u"Reports"_s);
        QDir().mkpath(m_reports + u"/customised"_s);
        qputenv("RIS_REPORTS_DIR", m_reports.toUtf8());
        touch(u"Reports/Both.rpt"_s);
        touch(u"Reports/customised/Both.rpt"_s);
        touch(u"Reports/Standard.rpt"_s);
        touch(u"Reports/customised/Income.rpt"_s);
        // This file sits beside Reports, so ../Outside.rpt names a file that exists. A refusal
        // then comes from the name itself and not from a failed look-up.
        touch(u"Outside.rpt"_s);
        QFile::link(m_root.filePath(u"Outside.rpt"_s), m_reports + u"/Linked.rpt"_s);
    }
    void TearDown() override { qputenv("RIS_REPORTS_DIR", m_saved); }
    void touch(const QString &relative)
    {
        QFile f(m_root.filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_root;
    QString m_reports;
    QByteArray m_saved;
};

TEST_F(ResolverTest, CustomisedWinsAndUnsafeNamesAreRefused)
{
    using S = reporting::Resolution::Status;
    struct Case
    {
        const char *name;
        QString templateName;
        S status;
        QString path; // relative to Reports
    };
    const Case cases[] = {
        {"customised copy wins", u"Both.rpt"_s, S::Found, u"customised/Both.rpt"_s},
        {"standard copy", u"Standard.rpt"_s, S::Found, u"Standard.rpt"_s},
        {"customised folder named with a backslash",
         u"customised\\Income.rpt"_s,
         S::Found,
         u"customised/Income.rpt"_s},
        {"customised only, by its bare name",
         u"Income.rpt"_s,
         S::Found,
         u"customised/Income.rpt"_s},
        {"missing", u"RadioDaily.rpt"_s, S::Missing, {}},
        {"parent folder", u"../Outside.rpt"_s, S::Refused, {}},
        {"parent folder with backslashes", u"customised\\..\\..\\Outside.rpt"_s, S::Refused, {}},
        {"absolute path", m_root.filePath(u"Outside.rpt"_s), S::Refused, {}},
        {"drive letter", u"C:\\Reports\\Both.rpt"_s, S::Refused, {}},
        {"link leading outside", u"Linked.rpt"_s, S::Missing, {}},
        {"empty", u""_s, S::Refused, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = reporting::resolveTemplate(c.templateName);
        EXPECT_EQ(r.status, c.status);
        // The path counts only for a found template. Both sides are cleaned first, so a doubled
        // slash or a dot segment makes no difference.
        if (c.status == S::Found) {
            EXPECT_EQ(QDir::cleanPath(r.path), QDir::cleanPath(m_reports + u'/' + c.path));
        }
    }
}

TEST_F(ResolverTest, FolderComesFromTheEnvironment)
{
    EXPECT_EQ(reporting::reportsFolder(), m_reports);
}

} // namespace
