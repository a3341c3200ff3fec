// The cash-side patient look-up and its pick list: one patient by kind and
// field, the list, a failing procedure, and the window's presets, search kinds,
// the cash-basis check by section and closing without a pick.
#include "data/AppDb.h"
#include "data/CurrentSection.h"
#include "data/RadioSetup.h"
#include "lookups/LookupTestSupport.h"
#include "lookups/clsAssessInfo.h"
#include "lookups/frmPatientList.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/store/Settings.h"
#include "session/Features.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/forms/TemporarySettings.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

const QString kNotCash = u"Patient is not Under Cash Basis. Use Post Charges Option."_s;

class PatientListTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        const QDateTime admitted(QDate(2026, 12, 1), QTime(8, 0));
        db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName)"
                     u" VALUES ('D1', 'REYES', 'ANA')"_s);
        db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName,"
                     u" MiddleName, Sex, Age, ZipCode, Barangay, CivilStatus)"
                     u" VALUES ('H1', 'DELA CRUZ', 'JUANA', NULL, 'F', '46', '1100', 'San Roque',"
                     u" '2'), ('H2', 'O`BRIEN', 'PAT', 'L', 'M', '30', NULL, NULL, '1')"_s);
        db().execute(u"INSERT INTO patient_data.tbPatient (IDNum, HospNum, AdmDate, DischargeDate,"
                     u" AttendingDR1) VALUES ('1001', 'H1', ?, NULL, 'D1'),"
                     u" ('1000', 'H1', ?, ?, 'D1')"_s,
                     {admitted, admitted.addYears(-1), admitted.addYears(-1).addDays(3)});
        db().execute(u"INSERT INTO patient_data.tbPatient2 (IDNum, OkeyXray, OkeyCT)"
                     u" VALUES ('1001', 1, 0)"_s);
        db().execute(
            u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AdmDate, BillingDate,"
            u" OPDStatus) VALUES ('2002B', 'H2', ?, NULL, 'A'), ('2001B', 'H2', ?, ?, 'A')"_s,
            {admitted, admitted.addMonths(-2), admitted.addMonths(-2)});
        db().execute(u"INSERT INTO patient_data.tbCashPatient (HospNum, LastName, FirstName)"
                     u" VALUES ('T1', 'RAMOS', 'CARLO')"_s);
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
};

TEST_P(PatientListTest, OnePatientByKindAndField)
{
    struct Case
    {
        const char *name;
        qint16 kind, field;
        QString text;
        bool found;
        QString idNum;
    };
    const Case cases[] = {
        {"current admission by number", 3, 2, u"1001"_s, true, u"1001"_s},
        {"a discharged admission is not current", 3, 2, u"1000"_s, false, {}},
        {"all admissions", 6, 2, u"1000"_s, true, u"1000"_s},
        {"current registration", 4, 2, u"2002B"_s, true, u"2002B"_s},
        {"a billed registration is not current", 4, 2, u"2001B"_s, false, {}},
        {"all registrations", 5, 2, u"2001B"_s, true, u"2001B"_s},
        {"a walk-in by its hospital number", 1, 2, u"T1"_s, true, u"CASH"_s},
        {"last name, one current admission", 3, 3, u"dela"_s, true, u"1001"_s},
        {"last name, two admissions", 6, 3, u"DELA"_s, false, {}},
        {"an apostrophe is sent as a back-tick", 4, 3, u"O'BRIEN"_s, true, u"2002B"_s},
        {"registered patient by hospital number", 7, 1, u"H1"_s, true, u"1001"_s},
        {"text with SQL", 6, 2, u"1' OR '1'='1"_s, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clsAssessInfo info;
        EXPECT_EQ(info.PatientInformationFound(c.kind, c.field, c.text), c.found);
        EXPECT_EQ(info.Idnumber(), c.idNum);
    }
}

TEST_P(PatientListTest, FoundPatientFillsThePropertiesAndAMissKeepsThem)
{
    clsAssessInfo &info = gAssessInfo();
    ASSERT_TRUE(info.PatientInformationFound(3, 2, u"1001"_s));
    EXPECT_EQ((QStringList{info.Idnumber(),
                           info.HospNumber(),
                           info.LastName(),
                           info.FirstName(),
                           info.MiddleName(),
                           info.Sex(),
                           info.Age(),
                           info.ZipCode(),
                           info.Barangay(),
                           info.CivilStatus(),
                           info.ReqDocID(),
                           info.ReqDocName()}),
              (QStringList{u"1001"_s,
                           u"H1"_s,
                           u"DELA CRUZ"_s,
                           u"JUANA"_s,
                           QString(),
                           u"F"_s,
                           u"46"_s,
                           u"1100"_s,
                           u"San Roque"_s,
                           u"2"_s,
                           u"D1"_s,
                           u"REYES, ANA"_s}));
    EXPECT_FALSE(info.PatientInformationFound(6, 3, u"DELA"_s));
    EXPECT_EQ(info.Idnumber(), u"1001"_s);

    const db::Rows list = info.PatientList(6, 3, u"DELA"_s);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0][u"IdNum"_s].toText(), u"1000"_s);
    EXPECT_EQ(list[1][u"IdNum"_s].toText(), u"1001"_s);
    EXPECT_TRUE(info.PatientList(6, 3, u"NOBODY"_s).isEmpty());
}

