// The borrowed and returned films reports: the option windows' values and
// missing-template message, and each template's rows for every sort letter on
// twelve borrowings of the X-ray section, read back from the printed PDF.
#include "films/BorrowReportForm.h"

#include "ReportTestSupport.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/forms/Controls.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;
using ModFunc::ReportPath;

namespace {

// One borrowing of the fixture; returned ones carry the return's fields.
struct Lent
{
    // Each number occurs once in kLent and none is part of another, because printedRequests finds
    // a row by searching the report's text for it.
    const char16_t *request;
    const char16_t *patient;
    const char16_t *exam;
    const char16_t *borrower;
    int day; // day of March 2026 lent
    const char16_t *location;
    const char16_t *encoder;
    // Besides marking the film as out, null makes SetUp store a null ReturnedDate, so the
    // returnDay of 0 in those rows never reaches QDate.
    const char16_t *returnedBy; // null: still out
    int returnDay;
    const char16_t *returnEncoder;
};

// Each column orders the rows differently, so a wrong order shows.
const Lent kLent[] = {
    {u"R01", u"MORALES, ANA", u"CHEST PA", u"DR. UY", 3, u"WARD 2", u"E05", nullptr, 0, nullptr},
    {u"R02", u"BAUTISTA, LEO", u"SKULL AP", u"DR. ONG", 1, u"ER", u"E02", nullptr, 0, nullptr},
    {u"R03", u"ZAMORA, IVY", u"ANKLE", u"DR. LIM", 5, u"OPD", u"E07", nullptr, 0, nullptr},
    {u"R04", u"GARCIA, BEN", u"PELVIS", u"DR. CO", 2, u"ICU", u"E01", nullptr, 0, nullptr},
    {u"R05", u"ABAD, RAY", u"KNEE", u"DR. TAN", 6, u"WARD 1", u"E04", nullptr, 0, nullptr},
    {u"R06", u"PEREZ, JOY", u"HAND", u"DR. SY", 4, u"CLINIC", u"E03", nullptr, 0, nullptr},
    {u"R07", u"LOPEZ, KIM", u"FOOT", u"DR. GO", 7, u"ROOM 9", u"E06", u"NURSE BEA", 12, u"E09"},
    {u"R08", u"CRUZ, DAN", u"WRIST", u"DR. ANG", 9, u"ER", u"E08", u"CLERK ZOE", 10, u"E03"},
    {u"R09", u"YAP, EVE", u"SPINE", u"DR. DY", 8, u"ICU", u"E02", u"AIDE MAX", 14, u"E01"},
    {u"R10", u"NAVARRO, GIL", u"ELBOW", u"DR. RAMOS", 11, u"OPD", u"E05", u"DR. UY", 13, u"E07"},
    {u"R11", u"DIAZ, FAY", u"ABDOMEN", u"DR. BO", 10, u"WARD 3", u"E09", u"GUARD IAN", 11, u"E02"},
    {u"R12", u"SANTOS, HAL", u"SHOULDER", u"DR. VERA", 12, u"CLINIC", u"E04", u"MOTHER", 15, u"E05"},
};

// SetUp stores all twelve borrowings for every test. Each report must then pick its own six, so a
// row of the wrong kind shows up in the compared order as well as in the printed total.
class BorrowReportsTest : public reportdata::ReportFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the hospital and section are stored before the section's
        // name is read below.
        ReportFixture::SetUp();
        useProgramReports();
        testsupport::Fixture(db()).hospital(u"TEST"_s).standardSection(u"XRAY"_s);
        gRevenueID = u"XR"_s;
        gGtype = u"1"_s;
        gSectionForm = u"XRAY"_s;
        // Takes the first of name, description and code that is not null, so the heading check in
        // the borrowed films test holds whichever of them the fixture fills in.
        m_section = db().scalar(u"SELECT COALESCE(SectionName, Description, RevenueID)"
                                u" FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'XR'"_s)
                        .toText();
        for (const Lent &l : kLent) {
            // The ten placeholders are bound in column order, with the section and the folder flag
            // written as literals. A film still out gets null in all three return columns; R07,
            // for instance, is lent on 7 March at 9:00 and returned on 12 March at 16:00.
            db().execute(
                u"INSERT INTO radiology.tbRadioBorrowedFilms (RevenueID, RequestNum, PatientName,"
                u" Exam, BorrowedBy, BorrowedDate, Location, BorrowEncoder, ByFolder, ReturnedBy,"
                u" ReturnedDate, ReturnEncoder) VALUES ('XR', ?, ?, ?, ?, ?, ?, ?, '0', ?, ?, ?)"_s,
                {QString::fromUtf16(l.request),
                 QString::fromUtf16(l.patient),
                 QString::fromUtf16(l.exam),
                 QString::fromUtf16(l.borrower),
                 QDateTime(QDate(2026, 3, l.day), QTime(9, 0)),
                 QString::fromUtf16(l.location),
                 QString::fromUtf16(l.encoder),
                 l.returnedBy ? QVariant(QString::fromUtf16(l.returnedBy)) : QVariant(),
                 l.returnedBy ? QVariant(QDateTime(QDate(2026, 3, l.returnDay), QTime(16, 0)))
                              : QVariant(),
                 l.returnEncoder ? QVariant(QString::fromUtf16(l.returnEncoder)) : QVariant()});
        }
    }

    // The request numbers in the order the printed report shows them.
    QStringList printedRequests(const QString &templateName, const QVariantList &values)
    {
        // Drops the PDF of the previous call, so that a print that fails cannot be read back as
        // the earlier letter's report.
        QFile::remove(printedPdf());
        ModFunc::LoadAndPrintReport(ReportPath(templateName), u"RADIOLOGY"_s, values);
        EXPECT_TRUE(gReportLoaded);
        // Collapses line breaks and runs of blanks to single blanks, so that phrases such as the
        // totals can be found even where the PDF text splits them.
        m_text = printedText().simplified();
        QList<std::pair<qsizetype, QString>> found;
        for (const Lent &l : kLent) {
            const QString request = QString::fromUtf16(l.request);
            // The position of the first occurrence stands for the row's place in the report. A
            // request that was not printed gives -1 and is left out, so the comparison fails on a
            // shorter list.
            const qsizetype at = m_text.indexOf(request);
            if (at >= 0) {
                found.append({at, request});
            }
        }
        // Pairs compare by position first: R05 found at 40 and R02 at 90 come out as R05, R02,
        // whatever their order in kLent.
        std::sort(found.begin(), found.end());
        QStringList out;
        for (const auto &f : std::as_const(found)) {
            out << f.second;
        }
        return out;
    }

    // Holds the text of the latest printedRequests call only, so checks on it must follow the call
    // they belong to.
    QString m_text;
    QString m_section;
};

