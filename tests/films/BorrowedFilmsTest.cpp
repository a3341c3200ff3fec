// Film-folder borrowing played as a clerk: lending a request or a marked
// folder and its return as stored on both engines, the refusals (a request
// not found, a request lent meanwhile, a failing load), the status rule, the
// status list's searches and a folder followed from lending to return.
#include "films/BorrowedFilms.h"

#include "FilmsFixture.h"
#include "films/frmBorrow.h"
#include "films/frmBorrowedFilmStatus.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Views.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStatusBar>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// The exact texts matter: a PromptScript expects one of them for each successful save, and they
// tell a lending from a return.
const QString kBorrowed = u"SAVING BORROWED FILM COMPLETED."_s;
const QString kReturned = u"SAVING RETURNED FILM COMPLETED."_s;

// The helpers turn rows, grids and lists into short strings, so that a test compares a whole state
// at once and a failure prints all of it.
class BorrowedFilmsTest : public filmstest::FilmsTest
{
protected:
    void SetUp() override
    {
        FilmsTest::SetUp();
        // Windows take their date and time from the database clock; with it pinned, a new
        // borrowing shows 03/02/2026 and 09:30 AM. Tests move the clock on to make a borrowing
        // due.
        db().pinClock(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
        // These four requests make up the folder that the borrowing window lists in its grid.
        for (const auto &r : {u"X-1"_s, u"X-2"_s, u"X-3"_s, u"X-4"_s}) {
            addRequest(r);
        }
    }

    std::unique_ptr<frmBorrow> openBorrow(const QString &requestNum)
    {
        auto w = std::make_unique<frmBorrow>();
        // The request number has to be set before load, which looks the request up and decides
        // between lending and returning.
        w->RequestNum = requestNum;
        w->load();
        return w;
    }

    // The section's borrowing rows as
    // "request|by|location|folder flag|folder list|returned by|code|open".
    QStringList stored()
    {
        QStringList out;
        // Ordering by request and then by BorrowID keeps the result the same on both engines, even
        // if a request has been lent more than once.
        for (const db::Row &r : db().select(
                 u"SELECT RequestNum, BorrowedBy, Location, ByFolder, FolderList, ReturnedBy,"
                 u" ReturnedByCode, ReturnedDate FROM radiology.tbRadioBorrowedFilms"
                 u" ORDER BY RequestNum, BorrowID"_s)) {
            // The folder list contains bars of its own, so a folder row has more parts than
            // columns: in "X-1|DR. CRUZ|OPD|1|X-1|X-3|X-4|||open" the list is X-1|X-3|X-4,
            // followed by two empty return fields. Null columns read as empty text.
            out << QStringList{r[0].toText(),
                               r[1].toText(),
                               r[2].toText(),
                               r[3].toText(),
                               r[4].toText(),
                               r[5].toText(),
                               r[6].toText(),
                               r[7].isNull() ? u"open"_s : u"closed"_s}
                       .join(u'|');
        }
        return out;
    }

    QStringList audit()
    {
        QStringList out;
        // LogID gives the order in which the entries were written, which the tests compare.
        for (const db::Row &r : db().select(u"SELECT Action FROM build_file.tbLogUserUpdate"
                                            u" ORDER BY LogID"_s)) {
            out << r[0].toText();
        }
        return out;
    }

    void lend(frmBorrow &w, const QString &name, const QString &location)
    {
        w.txtBorrowedBy->setText(name);
        w.txtLocation->setText(location);
        // The script must exist before the click, since the save shows its message during the
        // call. It lives only for this one save.
        PromptScript prompts;
        prompts.expect(kBorrowed);
        w.cmdSave_Click();
    }

    static QStringList marks(frmBorrow &w)
    {
        QStringList out;
        // Row 0 holds the headings, so requests start at row 1. Column 0 carries the mark, 1 the
        // request and 6 the flag; a marked row reads "X-1:Y*" and a clear one "X-1:".
        for (int r = 1; r < w.grdExams->Rows(); ++r) {
            out << w.grdExams->TextMatrix(r, 1) + u':' + w.grdExams->TextMatrix(r, 6)
                       + (w.grdExams->TextMatrix(r, 0).isEmpty() ? u""_s : u"*"_s);
        }
        return out;
    }

    std::unique_ptr<frmBorrowedFilmStatus> openStatus()
    {
        auto w = std::make_unique<frmBorrowedFilmStatus>();
        w->load();
        return w;
    }

    static QStringList listed(frmBorrowedFilmStatus &w)
    {
        QStringList out;
        // List items count from 1, unlike the rows of a query. Each entry is request, borrower and
        // status, such as "X-3|DR. CRUZ|Due".
        for (int i = 1; i <= w.lvwBorrowed->ItemCount(); ++i) {
            out << w.lvwBorrowed->ItemText(i) + u'|' + w.lvwBorrowed->SubItem(i, 5) + u'|'
                       + w.itemStatus(i);
        }
        return out;
    }
};

// Lending: the folder box clear, then ticked with rows 1, 3 and 4 marked; the
// return of the folder closes every request lent with it; apostrophes are
// kept as back-ticks.
TEST_P(BorrowedFilmsTest, LendAndReturnAsStored)
{
    {
        auto w = openBorrow(u"X-2"_s);
        // X-2 has no borrowing yet, so the window opens for lending and the return frame is off.
        EXPECT_FALSE(w->returnMode());
        EXPECT_FALSE(w->fraReturn->isEnabled());
        EXPECT_TRUE(w->cmdSave->isEnabled());
        EXPECT_EQ(w->txtBorrowedDate->text(), u"03/02/2026"_s);
        EXPECT_EQ(w->txtBorrowedTime->text(), u"09:30 AM"_s);
        // The request the window was opened for is not marked by itself; with the box clear, the
        // save lends that request alone.
        EXPECT_EQ(marks(*w), (QStringList{u"X-1:"_s, u"X-2:"_s, u"X-3:"_s, u"X-4:"_s}));
        lend(*w, u"O'Brien"_s, u"Ward 3"_s);
        // A successful save closes the window. A refused one leaves it open, as
        // RequestLentMeanwhileIsNotLentAgain checks.
        EXPECT_FALSE(w->isLoaded());
    }
    EXPECT_EQ(stored(), QStringList{u"X-2|O`Brien|Ward 3|0||||open"_s});
    {
        auto w = openBorrow(u"X-1"_s);
        // Ticking the box marks every row, including X-2, which is already out on its own. The
        // click below takes X-2 out again, so its first borrowing stays as it was.
        w->chkAll->setValue(forms::vbChecked);
        EXPECT_EQ(marks(*w), (QStringList{u"X-1:Y*"_s, u"X-2:Y*"_s, u"X-3:Y*"_s, u"X-4:Y*"_s}));
        w->grdExams->setRow(2); // a marked row clicked loses its mark alone
        w->grdExams_Click();
        EXPECT_EQ(marks(*w), (QStringList{u"X-1:Y*"_s, u"X-2:"_s, u"X-3:Y*"_s, u"X-4:Y*"_s}));
        lend(*w, u"DR. CRUZ"_s, u"OPD"_s);
    }
    // The folder is stored as one row for each marked request, and all three carry the same list.
    // That shared list is what ties them together for the return.
    EXPECT_EQ(stored(),
              (QStringList{u"X-1|DR. CRUZ|OPD|1|X-1|X-3|X-4|||open"_s,
                           u"X-2|O`Brien|Ward 3|0||||open"_s,
                           u"X-3|DR. CRUZ|OPD|1|X-1|X-3|X-4|||open"_s,
                           u"X-4|DR. CRUZ|OPD|1|X-1|X-3|X-4|||open"_s}));
    {
        // X-3 was lent from the window of X-1, yet opening X-3 finds the borrowing and comes up in
        // return mode with the borrower filled in.
        auto w = openBorrow(u"X-3"_s);
        EXPECT_TRUE(w->returnMode());
        EXPECT_FALSE(w->fraBorrow->isEnabled());
        EXPECT_EQ(w->txtBorrowedBy->text(), u"DR. CRUZ"_s);
        EXPECT_EQ(w->chkAll->Value(), forms::vbChecked);
        // The folder shows the requests that are out.
        EXPECT_EQ(marks(*w), (QStringList{u"X-1:Y*"_s, u"X-2:Y*"_s, u"X-3:Y*"_s, u"X-4:Y*"_s}));
        w->txtReturnedBy->setText(u"O'Hara"_s);
        // The blanks around the code are there to be trimmed: "D7" is what gets stored.
        w->txtReturnedByCode->setText(u" D7 "_s);
        // Clearing the marks must not narrow the return. X-1, X-3 and X-4 are still closed
        // together below, while X-2, lent separately, stays open.
        w->chkAll->setValue(forms::vbUnchecked);
        EXPECT_EQ(marks(*w), (QStringList{u"X-1:"_s, u"X-2:"_s, u"X-3:"_s, u"X-4:"_s}));
        PromptScript prompts;
        prompts.expect(kReturned);
        w->cmdSave_Click();
    }
    EXPECT_EQ(stored(),
              (QStringList{u"X-1|DR. CRUZ|OPD|1|X-1|X-3|X-4|O`Hara|D7|closed"_s,
                           u"X-2|O`Brien|Ward 3|0||||open"_s,
                           u"X-3|DR. CRUZ|OPD|1|X-1|X-3|X-4|O`Hara|D7|closed"_s,
                           u"X-4|DR. CRUZ|OPD|1|X-1|X-3|X-4|O`Hara|D7|closed"_s}));
    // One entry is written for each save, not for each request: the folder of three gives a single
    // lending entry and a single return entry.
    EXPECT_EQ(audit(),
              (QStringList{u"SAVE BORROWED FILM; IDNUM:A200"_s,
                           u"SAVE BORROWED FILM; IDNUM:A200"_s,
                           u"SAVE RETURNED FILM; IDNUM:A200"_s}));
}

TEST_P(BorrowedFilmsTest, SaveArguments)
{
    // The fields are given in declaration order, and the leading false is the returning flag.
    // Quotes and outer blanks are put in on purpose to show what borrowArguments cleans.
    films::BorrowSave lendFolder{false,
                                 u"XR"_s,
                                 u"X-4"_s,
                                 u"O'Brien"_s,
                                 u"Ward 'B'"_s,
                                 u"E1"_s,
                                 u" D1 "_s,
                                 u"1"_s,
                                 u"X-1|X-3|X-4"_s};
    // A lending passes nine values: the flag becomes "0", quotes in the name and location become
    // back-ticks, and the code loses its blanks.
    EXPECT_EQ(films::borrowArguments(lendFolder),
              (QVariantList{u"XR"_s,
                            u"0"_s,
                            u"X-4"_s,
                            u"O`Brien"_s,
                            u"Ward `B`"_s,
                            u"E1"_s,
                            u"D1"_s,
                            u"1"_s,
                            u"X-1|X-3|X-4"_s}));
    films::BorrowSave giveBack = lendFolder;
    giveBack.returning = true;
    // A return passes only seven values: the location is emptied and the folder flag and list are
    // left off the end, even though the structure still holds them.
    EXPECT_EQ(films::borrowArguments(giveBack),
              (QVariantList{u"XR"_s, u"1"_s, u"X-4"_s, u"O`Brien"_s, QString(), u"E1"_s, u"D1"_s}));
}

// A second workstation lent the request while this window was open: the save
// is refused by the name of who lent it, nothing more is written and the
// window keeps what was typed.
TEST_P(BorrowedFilmsTest, RequestLentMeanwhileIsNotLentAgain)
{
    // The window has to be open before the procedure call below, so that it still believes the
    // request is free.
    auto w = openBorrow(u"X-1"_s);
    // Calling the procedure directly plays the second workstation without a window. The values
    // stand in the order borrowArguments builds for a lending.
    db().call(u"RADIOLOGY..spRadio_SaveBorrowedFilm1"_s,
              {u"XR"_s,
               u"0"_s,
               u"X-1"_s,
               u"DR. OTHER"_s,
               u"ER"_s,
               u"E2"_s,
               QString(),
               u"0"_s,
               QString()});
    w->txtBorrowedBy->setText(u"DR. CRUZ"_s);
    {
        PromptScript prompts;
        // The refusal names E2, the encoder passed to the call above, and gives the borrower as
        // the part that changed.
        prompts.expect(u"Nothing was saved: E2 changed the borrowing of the films of request X-1"
                       u" (the borrower) since this window was opened. What you entered is still"
                       u" in the window; open the record again to see the change."_s);
        w->cmdSave->click();
    }
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(w->txtBorrowedBy->text(), u"DR. CRUZ"_s);
    EXPECT_EQ(stored(), QStringList{u"X-1|DR. OTHER|ER|0||||open"_s});
    // The direct call writes no entry of its own, so an empty log shows that the refused save
    // wrote none either.
    EXPECT_TRUE(audit().isEmpty());
}

// A request that cannot be found offers no Save: nothing can be lent against
// an empty request number.
TEST_P(BorrowedFilmsTest, RequestNotFoundOffersNoSave)
{
    // The search window opens during load when the request is missing, so the handler must be in
    // place first. It closes the search without choosing a request.
    ModalScript modals;
    modals.on(u"frmSearchRequest"_s, [](forms::Form &pick) { pick.unload(); });
    auto w = openBorrow(u"X-99"_s);
    EXPECT_TRUE(w->txtRequestNum->text().isEmpty());
    EXPECT_FALSE(w->cmdSave->isEnabled());
}

// A failing load shows the database's message and leaves the window open
// without Save.
TEST_P(BorrowedFilmsTest, FailingLoadShowsItsErrorAndOffersNoSave)
{
    db().execute(u"DROP TABLE radiology.tbRadioBorrowedFilms"_s);
    PromptScript prompts;
    // Load itself runs into the missing table, so the prompt has to be scripted before the window
    // opens.
    prompts.expectContaining(QString()); // the engine's own text
    auto w = openBorrow(u"X-1"_s);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_FALSE(w->cmdSave->isEnabled());
}

TEST_P(BorrowedFilmsTest, ClosingWritesTheExitTwice)
{
    auto w = openBorrow(u"X-1"_s);
    w->cmdClose->click();
    // The trail is compared as a whole, so one opening entry and both exit entries are required,
    // in this order.
    EXPECT_EQ(trail(), u"Open Borrowed Films; Exit Borrowed Films; Exit Borrowed Films; "_s);
}

TEST(BorrowStatusRule, KeyOfDue)
{
    // The limit lies just above 2: "2" is still UnReturned and "2.5" is already Due. "R" means
    // returned whatever the time, and text that is no number counts as UnReturned.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"R", u"Returned"},
        {u"0", u"UnReturned"},
        {u"1", u"UnReturned"},
        {u"2", u"UnReturned"},
        {u"2.5", u"Due"},
        {u"3", u"Due"},
        {u"x", u"UnReturned"},
        {u"", u"UnReturned"},
    };
    for (const auto &[due, key] : cases) {
        SCOPED_TRACE(QString::fromUtf16(due).toStdString());
        EXPECT_EQ(films::borrowStatusKey(QString::fromUtf16(due)), QString::fromUtf16(key));
    }
}

