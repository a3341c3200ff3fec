// The user-log viewer on fixture logins: the list by user, days and scope, one
// login's trail, the type-ahead, the printed report (its PDF text) and the
// trail notes the window writes of its own use.
#include "session/frmUserLogs.h"

#include "PrintedReport.h"
#include "data/ActivityLog.h"
#include "data/frmReport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Read once, so the fixture rows and the expected date texts are built from the same day.
const QDate kToday = QDate::currentDate();

// Each test starts from four fixture logins plus the viewer's own row, with the globals set before
// a window is made.
class frmUserLogsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        gRevenueID = u"XR"_s;
        gCompanyName = u"Demo General Hospital"_s;
        gCompanyAddress = u"1 Test Street"_s;
        gEmployeeCode = u"ADMIN"_s;
        addLogins();
    }
    void TearDown() override
    {
        // The application's database pointer is cleared before the base class tears down, so it is
        // not left pointing at a finished test's database.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    void addLogins()
    {
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                     u" Initial) VALUES ('NURSE1', 'Cruz', 'Ana', 'AC'), ('TECH2', 'Diaz', 'Carl',"
                     u" 'CD'), ('ADMIN', 'Reyes', 'Ida', 'IR')"_s);
        struct Login
        {
            const char16_t *employee;
            int daysAgo;
            const char16_t *remarks;
            const char16_t *section;
            const char16_t *module;
        };
        // The first row is the plain case. The others differ from it in what a filter must notice:
        // an older day, another section and user, or the module COMMU.
        const Login logins[] = {
            {u"NURSE1", 0, u"Open Result Entry; Save Result;", u"XR", u""},
            {u"NURSE1", 3, u"Old login;", u"XR", u""},
            {u"TECH2", 0, u"Tech work;", u"CT", u""},
            {u"NURSE1", 0, u"Communication;", u"XR", u"COMMU"},
        };
        // The hour rises with the row, giving logins at 8:00, 9:00, 10:00 and 11:00. No two of
        // today's logins share a time, so a latest-first list has one possible order.
        int hour = 8;
        for (const auto &l : logins) {
            const QDateTime at(kToday.addDays(-l.daysAgo), QTime(hour++, 0));
            db().execute(u"INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, LogInDate,"
                         u" LogOutDate, Remarks, RevenueID, Module) VALUES (?, ?, ?, ?, ?, ?)"_s,
                         {QString::fromUtf16(l.employee),
                          at,
                          at.addSecs(3600),
                          QString::fromUtf16(l.remarks),
                          QString::fromUtf16(l.section),
                          QString::fromUtf16(l.module)});
        }
        // The viewer's own user, signed in now: its notes go to this row.
        db().execute(u"INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, LogInDate,"
                     u" Remarks, RevenueID) VALUES ('ADMIN', ?, '', 'XR')"_s,
                     {QDateTime(kToday, QTime(7, 0))});
        // Must follow the ADMIN insert: the highest LogSequence is then that row, provided the
        // numbers rise with each insert. An insert added after this point would not be the row
        // trail() reads.
        gLogSequence
            = db().scalar(u"SELECT MAX(LogSequence) FROM radiology.tbRadiology_UserLogin"_s)
                  .toInt();
    }
    QString pdf() const { return m_printed.pdf(); }
    QString pdfText() const { return m_printed.text(); }
    // Reads the notes back from the database row, so a test sees what was really written and not
    // what the window holds.
    QString trail()
    {
        return db()
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                    u" WHERE LogSequence = ?"_s,
                    {gLogSequence})
            .toText();
    }
    // Opens the window as the main window does: loaded, then activated.
    void open(frmUserLogs &w)
    {
        w.load();
        w.Form_Activate();
    }
    // Starts at row 1, as row 0 is not a login. The list's size is therefore the number of rows
    // below the heading, and its order is the order on screen.
    QStringList column(const forms::FlexGrid &g, int col) const
    {
        QStringList cells;
        for (int r = 1; r < g.Rows(); ++r) {
            cells << g.TextMatrix(r, col);
        }
        return cells;
    }

    sessiontest::PrintedReport m_printed;
    forms::test::TemporarySettings m_settings;
};

} // namespace