// One sort letter with the request numbers from the first printed row to the last. The letter also
// labels a failure through SCOPED_TRACE.
struct SortCase
{
    const char *letter;
    QStringList order;
};

// Orders worked out by hand from kLent (result dates are all missing, so "C"
// falls back to the patient's name).
TEST_P(BorrowReportsTest, BorrowedFilmsInEachOrder)
{
    // Only R01 to R06 are still out. For "B" their exams run ANKLE, CHEST PA, HAND, KNEE, PELVIS,
    // SKULL AP, which gives R03, R01, R06, R05, R04, R02. A change to any kLent row means working
    // these lists out again.
    const SortCase cases[] = {
        {"A", {u"R05"_s, u"R02"_s, u"R04"_s, u"R01"_s, u"R06"_s, u"R03"_s}},
        {"B", {u"R03"_s, u"R01"_s, u"R06"_s, u"R05"_s, u"R04"_s, u"R02"_s}},
        {"C", {u"R05"_s, u"R02"_s, u"R04"_s, u"R01"_s, u"R06"_s, u"R03"_s}},
        {"D", {u"R04"_s, u"R03"_s, u"R02"_s, u"R06"_s, u"R05"_s, u"R01"_s}},
        {"E", {u"R02"_s, u"R04"_s, u"R01"_s, u"R06"_s, u"R03"_s, u"R05"_s}},
        {"F", {u"R06"_s, u"R02"_s, u"R04"_s, u"R03"_s, u"R05"_s, u"R01"_s}},
        {"G", {u"R04"_s, u"R02"_s, u"R06"_s, u"R05"_s, u"R01"_s, u"R03"_s}},
    };
    frmBorrowReport window;
    for (const SortCase &c : cases) {
        SCOPED_TRACE(c.letter);
        const QString letter = QString::fromLatin1(c.letter);
        // The order is compared first because this call also fills m_text for the two checks below
        // it.
        EXPECT_EQ(printedRequests(u"BorrowedFilms.rpt"_s, window.reportValues(letter)), c.order);
        EXPECT_TRUE(m_text.contains(u"Films borrowed: 6"_s)) << m_text.toStdString();
        EXPECT_TRUE(m_text.contains(m_section)) << m_text.toStdString();
    }
    // After the loop m_text still holds the report for the last case, "G", so this line depends on
    // "G" staying last.
    EXPECT_TRUE(m_text.contains(u"arranged by Encoder"_s));
    EXPECT_TRUE(m_prompts.shown().isEmpty());
}

