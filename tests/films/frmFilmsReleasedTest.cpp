// The films-released window and the radiographer picker: the release record as
// loaded with its defaults, the call Save writes and its row read back, the
// override, a release the window did not show, and the picker opened from both
// of its callers.
#include "films/frmFilmsReleased.h"

#include "FilmsFixture.h"
#include "films/FilmWindows.h"
#include "films/frmFilmInventory.h"
#include "films/frmSearchRadTech.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/WindowLauncher.h"
#include "support/db/EngineDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Emits the box's KeyPress signal directly, so the connected handler runs inside this call. When
// that handler opens the picker, the ModalScript handler must already be registered, because the
// whole picker session ends before pressEnter returns.
void pressEnter(forms::TextBox &box)
{
    int key = forms::vbKeyReturn;
    emit box.KeyPress(key);
}

// Flattens the picker's list to "code|name" strings such as "T1|Lopez, Carla M". It starts at row
// 1 because row 0 holds the headings, so a list without matches gives an empty result.
QStringList gridRows(const frmSearchRadTech &w)
{
    QStringList out;
    for (int r = 1; r < w.grdSelect->Rows(); ++r) {
        out << w.grdSelect->TextMatrix(r, 1) + u'|' + w.grdSelect->TextMatrix(r, 2);
    }
    return out;
}

class FilmsReleasedTest : public filmstest::FilmsTest
{
protected:
    void SetUp() override
    {
        FilmsTest::SetUp();
        // SetUp runs before each test, but window registration lasts for the whole process, so it
        // is done only when the picker is not yet registered.
        if (!forms::isWindowRegistered(u"frmSearchRadTech"_s)) {
            films::registerWindows();
        }
        // E1 is the employee the tests expect as the default releaser, shown as "Reyes, Ana" when
        // no release names another.
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
                     u" VALUES ('E1', 'Reyes', 'Ana')"_s);
        // Two technologists share a last name so that one search returns two rows. Dan's NULL
        // middle name makes his display name end in a blank, "Lopez, Dan ", which the picker test
        // expects exactly.
        db().execute(u"INSERT INTO radiology.tbRadTechnologists (RadTechID, LastName, FirstName,"
                     u" MiddleName) VALUES ('T1', 'Lopez', 'Carla', 'M'),"
                     u" ('T2', 'Lopez', 'Dan', NULL), ('T3', 'Yap', 'Grace', 'L')"_s);
    }
    std::unique_ptr<frmFilmsReleased> open(const QString &requestNum)
    {
        auto w = std::make_unique<frmFilmsReleased>();
        // The request number must be set before load(), which fills the window from it.
        w->RequestNum = requestNum;
        w->load();
        return w;
    }
    // Writes a release row straight to the table, bypassing the window. The receiver goes in
    // exactly as passed, so a caller wanting an apostrophe shown must pass the stored form with a
    // backtick. The fixed moment 2026-02-03 16:20:30 and the ticks 0, 1, 1 are what
    // WhatTheWindowOpensWith checks for.
    void storeRelease(const QString &requestNum, const QString &receiver, const QString &by)
    {
        // The values follow the column order, so the releaser comes before the receiver, the
        // reverse of this method's parameters.
        db().execute(u"INSERT INTO radiology.tbRadioRequestFilms (GType, RequestNum,"
                     u" FilmsReleased, FilmsUserCode, FilmsReceivedBy, FilmOnly, ResultOnly,"
                     u" FilmResult) VALUES (1, ?, ?, ?, ?, '0', '1', '1')"_s,
                     {requestNum, QDateTime(QDate(2026, 2, 3), QTime(16, 20, 30)), by, receiver});
    }
    // The stored release: date, releaser, receiver, film only, result only,
    // film and result.
    QStringList storedRelease(const QString &requestNum)
    {
        const auto row = db().first(
            u"SELECT FilmsReleased, FilmsUserCode, FilmsReceivedBy, FilmOnly, ResultOnly,"
            u" FilmResult FROM radiology.tbRadioRequestFilms WHERE GType = 1 AND RequestNum = ?"_s,
            {requestNum});
        // An empty list means that no release row exists, which lets a test tell "nothing written"
        // from a row with blank fields.
        if (!row) {
            return {};
        }
        QStringList out{(*row)[0].toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)};
        for (int i = 1; i < 6; ++i) {
            out << (*row)[i].toText();
        }
        return out;
    }
};