TEST_P(frmUserLogsTest, ListsTheLoginsOfTheScopeAndShowsOneLoginsTrail)
{
    frmUserLogs w;
    open(w);
    // The start date is today without being set, which is why the login of three days ago is
    // missing from the first search.
    EXPECT_EQ(w.txtStartDate->Text(), kToday.toString(u"MM/dd/yyyy"_s));

    // The current section, every user: today's logins in XR outside the
    // communication module, latest first.
    w.cmdSearch_Click();
    // NURSE1 at 8:00 comes before ADMIN at 7:00. The old login, TECH2's CT login and the COMMU
    // login each fail one condition.
    EXPECT_EQ(column(*w.gridLog, 1), (QStringList{u"NURSE1"_s, u"ADMIN"_s}));
    EXPECT_NEAR(w.gridLog->ColWidth(2), 4000, 20);
    EXPECT_EQ(w.gridLog->ColWidth(4), 0);

    // Part of an id in lower case is enough to find NURSE1.
    w.txtSearch->setText(u"nurse"_s);
    w.cmdSearch_Click();
    ASSERT_EQ(column(*w.gridLog, 1), QStringList{u"NURSE1"_s});
    // The click handler is called directly, so no mouse event picks a row; the current row has to
    // be set first.
    w.gridLog->setRow(1);
    w.gridLog_Click();
    // The user id box shows the Initial from tbPasswordMain (AC), not the EmployeeID NURSE1 that
    // the grid lists.
    EXPECT_EQ(w.txtUserID->text(), u"AC"_s);
    EXPECT_EQ(w.txtName->text(), u"Cruz, Ana"_s);
    const QString day = kToday.toString(u"MM/dd/yyyy"_s);
    EXPECT_EQ(w.txtLogin->text(), day + u" 08:00 AM"_s);
    EXPECT_EQ(w.txtLogout->text(), day + u" 09:00 AM"_s);
    EXPECT_EQ(w.txtActivities->toPlainText(), u"Open Result Entry; Save Result;"_s);

    // A wider range reaches the older login; [ALL] reaches other sections.
    w.txtStartDate->setText(kToday.addDays(-7).toString(u"MM/dd/yyyy"_s));
    w.txtSearch->setText(QString());
    w.optAllDept->setValue(true);
    w.cmdSearch_Click();
    // Column 6 holds the remarks. The four rows are today's NURSE1, TECH2 and ADMIN logins and the
    // old one; the communication login stays out even under [ALL].
    EXPECT_EQ(column(*w.gridLog, 6).size(), 4);
    EXPECT_TRUE(column(*w.gridLog, 6).contains(u"Old login;"_s));
    EXPECT_TRUE(column(*w.gridLog, 6).contains(u"Tech work;"_s));

    // A search without a row clears the list and leaves the details alone.
    w.gridLog->setRow(1);
    w.gridLog_Click();
    // The details are filled from a row first, so finding them unchanged later is not just a
    // comparison of blanks.
    const QString shown = w.txtActivities->toPlainText();
    w.txtSearch->setText(u"NOBODY"_s);
    w.cmdSearch_Click();
    EXPECT_EQ(w.gridLog->TextMatrix(1, 1), QString());
    EXPECT_EQ(w.txtActivities->toPlainText(), shown);
}

TEST_P(frmUserLogsTest, CommunicationScopeFillsOnlyUserNameAndTrail)
{
    frmUserLogs w;
    open(w);
    w.optCommu->setValue(true);
    w.cmdSearch_Click();
    // Only the login whose Module is COMMU is listed; the ordinary logins of the same user are
    // not.
    ASSERT_EQ(column(*w.gridLog, 1), QStringList{u"NURSE1"_s});
    w.gridLog->setRow(1);
    w.gridLog_Click();
    EXPECT_EQ(w.txtUserID->text(), u"AC"_s);
    EXPECT_EQ(w.txtName->text(), u"Cruz, Ana"_s);
    // The row has both times, 11:00 and 12:00, yet this scope leaves the two boxes empty.
    EXPECT_EQ(w.txtLogin->text(), QString());
    EXPECT_EQ(w.txtLogout->text(), QString());
    EXPECT_EQ(w.txtActivities->toPlainText(), u"Communication;"_s);
}