TEST_P(PatientListTest, AFailingProcedureIsShownAndFindsNothing)
{
    testsupport::TestProcedure failing(
        u"RADIOLOGY..Radio_CashAssessmentInfo_WithLastNameSearching"_s,
        {db::textParam(u"@a"_s), db::textParam(u"@b"_s), db::textParam(u"@c"_s)},
        [](db::Connection &, const db::Args &) -> db::Rows {
            throw db::Error(-1, u"test"_s, u"connection lost"_s);
        });
    PromptScript prompts;
    prompts.expect(u"PatientInformationFound connection lost"_s)
        .expect(u"connection lost Patient Listing."_s);
    clsAssessInfo info;
    EXPECT_FALSE(info.PatientInformationFound(3, 2, u"1001"_s));
    EXPECT_TRUE(info.PatientList(3, 2, u"1001"_s).isEmpty());
}

class PatientListWindowTest : public PatientListTest
{
protected:
    void SetUp() override
    {
        PatientListTest::SetUp();
        gShowCurrentRegistration = true;
        gWalkIn = true;
        gSectionForm = u"XRAY"_s;
    }

    // Opens the window as a caller does.
    std::unique_ptr<frmPatientList> open(int listOption, int searchField, const QString &text)
    {
        auto w = std::make_unique<frmPatientList>();
        w->setListOption(listOption);
        w->setSearchField(searchField);
        w->setSearchString(text);
        w->setComboBoxEnable(true);
        w->load();
        return w;
    }
    static int rowOf(const frmPatientList &w, const QString &idNum)
    {
        for (int r = 1; r < w.flexMSHList->Rows(); ++r) {
            if (w.flexMSHList->TextMatrix(r, 0) == idNum) {
                return r;
            }
        }
        return -1;
    }

    forms::test::TemporarySettings m_settings;
};

TEST_P(PatientListWindowTest, OpeningPresetsTypeOptionAndWalkIn)
{
    auto w = open(1, 2, u"RAMOS"_s);
    EXPECT_EQ(w->cmbPatientCode->Text(), u"OPD/Regular Patients"_s);
    EXPECT_TRUE(w->cmdAddWalkIn->isEnabled());
    EXPECT_TRUE(w->optAdm->Value());
    EXPECT_EQ(w->txtSearch->Text(), u"RAMOS"_s);
    EXPECT_EQ(w->Label6->text(), u"OutPatient List - (Currently Registered/Admitted) "_s);
    EXPECT_EQ(w->flexMSHList->Rows(), 1); // nothing searched yet

    auto confined = open(3, 9, QString());
    EXPECT_EQ(confined->cmbPatientCode->Text(), u"Confined Patients"_s);
    EXPECT_FALSE(confined->cmdAddWalkIn->isEnabled());
    EXPECT_TRUE(confined->optLastName->Value());

    // The box writes the user's setting at once and only changes the heading.
    confined->chkCurrentt->setValue(forms::vbUnchecked);
    EXPECT_EQ(store::GetSetting(u"TORVIKRADIOLOGY"_s, u"CURRENTREGSETTINGS"_s, u"ISENABLED"_s),
              u"0"_s);
    EXPECT_EQ(confined->Label6->text(), u"InPatient List "_s);
    EXPECT_EQ(confined->flexMSHList->Rows(), 1);
    auto again = open(3, 3, QString());
    EXPECT_EQ(again->chkCurrentt->Value(), forms::vbUnchecked);
}