TEST_P(FilmsReleasedTest, WhatTheWindowOpensWith)
{
    struct Case
    {
        const char *name;
        QString request;
        QString receiver; // stored release with this receiver; none when null
        QString releaser;
        QString section;
        QStringList shown; // hospital, last name, code, name, receiver, slip
        // False only for the release that is shown with a receiver and a releaser; the date and
        // time can then no longer be changed.
        bool pickersEnabled;
    };
    const Case cases[] = {
        {"no row",
         u"XR-404"_s,
         {},
         {},
         u"XRAY"_s,
         {u"99999"_s, u"LAST NAME"_s, u"E1"_s, u"Reyes, Ana"_s, QString(), u"99999"_s},
         true},
        {"a row without release",
         u"XR-1"_s,
         {},
         {},
         u"XRAY"_s,
         {u"H100"_s, u"DELA CRUZ"_s, u"E1"_s, u"Reyes, Ana"_s, QString(), u"C-300"_s},
         true},
        {"a row without releaser",
         u"XR-2"_s,
         QString(u""_s),
         QString(u""_s),
         u"XRAY"_s,
         {u"H100"_s, u"DELA CRUZ"_s, u"E1"_s, u"Reyes, Ana"_s, QString(), u"C-300"_s},
         true},
        {"a row with a receiver",
         u"XR-3"_s,
         u"Rosa`s son"_s,
         u"T3"_s,
         u"XRAY"_s,
         {u"H100"_s, u"DELA CRUZ"_s, u"T3"_s, u"Yap, Grace L"_s, u"Rosa's son"_s, u"C-300"_s},
         false},
        {"a row of another section is not shown",
         u"XR-4"_s,
         u"Rosa"_s,
         u"T3"_s,
         u"ULTRA"_s,
         {u"99999"_s, u"LAST NAME"_s, QString(), u"Rad. Tech"_s, QString(), u"99999"_s},
         true},
    };
    // The cases share one database, so each uses its own request number and leaves its rows behind
    // without disturbing the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSectionForm = c.section;
        // XR-404 is never added, so the window has to keep its placeholders, "99999" and "LAST
        // NAME".
        if (c.request != u"XR-404"_s) {
            addRequest(c.request);
        }
        // isNull rather than isEmpty: a release stored with an empty receiver is a case of its own
        // and still needs its row.
        if (!c.receiver.isNull()) {
            storeRelease(c.request, c.receiver, c.releaser);
        }
        auto w = open(c.request);
        EXPECT_EQ((QStringList{w->lblHospital->text(),
                               w->lblLastName->text(),
                               w->txtRadCode->text(),
                               w->lblRadTech->text(),
                               w->txtReceivedBy->text(),
                               w->lblChargeSlip->text()}),
                  c.shown);
        EXPECT_EQ(w->dtFilmsDate->isEnabled(), c.pickersEnabled);
        EXPECT_EQ(w->dtFilmsTime->isEnabled(), c.pickersEnabled);
        // The pickers show the stored moment whenever a release row is read, even one with an
        // empty receiver. Without a row, or from another section, they show the pinned clock.
        const QDateTime expected = c.receiver.isNull() || c.section != u"XRAY"_s
                                       ? testsupport::kPinnedNow
                                       : QDateTime(QDate(2026, 2, 3), QTime(16, 20, 30));
        EXPECT_EQ(w->dtFilmsDate->Value().date(), expected.date());
        // Compared as text down to the second, so milliseconds cannot make the times differ.
        EXPECT_EQ(w->dtFilmsTime->Value().time().toString(u"hh:mm:ss"_s),
                  expected.time().toString(u"hh:mm:ss"_s));
        if (!c.receiver.isNull() && c.section == u"XRAY"_s) {
            EXPECT_FALSE(w->chkFilmOnly->Value());
            EXPECT_TRUE(w->chkResultOnly->Value());
            EXPECT_TRUE(w->chkFilmResult->Value());
        }
        w->cmdClose->click();
    }
    // The last case leaves this global at ULTRA; it is put back so that the section does not leak
    // out of the test.
    gSectionForm = u"XRAY"_s;
}