TEST_P(BorrowReportsTest, ReturnedFilmsInEachOrder)
{
    // R07 to R12 are the returned ones. "E" follows the day lent (7 to 12 March: R07, R09, R08,
    // R11, R10, R12) and "I" the day returned (10 to 15 March: R08, R11, R07, R10, R09, R12), so
    // mixing up the two dates fails.
    const SortCase cases[] = {
        {"A", {u"R08"_s, u"R11"_s, u"R07"_s, u"R10"_s, u"R12"_s, u"R09"_s}},
        {"B", {u"R11"_s, u"R10"_s, u"R07"_s, u"R12"_s, u"R09"_s, u"R08"_s}},
        {"C", {u"R08"_s, u"R11"_s, u"R07"_s, u"R10"_s, u"R12"_s, u"R09"_s}},
        {"D", {u"R08"_s, u"R11"_s, u"R09"_s, u"R07"_s, u"R10"_s, u"R12"_s}},
        {"E", {u"R07"_s, u"R09"_s, u"R08"_s, u"R11"_s, u"R10"_s, u"R12"_s}},
        {"F", {u"R12"_s, u"R08"_s, u"R09"_s, u"R10"_s, u"R07"_s, u"R11"_s}},
        {"G", {u"R09"_s, u"R12"_s, u"R10"_s, u"R07"_s, u"R08"_s, u"R11"_s}},
        {"H", {u"R09"_s, u"R08"_s, u"R10"_s, u"R11"_s, u"R12"_s, u"R07"_s}},
        {"I", {u"R08"_s, u"R11"_s, u"R07"_s, u"R10"_s, u"R09"_s, u"R12"_s}},
        {"J", {u"R09"_s, u"R11"_s, u"R08"_s, u"R12"_s, u"R10"_s, u"R07"_s}},
    };
    frmReturnReport window;
    for (const SortCase &c : cases) {
        SCOPED_TRACE(c.letter);
        const QString letter = QString::fromLatin1(c.letter);
        EXPECT_EQ(printedRequests(u"ReturnedFilms.rpt"_s, window.reportValues(letter)), c.order);
        EXPECT_TRUE(m_text.contains(u"Films returned: 6"_s)) << m_text.toStdString();
    }
    // Reads the text left by the last case, "J", which sorts by the encoder of the return; "G"
    // sorts by the encoder of the lending.
    EXPECT_TRUE(m_text.contains(u"arranged by Encoder (Return)"_s));
}

// The windows pass the section and the chosen letter (the borrowed films
// report twice), open on "Patient Name", and show the report in the viewer.
TEST_P(BorrowReportsTest, OptionWindowsRunTheirTemplates)
{
    frmBorrowReport borrow;
    borrow.load();
    EXPECT_EQ(borrow.optSort.Count(), 7);
    EXPECT_EQ(borrow.selectedSortCode(), u"A"_s);
    // Option indexes start at 0 and follow the letters, so index 5 is the sixth letter, "F"; in
    // the other window index 8 is "I".
    borrow.optSort(5).setValue(true);
    EXPECT_EQ(borrow.reportValues(borrow.selectedSortCode()),
              (QVariantList{u"XR"_s, u"F"_s, u"F"_s}));
    frmReturnReport giveBack;
    giveBack.load();
    EXPECT_EQ(giveBack.optSort.Count(), 10);
    giveBack.optSort(8).setValue(true);
    EXPECT_EQ(giveBack.reportValues(giveBack.selectedSortCode()),
              (QVariantList{u"XR"_s, u"I"_s}));
    // The handler is registered before the click that opens the viewer. It checks the caption and
    // closes the viewer from inside.
    m_modals.on<frmReport>([](frmReport &w) {
        EXPECT_EQ(w.caption(), u"Returned Films Report"_s);
        w.cmdClose_Click();
    });
    giveBack.cmdView_Click();
    EXPECT_EQ(m_modals.shown().size(), 1);
}

// Without the template in the Reports folder the message names the path tried;
// a customised copy alone does not count.
class BorrowReportsMissingTest : public reportdata::ReportFixture
{
};

TEST_P(BorrowReportsMissingTest, MissingTemplateNamesThePathTried)
{
    // This fixture stores no borrowings and does not call useProgramReports, so the one template
    // present is the customised copy written next.
    gRevenueID = u"XR"_s;
    writeTemplate(u"customised/BorrowedFilms.rpt"_s, u"title \"Borrowed Films\"\n"_s);
    // The expected path comes from ReportPath, the function the print helper above also uses, so
    // the test does not depend on where the Reports folder lies.
    m_prompts.expect(u"The file "_s + ReportPath(u"BorrowedFilms.rpt"_s)
                     + u" does not exists. Please inform Technical Support."_s);
    frmBorrowReport window;
    window.load();
    window.cmdView_Click();
    // After the message the option window stays open and no viewer has been shown.
    EXPECT_TRUE(window.isLoaded());
    EXPECT_TRUE(m_modals.shown().isEmpty());
}

} // namespace

// A TEST_P suite runs only once it is instantiated, so a further suite in this file needs its own
// line here.
RIS_INSTANTIATE_DB_TEST(BorrowReportsTest);
RIS_INSTANTIATE_DB_TEST(BorrowReportsMissingTest);