TEST_P(PatientListWindowTest, SelectChecksTheCashBasisOfTheSection)
{
    struct Case
    {
        const char *name;
        QString sectionForm;
        int listOption;
        QString search, idNum;
        bool refused;
        QString hospNum, returnedId, kind;
    };
    const Case cases[] = {
        {"X-ray charges the admission", u"XRAY"_s, 3, u"DELA"_s, u"1001"_s, true, {}, {}, {}},
        {"CT has it on cash basis",
         u"CTSCAN"_s,
         3,
         u"DELA"_s,
         u"1001"_s,
         false,
         u"H1"_s,
         u"1001"_s,
         u"3"_s},
        {"another section checks no flag",
         u"OTHER"_s,
         3,
         u"DELA"_s,
         u"1001"_s,
         false,
         u"H1"_s,
         u"1001"_s,
         u"3"_s},
        {"an out-patient registration is never refused",
         u"XRAY"_s,
         4,
         u"O`BRIEN"_s,
         u"2002B"_s,
         false,
         u"H2"_s,
         u"2002B"_s,
         u"4"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSectionForm = c.sectionForm;
        PromptScript prompts;
        if (c.refused) {
            prompts.expect(kNotCash);
        }
        auto w = open(c.listOption, 3, c.search);
        w->cmdSearch->click();
        const int row = rowOf(*w, c.idNum);
        ASSERT_GT(row, 0);
        w->flexMSHList->setRow(row);
        w->cmdOK->click();
        EXPECT_EQ(w->isLoaded(), c.refused);
        if (c.refused) {
            EXPECT_EQ(prompts.shown().first().title, u"Message Alert"_s);
            w->cmdCancel->click();
        }
        EXPECT_EQ(w->HospNumber(), c.hospNum);
        EXPECT_EQ(w->Idnumber(), c.returnedId);
        EXPECT_EQ(w->SearchOption1(), c.kind);
        EXPECT_EQ(w->SearchNow(), !c.refused);
        EXPECT_EQ(w->isCancel(), c.refused);
    }
}

TEST_P(PatientListWindowTest, AllAdmissionsAndClosingWithoutAPick)
{
    auto w = open(3, 3, u"DELA"_s);
    w->chkCurrentt->setValue(forms::vbUnchecked);
    gSectionForm = u"CTSCAN"_s;
    w->cmdSearch->click();
    EXPECT_EQ(w->ListOption(), 6);
    ASSERT_EQ(w->flexMSHList->Rows(), 3);
    w->flexMSHList->setRow(rowOf(*w, u"1000"_s));
    w->flexMSHList_DblClick();
    EXPECT_EQ(w->SearchOption1(), u"6"_s);
    EXPECT_EQ(w->Idnumber(), u"1000"_s);

    // The next showing closed without a pick leaves nothing of this one.
    auto next = open(3, 3, u"DELA"_s);
    next->cmdCancel->click();
    EXPECT_TRUE(next->isCancel());
    EXPECT_FALSE(next->SearchNow());
    EXPECT_EQ(next->HospNumber(), QString());
    EXPECT_EQ(next->Idnumber(), QString());
    EXPECT_EQ(next->SearchOption1(), QString());
}

TEST_P(PatientListWindowTest, AWalkInRowReturnsItsHospitalNumberTwice)
{
    auto w = open(1, 3, u"RAM"_s);
    // Walk-ins are listed by the cash assessment's own look-up; the window's
    // list shows the row as the procedure gives it.
    w->flexMSHList->setRows(2);
    w->flexMSHList->setCols(2);
    w->flexMSHList->setTextMatrix(1, 0, u"CASH"_s);
    w->flexMSHList->setTextMatrix(1, 1, u"T1"_s);
    w->flexMSHList->setRow(1);
    w->cmdOK->click();
    EXPECT_EQ(w->HospNumber(), u"T1"_s);
    EXPECT_EQ(w->Idnumber(), u"T1"_s);
    EXPECT_EQ(w->SearchOption1(), u"4"_s);
}

RIS_INSTANTIATE_DB_TEST(PatientListTest);
RIS_INSTANTIATE_DB_TEST(PatientListWindowTest);

} // namespace
