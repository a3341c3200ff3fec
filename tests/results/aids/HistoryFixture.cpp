/*
 * Prepares the database, the program's globals and the code search for tests of the result window,
 * then writes rows straight into the tables, bypassing the window's own save. SetUp must run
 * first, because the helpers and the window share one test database, which the globals also point
 * to. A test normally stores its rows before it opens the window on them. TearDown releases the
 * windows and globals before the database goes.
 */
#include "HistoryFixture.h"

#include "../entry/EntryFixture.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/WindowLauncher.h"
#include "results/entry/ResultEntryWindows.h"
#include "results/entry/frmResultEntry.h"
#include "session/HelperObjects.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/UserRights.h"
#include "support/Fixture.h"

using namespace Qt::StringLiterals;

namespace historytest {

void HistoryTest::SetUp()
{
    DbTest::SetUp();
    setAppDb(&db());
    entrytest::standardRequest(db());
    testsupport::Fixture(db()).standardSection(u"CTSCAN"_s);
    // Set anew before each test, since a test may switch the user; the section call below takes
    // this code.
    gEmployeeCode = u"E1"_s;
    StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"XR"_s);
    gRightVerifyResult = true;
    // Registration comes before CreateObject, which looks the class up by its name.
    HelperObjects::registerProgramComponents();
    gCodeSearch = components::CreateObject<components::clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
    gCodeSearch->Initialize_Classes();
    // The search asks for the connection through this callback, which captures the fixture, so
    // TearDown must drop the search while the fixture still lives.
    gCodeSearch->Connection = [this]() -> db::Connection & { return db(); };
    // TearDown leaves registrations in place, so a later test in the same process skips this.
    if (!forms::isWindowRegistered(u"frmResultEntry"_s)) {
        results::registerWindows();
    }
}

void HistoryTest::TearDown()
{
    // A window never opened yields null, and deleting null does nothing. Windows go first, while
    // the search and database they may use still exist.
    for (const auto &name : {u"frmPrevious"_s, u"frmResultEntry"_s}) {
        delete forms::findDefaultInstance(name);
    }
    gCodeSearch.reset();
    setAppDb(nullptr);
    DbTest::TearDown();
}

std::unique_ptr<frmResultEntry> HistoryTest::open(const QString &status)
{
    return entrytest::openWindow(status);
}

// Stores the text twice, as RTF and plain. A draft gets status Y with a null verifier and date; a
// verified result gets V, E1 and the pinned time.
void HistoryTest::storedResult(const QString &text, bool verified)
{
    db().execute(
        u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum, IdNum,"
        u" ItemCode, ResultDate, ExamDate, DoctorID, RadCode, Interpretation,"
        u" InterpretationText, Examination, TranscribedByID, EditedBy, VerifyByID,"
        u" VerifyDate, EditCount, Status, SaveStamp, SavedAt) VALUES ('XR100', 'XR',"
        u" 'H100', 'A100', 'XR-CHEST', ?, ?, 'D1', 'R1', ?, ?, 'CHEST PA', 'E1', 'E1',"
        u" ?, ?, 0, ?, 1, ?)"_s,
        {testsupport::kPinnedNow,
         testsupport::kPinnedNow,
         entrytest::SaveDefaults::rtfOf(text),
         text,
         verified ? QVariant(u"E1"_s) : QVariant(QMetaType(QMetaType::QString)),
         verified ? QVariant(testsupport::kPinnedNow) : QVariant(QMetaType(QMetaType::QDateTime)),
         verified ? u"V"_s : u"Y"_s,
         testsupport::kPinnedNow});
    // The request takes its result's status; without a filter, this sets all rows of the table.
    db().execute(u"UPDATE radiology.tbXRRequest SET Status = ?"_s, {verified ? u"V"_s : u"Y"_s});
}

void HistoryTest::resultOf(const QString &table,
                           const QString &section,
                           const QString &requestNum,
                           const QString &hospNum,
                           const QString &exam,
                           const QString &storedText,
                           const QDateTime &resultDate)
{
    // A table name cannot be a bound parameter, so it is joined into the statement. The bound
    // values follow the column order, with the text before the examination, unlike the parameters.
    db().execute(u"INSERT INTO radiology."_s + table
                     + u" (RequestNum, RevenueID, HospNum, IdNum, ItemCode, ResultDate,"
                       u" RadCode, Interpretation, Examination, Status) VALUES (?, ?, ?, 'A1',"
                       u" 'EX', ?, 'R1', ?, ?, 'V')"_s,
                 {requestNum, section, hospNum, resultDate, storedText, exam});
}

void HistoryTest::version(int number,
                          const QDateTime &verified,
                          const QString &storedText,
                          const QString &reason,
                          const QString &category)
{
    // A null reason is stored as SQL NULL, while an empty but non-null one stays a string.
    db().execute(u"INSERT INTO radiology.tbXrResultHistory (RequestNum, RevenueID, Version,"
                 u" VerifyDate, Interpretation, RadCode, Reason, ReasonCategory, VerifybyID)"
                 u" VALUES ('XR100', 'XR', ?, ?, ?, 'R1', ?, ?, 'E1')"_s,
                 {number,
                  verified,
                  storedText,
                  reason.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(reason),
                  category});
}

void HistoryTest::templ(const QString &section,
                        const QString &code,
                        const QString &description,
                        const QString &storedText,
                        const QString &normal,
                        const QString &radCode,
                        const QString &gender,
                        const QString &exam)
{
    db().execute(u"INSERT INTO radiology.tbRadInterpretations (RevenueID, code, Description,"
                 u" Interpretation, Normal, RadCode, Gender, ExamCode) VALUES (?, ?, ?, ?, ?, ?,"
                 u" ?, ?)"_s,
                 {section, code, description, storedText, normal, radCode, gender, exam});
}

// These are updates, so E1 and the sections must already exist; sections not listed keep their
// department.
void HistoryTest::sectionsOfTheUser(const QStringList &revenueIDs)
{
    db().execute(u"UPDATE password.tbPasswordMain SET OriginalDepartment = 'IMG'"
                 u" WHERE EmployeeID = 'E1'"_s);
    for (const auto &id : revenueIDs) {
        db().execute(
            u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG' WHERE RevenueID = ?"_s,
            {id});
    }
}

void HistoryTest::twelveMoreSections()
{
    for (int i = 1; i <= 12; ++i) {
        testsupport::SectionRow s;
        // Padding keeps the codes in numeric order when sorted as text: i = 3 gives S03, Gtype 13
        // and "Section 3".
        s.revenueId = u"S"_s + QString::number(i).rightJustified(2, u'0');
        s.gtype = 10 + i;
        s.form = u"OTHER"_s;
        s.sectionName = u"Section "_s + QString::number(i);
        s.deptNum = u"IMG"_s;
        s.requestTable = u"tbXRRequest"_s;
        s.resultTable = u"tbResultMaster"_s;
        s.historyTable = u"tbRadioResultHistory"_s;
        testsupport::Fixture(db()).section(s);
    }
}

// The inner braces end the bold after the first word. The space after \b is a delimiter and is not
// shown, so rest brings its own: "Lungs" and " are clear." read "Lungs are clear." Both go in
// unescaped, so a brace or backslash would act as RTF.
QString boldRtf(const QString &boldWord, const QString &rest)
{
    return u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b "_s + boldWord + u"}"_s
           + rest + u"\\par}"_s;
}

} // namespace historytest