TEST_P(FilmsReleasedTest, SaveWritesTheReleaseAndReadsItBack)
{
    addRequest(u"XR-5"_s);
    auto w = open(u"XR-5"_s);
    // Save stores the receiver's apostrophe as a backtick and loading turns it back, while the
    // apostrophe in the code below is stored unchanged. Both must reach the database without
    // breaking the statement.
    w->txtReceivedBy->setText(u"Juan's wife"_s);
    w->txtRadCode->setText(u"T'1"_s);
    w->chkFilmOnly->setValue(forms::vbChecked);
    // The stored moment joins the day of one picker with the time of the other: 2026-03-04 and
    // 17:45:10. The midnight here and the day 2000-01-01 below must both be dropped.
    w->dtFilmsDate->setValue(QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    w->dtFilmsTime->setValue(QDateTime(QDate(2000, 1, 1), QTime(17, 45, 10)));
    w->cmdSave->click();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(storedRelease(u"XR-5"_s),
              (QStringList{u"2026-03-04 17:45:10"_s,
                           u"T'1"_s,
                           u"Juan`s wife"_s,
                           u"1"_s,
                           u"0"_s,
                           u"0"_s}));
    EXPECT_EQ(trail(),
              u"Open Film Released Form; Click Save and Exit Film Released Form; "
              u"Exit Film Released Form; "_s);

    // Saved again with nothing ticked: three zeros, the receiver kept.
    w->load();
    EXPECT_EQ(w->txtReceivedBy->text(), u"Juan's wife"_s);
    // The release now has a receiver, so reopening it locks the date.
    EXPECT_FALSE(w->dtFilmsDate->isEnabled());
    w->chkFilmOnly->setValue(forms::vbUnchecked);
    w->cmdSave->click();
    EXPECT_EQ(storedRelease(u"XR-5"_s).mid(3), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
}

TEST_P(FilmsReleasedTest, RefusedOverrideAndAHiddenReleaseWriteNothing)
{
    addRequest(u"XR-6"_s);
    requireAdministrator();
    {
        // The block ends both scripts before the second half, which sets up its own prompt.
        ModalScript modals;
        // Cancelling the login refuses the override. Save must then show "Access denied!", write
        // no row and leave the window open with the typed receiver.
        modals.on<components::LoginDialog>(
            [](components::LoginDialog &d) { d.cmdCancel->click(); });
        PromptScript prompts;
        prompts.expect(u"Access denied!"_s);
        auto w = open(u"XR-6"_s);
        w->txtReceivedBy->setText(u"Pedro"_s);
        w->cmdSave->click();
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(w->txtReceivedBy->text(), u"Pedro"_s);
        EXPECT_EQ(storedRelease(u"XR-6"_s), QStringList{});
        w->cmdClose->click();
    }
    gLoginID = false;
    storeRelease(u"XR-6"_s, u"Rosa"_s, u"T3"_s);
    // In this section the window opens without showing the X-ray release. Save must still find the
    // stored row and refuse, or it would overwrite a release the user never saw.
    gSectionForm = u"ULTRA"_s;
    PromptScript prompts;
    prompts.expect(u"The films of this request were already released. The release can be"
                   u" changed only from the request's own section."_s);
    auto w = open(u"XR-6"_s);
    w->cmdSave->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(storedRelease(u"XR-6"_s).at(2), u"Rosa"_s);
    w->cmdClose->click();
}

TEST_P(FilmsReleasedTest, PickerFromTheReleasedWindow)
{
    addRequest(u"XR-7"_s);
    auto w = open(u"XR-7"_s);
    // The blanks around the text are trimmed before it reaches the picker's search box, and the
    // lower case still matches "Lopez".
    w->txtRadCode->setText(u"  lopez "_s);
    ModalScript modals;
    modals.on<frmSearchRadTech>([](frmSearchRadTech &p) {
        EXPECT_EQ(p.txtSearch->text(), u"lopez"_s);
        // The released window passes its own name here, whereas the inventory window leaves the
        // indicator empty, as the next test checks.
        EXPECT_EQ(p.Indicator(), u"frmFilmsReleased"_s);
        EXPECT_EQ(gridRows(p), (QStringList{u"T1|Lopez, Carla M"_s, u"T2|Lopez, Dan "_s}));
        EXPECT_EQ(p.lblTotal->text(), u"Total Records Listed :  2"_s);
        // A search that finds nothing keeps the earlier rows and total.
        p.txtSearch->setText(u"nobody"_s);
        pressEnter(*p.txtSearch);
        EXPECT_EQ(gridRows(p).size(), 2);
        EXPECT_EQ(p.lblTotal->text(), u"Total Records Listed :  2"_s);
        // Row 2 is Dan, since row 0 holds the headings. Select then writes both his code and his
        // name back to the calling window.
        p.grdSelect->setRow(2);
        p.cmdSelect->click();
    });
    pressEnter(*w->txtRadCode);
    EXPECT_EQ(w->txtRadCode->text(), u"T2"_s);
    EXPECT_EQ(w->lblRadTech->text(), u"Lopez, Dan "_s);
    // Close leaves the box and label as they were.
    modals.on<frmSearchRadTech>([](frmSearchRadTech &p) { p.cmdClose->click(); });
    pressEnter(*w->txtRadCode);
    EXPECT_EQ(w->txtRadCode->text(), u"T2"_s);
    EXPECT_EQ(w->lblRadTech->text(), u"Lopez, Dan "_s);
    w->cmdSave->click();
    // Index 1 is the releaser: the picked T2 is stored instead of the default E1.
    EXPECT_EQ(storedRelease(u"XR-7"_s).at(1), u"T2"_s);
}

TEST_P(FilmsReleasedTest, PickerFromTheInventoryAndWithAnEmptyList)
{
    addRequest(u"XR-8"_s);
    frmFilmInventory inventory;
    inventory.RequestNum = u"XR-8"_s;
    inventory.load();
    ModalScript modals;
    modals.on<frmSearchRadTech>([](frmSearchRadTech &p) {
        EXPECT_EQ(p.txtSearch->text(), QString());
        EXPECT_EQ(p.Indicator(), QString());
        // An empty search lists all three technologists.
        EXPECT_EQ(gridRows(p).size(), 3);
        // Enter in the list selects the highlighted row.
        p.grdSelect->setRow(3);
        int key = forms::vbKeyReturn;
        // Enter in the grid does the work of Select and also closes the picker, so this handler
        // needs no button click.
        emit p.grdSelect->KeyPress(key);
    });
    pressEnter(*inventory.txtRadCode);
    EXPECT_EQ(inventory.txtRadCode->text(), u"T3"_s);
    EXPECT_EQ(inventory.lblRadTech->text(), u"Yap, Grace L"_s);
    // The inventory window keeps the code in a field of its own as well, which must follow the box
    // and the label.
    EXPECT_EQ(inventory.RadTech, u"T3"_s);

    // Nobody matches: the list stays empty, Select writes nothing and fails not.
    inventory.txtRadCode->setText(u"zzz"_s);
    modals.on<frmSearchRadTech>([](frmSearchRadTech &p) {
        // A picker that opens on a search without matches has no earlier rows to keep, so its
        // total is 0, unlike the failed second search in the test above.
        EXPECT_EQ(p.lblTotal->text(), u"Total Records Listed :  0"_s);
        p.cmdSelect->click();
        // Select without a row leaves the picker open, so the handler has to close it itself.
        EXPECT_TRUE(p.isLoaded());
        p.cmdClose->click();
    });
    pressEnter(*inventory.txtRadCode);
    EXPECT_EQ(inventory.txtRadCode->text(), u"zzz"_s);
    // The label still names the earlier pick although the box now holds "zzz", because closing the
    // picker writes neither.
    EXPECT_EQ(inventory.lblRadTech->text(), u"Yap, Grace L"_s);
    inventory.cmdClose->click();
}

} // namespace

// TEST_P only defines the test bodies; they run once the suite is instantiated here.
RIS_INSTANTIATE_DB_TEST(FilmsReleasedTest);