// Each key searches with the text before it, then the first row that begins
// with the new text becomes current; keys outside the list are dropped.
TEST_P(frmUserLogsTest, TypingSearchesAndMovesToTheFirstMatchingRow)
{
    frmUserLogs w;
    open(w);
    w.optAllDept->setValue(true);
    w.cmdSearch_Click();
    // Today's logins at 10:00, 8:00 and 7:00 become rows 1, 2 and 3; the row numbers expected
    // below rest on this order.
    ASSERT_EQ(column(*w.gridLog, 1), (QStringList{u"TECH2"_s, u"NURSE1"_s, u"ADMIN"_s}));
    int key = int('n');
    // The key goes in by reference and comes back changed: upper case when accepted, 0 when
    // dropped. The box is still empty here, so the search lists all users and "N" then matches row
    // 2.
    w.txtSearch_KeyPress(key);
    EXPECT_EQ(key, int('N'));
    EXPECT_EQ(w.gridLog->Row(), 2);
    key = int('*');
    w.txtSearch_KeyPress(key);
    EXPECT_EQ(key, 0);
    // The handler is called directly and the text is set by hand, so "A" plus "d" looks for "AD".
    // ADMIN is found in row 3, so the search for "A" still keeps two rows above it.
    w.txtSearch->setText(u"A"_s);
    key = int('d');
    w.txtSearch_KeyPress(key);
    EXPECT_EQ(w.gridLog->Row(), 3);
}

TEST_P(frmUserLogsTest, PrintsTheReportAndWritesItsTrailNotes)
{
    frmUserLogs w;
    open(w);
    w.cmdPrint->click();
    // isVisibleTo asks whether the panel would show if the window did. The window is never shown
    // here, so isVisible() would be false in any case.
    EXPECT_TRUE(w.frPrint->isVisibleTo(&w));
    {
        // "w/ date" needs a user id.
        PromptScript prompts;
        // The expected message is registered before the click, because it appears while the click
        // is being handled.
        prompts.expect(u"Cannot Print Your Request because the User ID is blank."_s);
        w.optUser->setValue(true);
        w.cmdPrint1->click();
        EXPECT_FALSE(w.frPrint->isVisibleTo(&w));
        EXPECT_FALSE(QFile::exists(pdf()));
    }
    w.txtSearch->setText(u"NURSE1"_s);
    // The refused print hid the panel, so it is opened again; this second click also leaves a
    // second "Print User Logs;" in the trail.
    w.cmdPrint->click();
    QString caption;
    ModalScript modals;
    // The report window is modal and opens inside the click below. This handler must be in place
    // by then, and it closes the report so that the click can return.
    modals.on<frmReport>([&caption](frmReport &r) {
        caption = r.caption();
        r.cmdClose_Click();
    });
    w.cmdPrint1->click();
    EXPECT_EQ(caption, u"User Logs"_s);
    const QString text = pdfText();
    for (const QString &e : {u"Demo General Hospital"_s,
                             u"USER LOGS"_s,
                             u"User ID: NURSE1 Name: Cruz, Ana"_s,
                             u"Open Result Entry; Save Result;"_s,
                             u"Total logins: 1"_s}) {
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
    // Both are NURSE1 logins, so their absence shows that the report keeps to the day and the
    // scope as well as to the user.
    EXPECT_FALSE(text.contains(u"Old login;"_s));
    EXPECT_FALSE(text.contains(u"Communication;"_s));

    w.cmdClose->click();
    // The trail holds "Print User Logs;" twice, once for each opening of the panel, but "Click
    // print User Logs;" once: the refused print left no note of its own.
    const QString notes = trail();
    EXPECT_TRUE(notes.startsWith(
        u"Open User Logs; Print User Logs; Print User Logs;Click print User Logs;"_s))
        << notes.toStdString();
    EXPECT_TRUE(notes.endsWith(u" Cancel;"_s)) << notes.toStdString();
}

TEST_P(frmUserLogsTest, AnIncompleteDateIsToldAndSearchesNothing)
{
    frmUserLogs w;
    open(w);
    // The year is missing, so the text is no complete date; the empty first row below shows that
    // the search stopped there.
    w.txtEndDate->setText(u"12/3"_s);
    PromptScript prompts;
    prompts.expectContaining(u"is not a complete date (mm/dd/yyyy)."_s);
    w.cmdSearch->click();
    EXPECT_EQ(w.gridLog->TextMatrix(1, 1), QString());
}

// TEST_P bodies run only for the parameters instantiated here; without this line none of the tests
// above would run.
RIS_INSTANTIATE_DB_TEST(frmUserLogsTest);