// The four search modes on borrowings of two patients and two borrowers.
TEST_P(BorrowedFilmsTest, StatusListSearches)
{
    // Gives X-4 a patient of its own, so that a search by patient name can tell it from the other
    // requests.
    db().execute(u"UPDATE radiology.tbXRRequest SET LastName = 'SY', FirstName = 'LIA',"
                 u" MiddleName = '' WHERE RequestNum = 'X-4'"_s);
    // Leaves out the folder flag and list, which the procedure accepts; these are borrowings of
    // single requests.
    const auto save = [&](const QString &request, const QString &by) {
        db().call(u"RADIOLOGY..spRadio_SaveBorrowedFilm1"_s,
                  {u"XR"_s, u"0"_s, request, by, u"OPD"_s, u"E1"_s, QString()});
    };
    save(u"X-1"_s, u"DR. REYES"_s);
    save(u"X-4"_s, u"DR. LIM"_s);
    save(u"X-2"_s, u"DR. Limbo_"_s);
    auto w = openStatus();
    EXPECT_TRUE(w->frmList->isEnabled());
    EXPECT_EQ(w->lvwBorrowed->ItemCount(), 3);
    struct Case
    {
        const char *name;
        QString field;
        QString text;
        QStringList requests;
    };
    // The borrower search finds text anywhere in the name and ignores case, so " lim " brings up
    // both X-4 and X-2, while "limbo_" leaves X-2 alone. With no field chosen the typed text is
    // ignored and all three are listed.
    const Case cases[] = {
        {"borrower, any case, trimmed", u"Borrower"_s, u" lim "_s, {u"X-2"_s, u"X-4"_s}},
        {"borrower with a wildcard", u"Borrower"_s, u"limbo_"_s, {u"X-2"_s}},
        {"patient name", u"PatientName"_s, u"sy, l"_s, {u"X-4"_s}},
        {"request", u"RequestNum"_s, u" X-1 "_s, {u"X-1"_s}},
        {"no field chosen", QString(), u"anything"_s, {u"X-1"_s, u"X-2"_s, u"X-4"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->cmbSearch->setText(c.field);
        w->txtSearch->setText(c.text);
        int key = forms::vbKeyReturn;
        // Return in the search box runs the search. The same window serves every case, so each
        // search must replace the results of the one before.
        w->txtSearch_KeyPress(key);
        QStringList requests;
        for (int i = 1; i <= w->lvwBorrowed->ItemCount(); ++i) {
            requests << w->lvwBorrowed->ItemText(i);
        }
        // The order of the list is not under test, so the requests are sorted before they are
        // compared.
        requests.sort();
        EXPECT_EQ(requests, c.requests);
    }
}

TEST_P(BorrowedFilmsTest, SectionWithoutBorrowingsDisablesTheList)
{
    // The four requests exist but none has been lent. The list must still get its eleven columns
    // although it has no items and is disabled.
    auto w = openStatus();
    EXPECT_EQ(w->lvwBorrowed->ItemCount(), 0);
    EXPECT_FALSE(w->frmList->isEnabled());
    EXPECT_EQ(w->lvwBorrowed->ColumnCount(), 11);
}

// A clerk lends a folder, finds it out, three days later due, then returned;
// the detail panel shows the borrowing and its folder.
TEST_P(BorrowedFilmsTest, ClerkFollowsAFolderFromLendingToReturn)
{
    // The temporary window lives until the end of this statement, so the reference passed to lend
    // stays valid throughout the save.
    lend(*openBorrow(u"X-3"_s), u"DR. CRUZ"_s, u"OPD"_s);
    EXPECT_EQ(listed(*openStatus()), QStringList{u"X-3|DR. CRUZ|UnReturned"_s});

    // From 2 March 9:30 to 5 March 8:00 is 2 days and 22.5 hours, above the limit of 2 that
    // KeyOfDue checks. A new status window is opened so that it reads the moved clock.
    db().pinClock(QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
    auto status = openStatus();
    EXPECT_EQ(listed(*status), QStringList{u"X-3|DR. CRUZ|Due"_s});
    // The double click works on the selected item, so the selection has to come first.
    status->lvwBorrowed->setSelectedIndex(1);
    status->lvwBorrowed_DblClick();
    // isVisibleTo asks whether the panel would show if the window were shown, so the check works
    // without displaying the window.
    EXPECT_TRUE(status->fmeBorrowedFilm->isVisibleTo(status.get()));
    EXPECT_EQ(status->txtRequestNum->text(), u"X-3"_s);
    EXPECT_EQ(status->txtPatientName->text(), u"DELA CRUZ, JUAN SANTOS"_s);
    EXPECT_EQ(status->txtProcedure->text(), u"CHEST PA"_s);
    QStringList folder;
    for (int r = 1; r < status->grdFolder->Rows(); ++r) {
        folder << status->grdFolder->TextMatrix(r, 1) + u':' + status->grdFolder->TextMatrix(r, 6)
                      + (status->grdFolder->TextMatrix(r, 0).isEmpty() ? u""_s : u"*"_s);
    }
    // X-3 was lent without the folder box, so it alone is marked, although the panel lists every
    // request of the folder.
    EXPECT_EQ(folder, (QStringList{u"X-1:"_s, u"X-2:"_s, u"X-3:Y*"_s, u"X-4:"_s}));

    auto back = openBorrow(u"X-3"_s);
    // Stops here if the window did not open for a return, because the save below would then be a
    // lending.
    ASSERT_TRUE(back->returnMode());
    back->txtReturnedBy->setText(u"NURSE ANA"_s);
    {
        PromptScript prompts;
        prompts.expect(kReturned);
        back->cmdSave_Click();
    }
    // A returned borrowing stays in the list. The clock still stands on 5 March, so this also
    // shows that the return outweighs being due.
    EXPECT_EQ(listed(*openStatus()), QStringList{u"X-3|DR. CRUZ|Returned"_s});
}

} // namespace

// Needed for the TEST_P cases only; BorrowStatusRule is a plain TEST and runs once, without a
// database.
RIS_INSTANTIATE_DB_TEST(BorrowedFilmsTest);
