// A day of department work over the demo hospital, drawn at random from a
// seed and played through the windows' own handlers: out-patient saves,
// assessments paid at the cashier and served, in-patient saves in every room
// class, ward hand-overs and requests sent for payment, late charges, manual
// bills of doctors' fees, back-log receipts, films used and wasted, film
// inventories and the last films of a size at two desks, exam builds
// changed in the exam window, request cancellations and credit memos (a
// service patient's slips carry a discount on each line, across the X-ray and
// CT sections when they are handled together), credit memos on exams that
// carry doctors' fees, late charges of admissions on paid receipts, a hurried
// clerk's keys typed over any kind of cell of the four charge windows and
// ended by any gesture before Save, and two desks at one
// ward request, booking or paid receipt. After
// every step the books must balance. The walk repeats from its seed; a failure
// names the seed, the step and what the step did.
//
// By hand: RIS_DAY_OF_WORK_SEED pins the seed, RIS_DAY_OF_WORK_STEPS sets the
// number of steps, RIS_DAY_OF_WORK_TRACE prints what each step did.
#include "DayOfWork.h"
#include "TillLines.h"

#include "CashWindowsFixture.h"
#include "CellGestures.h"
#include "ChargeWindows.h"
#include "PickingDrugList.h"
#include "SecondDesk.h"
#include "ServiceDiscount.h"
#include "accounts/frmBackLog.h"
#include "accounts/frmCreditMemo.h"
#include "accounts/frmPFStat.h"
#include "buildfiles/frmExamBuild.h"
#include "data/frmSearch.h"
#include "films/FilmCellEditor.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "database/procedures/SectionAccount.h"
#include "platform/base/Currency.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Views.h"
#include "platform/store/Settings.h"
#include "requests/cash/frmAssess.h"
#include "requests/cash/frmAssessStatus.h"
#include "requests/cash/frmCashPatient.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "pricing/frmPDAF.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "requests/status/CancellationValues.h"
#include "requests/status/frmCancellation.h"
#include "requests/ward/NursingRequestData.h"
#include "requests/ward/frmNursingRequest.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"
#include "support/PdfPrinter.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>

#include <map>
#include <optional>
#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;
using dayofwork::Desk;

namespace {

enum class Op {
    OutPatientSave,
    Assessment,
    Payment,
    ServePaid,
    InPatientSave,
    WardHandOver,
    SendForPayment,
    LateCharge,
    ManualFeeBill,
    BackLog,
    FilmsUsed,
    Revoke,
    FilmsWasted,
    FilmInventory,
    LastFilms,
    Cancellation,
    CreditMemo,
    BuildChange,
    HurriedClerk,
    SecondDesk,
    UnifiedSectionsSave,
    CreditExamWithFee,
    AdmissionLateChargeOnReceipt,
    ExamsWithTheirFees,
    PaidSupply,
    ReceiptInPart,
    BackLogAtTwoDesks,
};

const char *opName(Op op)
{
    switch (op) {
    case Op::OutPatientSave: return "out-patient save";
    case Op::Assessment: return "assessment";
    case Op::Payment: return "payment at the cashier";
    case Op::ServePaid: return "paid assessment served";
    case Op::InPatientSave: return "in-patient save";
    case Op::WardHandOver: return "ward hand-over";
    case Op::SendForPayment: return "send for payment";
    case Op::LateCharge: return "late charge";
    case Op::ManualFeeBill: return "manual fee bill";
    case Op::BackLog: return "back-log receipt";
    case Op::FilmsUsed: return "films used";
    case Op::Revoke: return "assessment revoked";
    case Op::FilmsWasted: return "films wasted";
    case Op::FilmInventory: return "film inventory";
    case Op::LastFilms: return "the last films at two desks";
    case Op::Cancellation: return "request cancellation";
    case Op::CreditMemo: return "credit memo";
    case Op::BuildChange: return "exam build changed";
    case Op::HurriedClerk: return "hurried clerk's save";
    case Op::SecondDesk:
        return "two desks at one request";
    case Op::UnifiedSectionsSave: return "out-patient save across unified sections";
    case Op::CreditExamWithFee: return "credit memo on an exam with a fee";
    case Op::AdmissionLateChargeOnReceipt: return "admission's late charge on a paid receipt";
    case Op::ExamsWithTheirFees: return "exams with their own fees, reversed one by one";
    case Op::PaidSupply: return "receipt with a film served";
    case Op::ReceiptInPart: return "receipt served in part";
    case Op::BackLogAtTwoDesks: return "back-log receipt served at two desks";
    }
    return "?";
}

// How often each operation comes up in a day.
const std::pair<Op, int> kWeights[] = {
    {Op::OutPatientSave, 5},
    {Op::Assessment, 5},
    {Op::Payment, 3},
    {Op::ServePaid, 3},
    {Op::InPatientSave, 3},
    {Op::WardHandOver, 3},
    {Op::SendForPayment, 2},
    {Op::LateCharge, 3},
    {Op::ManualFeeBill, 2},
    {Op::BackLog, 3},
    // Films are corrected at the site that keeps film stock (see filmCounts).
    {Op::FilmsUsed, 2},
    {Op::Revoke, 3},
    {Op::FilmsWasted, 2},
    {Op::FilmInventory, 2},
    {Op::LastFilms, 2},
    {Op::Cancellation, 3},
    {Op::CreditMemo, 2},
    {Op::BuildChange, 2},
    {Op::HurriedClerk, 3},
    {Op::SecondDesk, 3},
    {Op::UnifiedSectionsSave, 2},
    {Op::CreditExamWithFee, 3},
    {Op::AdmissionLateChargeOnReceipt, 2},
    {Op::ExamsWithTheirFees, 2},
    {Op::PaidSupply, 2},
    {Op::ReceiptInPart, 2},
    {Op::BackLogAtTwoDesks, 2},
};

// The demo's active out-patient visits (hospital number, surname, first name).
struct Visit
{
    const char16_t *idNum, *hospNum, *last, *first;
};
const Visit kVisits[] = {
    {u"26030001B", u"100002", u"Mendoza", u"Liza"},
    {u"26030002B", u"100004", u"Villanueva", u"Rosa"},
    {u"26030003B", u"100006", u"Torres", u"Elena"},
    {u"26030004B", u"100003", u"Aquino", u"Pedro"}, // the sponsor fund's patient
};

// The demo's admissions, one in each room class (A, B, C, D, E, E).
struct Admission
{
    const char16_t *idNum, *hospNum, *room, *last, *first;
};
const Admission kAdmissions[] = {
    {u"2603000005", u"100007", u"101", u"Santos", u"Ramon"},
    {u"2603000001", u"100001", u"201", u"Dela Cruz", u"Juan"},
    {u"2603000006", u"100008", u"301", u"Santos", u"Carmen"},
    {u"2603000004", u"100006", u"401", u"Torres", u"Elena"},
    {u"2603000002", u"100003", u"ICU-1", u"Aquino", u"Pedro"},
    {u"2603000003", u"100005", u"PICU-1", u"Navarro", u"Miguel"},
};

// The billed accounts that take late charges.
const char16_t *const kBilled[] = {u"2602000008", u"26020005B"};

const char16_t *const kXRayExams[] = {u"XR001", u"XR002", u"XR003"};
// The X-ray exams with a build of supplies, and a word of each one's name to
// find it by in the exam window.
const std::pair<const char16_t *, const char16_t *> kBuiltExams[] = {{u"XR001", u"CHEST"},
                                                                     {u"XR002", u"SKULL"}};
// The visit of a service patient whose X-ray lines carry a discount.
const char16_t *const kDiscountedVisit = u"26030002B";
const char16_t *const kFeeDoctors[] = {u"D2001", u"D2002"};
const char16_t *const kFilms[] = {u"FLM1417", u"FLM1014"};

// The boxes a day of charging meets, with the clerk's answers.
void answerTheDay(Desk &desk)
{
    desk.answer(u"was already charged with"_s)
        .answer(u"Requests have been saved."_s)
        .answer(u"Payment will be made first in the cashier"_s, forms::vbYes)
        // A ward's exam the room's class finds no exam for, as it is handed over.
        .answer(u"Item does not exists."_s)
        .closing(u"frmPDAF"_s);
}

class DayOfWorkTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        startAsPriceKeeper();
        // The demo's builds, as the administrator types them back after
        // emptying one.
        for (const auto &[code, word] : kBuiltExams) {
            m_demoBuilds[QString::fromUtf16(code)]
                = chargeentry::buildSupplies(db(), u"XR"_s, QString::fromUtf16(code));
        }
        giveDiscount(kDiscountedVisit);
        // Its CT exams, when its slips hold lines of both sections, a tenth off.
        db().execute(u"INSERT INTO radiology.tbRadioDiscountRates (DiscType, MSSClassification,"
                     u" RevenueID, DiscountPercent) VALUES ('QF', 'C1', 'CT', '10')"_s);
        for (const auto &[name, make] :
             {std::pair<QString, forms::WindowFactory>{
                  u"frmOutPatient"_s, [] { return std::make_unique<frmOutPatient>(); }},
              {u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); }},
              {u"frmAssess"_s, [] { return std::make_unique<frmAssess>(); }},
              {u"frmPDAF"_s, [] { return std::make_unique<frmPDAF>(); }}}) {
            forms::registerWindow(name, make);
        }
        // Aquino's visit draws on the sponsor funds the set-up turns on.
        m_fundsWere = std::exchange(gPDAF, u"True"_s);
    }
    void TearDown() override
    {
        m_desks = mainwindowtest::SecondDesk();
        if (!IsSkipped()) {
            gListDrugs.reset();
            gPDAF = m_fundsWere;
            for (const QString &name :
                 {u"frmOutPatient"_s, u"frmInPatient"_s, u"frmAssess"_s, u"frmPDAF"_s}) {
                forms::unregisterWindow(name);
            }
        }
        MainWindowTest::TearDown();
    }

    template <class T, std::size_t N> const T &pick(const T (&items)[N])
    {
        return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(m_random)];
    }
    int between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }
    // The weight of an operation in this run: RIS_DAY_OF_WORK_OPS, when set,
    // lists the numbers of the kinds to play ("0,2,3").
    static int weightOf(Op op, int weight)
    {
        const QString only = qEnvironmentVariable("RIS_DAY_OF_WORK_OPS");
        return only.isEmpty() || only.split(u',').contains(QString::number(int(op))) ? weight : 0;
    }
    Op draw()
    {
        if (m_dealt) {
            // From a shuffled deck holding each kind as often as its weight:
            // every kind comes up in each round of the deck.
            if (m_deck.isEmpty()) {
                for (const auto &[op, all] : kWeights) {
                    m_deck.insert(m_deck.size(), weightOf(op, all), op);
                }
                std::shuffle(m_deck.begin(), m_deck.end(), m_random);
            }
            return m_deck.takeLast();
        }
        int total = 0;
        for (const auto &w : kWeights) {
            total += weightOf(w.first, w.second);
        }
        int at = between(0, total - 1);
        for (const auto &[op, all] : kWeights) {
            const int weight = weightOf(op, all);
            if (at < weight) {
                return op;
            }
            at -= weight;
        }
        return Op::OutPatientSave;
    }

    // Lines of X-ray exams, sometimes a radiologist's fee and a film: the
    // description of each for the step's trace.
    struct Planned
    {
        QString department, code, quantity, price;
    };
    QList<Planned> planLines(bool fees, bool films, int fewestExams = 1)
    {
        QList<Planned> lines;
        const int exams = between(fewestExams, 2);
        QStringList used;
        for (int i = 0; i < exams; ++i) {
            const QString code = QString::fromUtf16(pick(kXRayExams));
            if (used.contains(code)) {
                continue;
            }
            used << code;
            lines << Planned{u"XR"_s, code, QString::number(between(1, 2)), {}};
        }
        if (fees && between(0, 2) == 0) {
            lines << Planned{u"RD"_s, QString::fromUtf16(pick(kFeeDoctors)), u"1"_s,
                             QString::number(between(2, 10) * 50)};
        }
        if (films && between(0, 2) == 0) {
            const QString film = QString::fromUtf16(pick(kFilms));
            gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(film);
            lines << Planned{u"XS"_s, u"FILM"_s, QString::number(between(1, 3)), {}};
        }
        return lines;
    }
    static QString describe(const QList<Planned> &lines)
    {
        QStringList out;
        for (const Planned &l : lines) {
            out << l.department + u' ' + l.code + u" x" + l.quantity
                       + (l.price.isEmpty() ? QString() : u" @" + l.price);
        }
        return out.join(u", "_s);
    }
    template <class W>
    void typeLines(W &w, const QList<Planned> &lines, int priceCol = col::Price,
                   const QList<int> &noDoctorCols = {})
    {
        for (int i = 0; i < lines.size(); ++i) {
            const Planned &l = lines[i];
            const int row = w.grdTable->Row() < 1 ? 1 : w.grdTable->Row();
            EXPECT_TRUE(dayofwork::typeLine(w, row, col::Quantity, priceCol, l.department, l.code,
                                            l.quantity, l.price, noDoctorCols))
                << "line " << (i + 1) << " (" << l.code.toStdString() << ") not taken";
        }
    }

    // What a save added against the total its window showed (ruling: a
    // window's shown total is exactly what its save charges).
    static void expectAsShown(const QString &shown, qint64 added, const std::string &what)
    {
        const auto total = ris::Currency::fromText(QString(shown).remove(u','));
        EXPECT_TRUE(total) << "the window's total reads \"" << shown.toStdString() << '"';
        EXPECT_EQ(ris::Currency::fromUnits(added).toText().toStdString(),
                  total.value_or(ris::Currency()).toText().toStdString())
            << what << " against the total shown, " << shown.toStdString();
    }
    // Every cash assessment line (of one patient, or of all), in ten-thousandths.
    qint64 assessedUnits(const QString &idNum = {})
    {
        const QString sum = u"SELECT COALESCE(SUM(CAST(ROUND(Amount * 10000) AS BIGINT)), 0)"
                            u" FROM billing.tbCashAssessment"_s;
        return (idNum.isEmpty() ? db().scalar(sum)
                                : db().scalar(sum + u" WHERE TRIM(IdNum) = ?"_s, {idNum}))
            .toInt();
    }
    // Saves through the window: the account is charged the total shown.
    template <class W> void saveAsShown(W &w, const QString &idNum, void (W::*save)())
    {
        const qint64 before = accountcheck::billedUnits(db(), idNum);
        const QString shown = w.txtTotal->text();
        (w.*save)();
        expectAsShown(shown, accountcheck::billedUnits(db(), idNum) - before,
                      "charged to " + idNum.toStdString());
    }

    // The hospital's out-patient discounts switched on, and the visit's patient
    // a service patient of social-service class C1 with a quarter off X-ray.
    void giveDiscount(const char16_t *idNum)
    {
        gOPDDiscountEnabled = true;
        QString hospNum;
        for (const Visit &v : kVisits) {
            if (QStringView(v.idNum) == QStringView(idNum)) {
                hospNum = QString::fromUtf16(v.hospNum);
            }
        }
        outpatienttest::giveServiceDiscount(db(), QString::fromUtf16(idNum), hospNum, u"XR"_s,
                                            u"25"_s);
    }
    // Every discount recorded with slips (of one visit), in ten-thousandths.
    qint64 discountUnits(const QString &idNum)
    {
        return db().scalar(u"SELECT COALESCE(SUM(CAST(ROUND(Amount * 10000) AS BIGINT)), 0)"
                           u" FROM radiology.tbRadioDiscounts WHERE TRIM(IdNum) = ?"_s,
                           {idNum})
            .toInt();
    }

    // --- the till ----------------------------------------------------------

    static qint64 unitsOf(const QString &text) { return dayofwork::unitsOf(text); }
    template <class W> QList<dayofwork::TillLine> tillLines(W &w, bool doctorColumns)
    {
        return dayofwork::linesShown(w, m_till, doctorColumns);
    }
    static QString lastSlips() { return dayofwork::lastSlips(); }
    QString savedSlip(const QString &before, const QString &receipt, const QString &idNum)
    {
        return dayofwork::savedSlip(db(), before, receipt, idNum);
    }
    template <class W>
    bool saveToTill(W &w, const QString &idNum, bool doctorColumns,
                    const std::function<void()> &save, const QString &receipt = {})
    {
        return dayofwork::saveToTill(db(), m_till, w, idNum, doctorColumns, save, receipt);
    }
    void cashierTakes(const QString &refNum, const QString &receipt)
    {
        dayofwork::cashierTakes(db(), m_till, refNum, receipt);
    }

    // --- the steps ---------------------------------------------------------

    // The out-patient window opened on a visit, the header filled, shown.
    std::unique_ptr<frmOutPatient> openOutPatient(const Visit &v)
    {
        auto made = forms::createWindow(u"frmOutPatient"_s);
        std::unique_ptr<frmOutPatient> w(static_cast<frmOutPatient *>(made.release()));
        forms::setInput(*w, u"NursingRequest"_s, false);
        forms::setInput(*w, u"IdNum"_s, QString::fromUtf16(v.idNum));
        w->load();
        w->txtOPDNo->setText(QString::fromUtf16(v.idNum));
        w->txtHospNo->setText(QString::fromUtf16(v.hospNum));
        w->txtSname->setText(QString::fromUtf16(v.last));
        w->txtFname->setText(QString::fromUtf16(v.first));
        w->txtDoctorID->setText(u"D2001"_s);
        w->txtDoctor->setText(u"Garcia, Jose"_s);
        w->txtReason->setText(u"Cough"_s);
        dayofwork::showActive(*w);
        return w;
    }

    QString outPatientSave()
    {
        const Visit &v = pick(kVisits);
        // The service patient's slips often hold several discounted lines.
        const bool discounted = QStringView(v.idNum) == QStringView(kDiscountedVisit);
        return outPatientSaveOf(v, planLines(true, true, discounted ? between(1, 2) : 1));
    }

    // The discounted service patient's slip of an X-ray and a CT exam (and
    // perhaps a fee), with the X-ray and CT sections handled together: each
    // line saved under its own section with its own discount (a quarter off
    // X-ray, a tenth off CT). The sections go back to their own set-ups after.
    QString unifiedSectionsSave()
    {
        const QString unified = db().scalar(u"SELECT COALESCE(MAX(UnifiedSections), '0')"
                                            u" FROM radiology.tbRadioSetup"
                                            u" WHERE Department = 'XR'"_s)
                                    .toText();
        const QString deptNum = db().scalar(u"SELECT DeptNum FROM radiology.tbRadiologyRevenues"
                                            u" WHERE RevenueID = 'CT'"_s)
                                    .toText();
        db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1'"
                     u" WHERE Department IN ('XR', 'CT')"_s);
        db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = ("
                     u"SELECT DeptNum FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'XR')"
                     u" WHERE RevenueID = 'CT'"_s);
        const auto apart = qScopeGuard([&] {
            db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = ?"
                         u" WHERE Department IN ('XR', 'CT')"_s,
                         {unified});
            db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = ?"
                         u" WHERE RevenueID = 'CT'"_s,
                         {deptNum});
            StoredProcs::SetCurrentSection(u"XR"_s);
            StoredProcs::LoadRadioSetup(u"XR"_s);
        });
        StoredProcs::SetCurrentSection(u"XR"_s);
        StoredProcs::LoadRadioSetup(u"XR"_s);
        QList<Planned> lines = planLines(false, false);
        lines.insert(between(0, int(lines.size())), Planned{u"CT"_s, u"CT001"_s, u"1"_s, {}});
        const Visit *visit = nullptr;
        for (const Visit &v : kVisits) {
            if (QStringView(v.idNum) == QStringView(kDiscountedVisit)) {
                visit = &v;
            }
        }
        return u"unified sections, "_s + outPatientSaveOf(*visit, lines);
    }

    QString outPatientSaveOf(const Visit &v, const QList<Planned> &lines)
    {
        Desk desk;
        answerTheDay(desk);
        auto w = openOutPatient(v);
        typeLines(*w, lines);
        const QString discount = w->txtDiscount->text();
        const qint64 discountBefore = discountUnits(QString::fromUtf16(v.idNum));
        saveToTill(*w, QString::fromUtf16(v.idNum), true, [&] {
            saveAsShown(*w, QString::fromUtf16(v.idNum), &frmOutPatient::cmdSave_Click);
        });
        EXPECT_FALSE(w->isLoaded()) << desk.shown.join(u" | "_s).toStdString();
        // The discount shown is the discount the slip records.
        expectAsShown(discount.isEmpty() ? u"0"_s : discount,
                      discountUnits(QString::fromUtf16(v.idNum)) - discountBefore,
                      "discount of " + QString::fromUtf16(v.idNum).toStdString());
        return QString::fromUtf16(v.idNum) + u": "_s + describe(lines)
               + (discount.isEmpty() || discount == u"0.00"_s ? QString()
                                                              : u", less "_s + discount);
    }

    // A hurried clerk in one of the four charge windows: an exam typed in
    // (and a doctor's fee line under it when the cell is the fee's), one entry
    // typed over a cell of any kind (code, quantity, amount, price, reader,
    // PF, fee, type; taken or refused by the look-ups and the rule), the cell
    // ended by a gesture (Enter, Tab, Esc, a click on another cell, Save,
    // Save/Print, Send for Payment, the close box), then Save pressed until
    // the window closes. A press that settles the typing writes nothing and
    // shows the new figures; each save charges exactly the total the window
    // showed when it was pressed, or is refused with nothing written; a figure
    // or code the look-ups and the rule refuse is never saved.
    QString hurriedClerk()
    {
        using namespace cellgestures;
        // Beyond the gesture tables: more of what a hurried clerk types
        // wrong in the out-patient and in-patient grids.
        const QList<CellKeys> wrongTyping = {
            {"quantity", 1, col::Quantity, u"99999999999"_s, true},
            {"reader", 1, col::Reader, u"ZZZ9"_s, true},
            {"reader", 1, col::Reader, u"00"_s, true},
            {"PF", 1, col::PF, u"NOSUCH"_s, true},
            {"reader's fee", 1, col::ReaderFee, u"1,000"_s, true, {{col::Reader, u"D1001"_s}}},
            {"reader's fee", 1, col::ReaderFee, u"90abc"_s, true, {{col::Reader, u"D1001"_s}}},
            {"reader's fee", 1, col::ReaderFee, u"-90"_s, true, {{col::Reader, u"D1001"_s}}},
            {"reader's fee", 1, col::ReaderFee, u"12345678901234567"_s, true,
             {{col::Reader, u"D1001"_s}}},
        };
        const auto pickOf = [this](const auto &list) {
            return list.at(between(0, int(list.size()) - 1));
        };
        const auto told = [](const char *window, const CellKeys &cell, Gesture g,
                             const Road &r) -> QString {
            return QString::fromLatin1(window) + u": "_s + QString::fromLatin1(cell.kind)
                   + u" \""_s + cell.typed + u"\", "_s + QString::fromLatin1(gestureName(g))
                   + (g == Gesture::Close ? u": closed, nothing written"_s
                      : r.closed          ? u": saved "_s + r.shown
                                          : u": nothing written"_s);
        };
        // One road in a window: a cell and a gesture drawn, played, and held
        // to what was shown. A save that charges the account (not the
        // assessment, nor Send for Payment, which go to the cashier) gives the
        // till the lines the window showed when it was pressed.
        const auto road = [&](const char *window, auto open, auto total, const QString &account,
                              const QList<CellKeys> &cells, const QList<Gesture> &gestures,
                              const QList<int> &noDoctorCols, bool charges,
                              bool doctorColumns) -> QString {
            using W = std::remove_reference_t<decltype(*open())>;
            const CellKeys cell = pickOf(cells);
            const Gesture g = pickOf(gestures);
            QList<dayofwork::TillLine> shown;
            if (charges) {
                m_till.open(db(), account);
            }
            const QString slipsBefore = lastSlips();
            const Road r = cellgestures::play<W>(
                db(), open, account, total, cell, g, noDoctorCols,
                [&](W &w) { shown = tillLines(w, doctorColumns); });
            expectChargedAsShown(r, cell, g);
            if (charges && r.closed && r.anyPress && r.pressed != Gesture::SendForPayment) {
                m_till.charged(account, savedSlip(slipsBefore, {}, account), shown,
                               dayofwork::drawsOnFunds<W>());
            }
            return told(window, cell, g, r);
        };
        switch (between(0, 3)) {
        case 0:
            return road("out-patient", [] { return chargewindows::outPatient(); },
                        [](frmOutPatient &w) { return w.txtTotal->text(); }, u"26030001B"_s,
                        requestCells() + wrongTyping, kAllGestures, {col::Reader, col::PF},
                        true, true);
        case 1:
            return road("in-patient", [] { return chargewindows::inPatient(); },
                        [](frmInPatient &w) { return w.txtTotal->text(); }, u"2603000005"_s,
                        requestCells() + wrongTyping, kAllGestures, {col::Reader, col::PF},
                        true, true);
        case 2: {
            const auto after = qScopeGuard(openAssessmentCells(db()));
            return road("assessment", [] { return chargewindows::assessment(); },
                        [](frmAssess &w) { return w.txtGross->text(); }, u"26030001B"_s,
                        examAndFeeCells(chargeentry::assesscol::Reader), kSaveOnlyGestures,
                        {chargeentry::assesscol::Reader}, false, false);
        }
        default:
            return road("late charge", [] { return chargewindows::lateCharge(); },
                        [](frmReceivableEntry &w) { return w.txtTotal->text(); }, u"26020005B"_s,
                        lateChargeCells(), kSaveOnlyGestures, {}, true, false);
        }
    }

    QString assessment()
    {
        const Visit &v = pick(kVisits);
        const bool walkIn = between(0, 3) == 0;
        const auto lines = planLines(true, false);
        return assessmentOf(v, walkIn, lines);
    }
    // The lines typed into the assessment window for the visit (or a walk-in)
    // and saved.
    QString assessmentOf(const Visit &v, bool walkIn, const QList<Planned> &lines)
    {
        Desk desk;
        answerTheDay(desk);
        // The assessment's code search lists the matches: the clerk selects
        // the exam typed.
        desk.on(u"frmSearch"_s, [](forms::Form &f) {
            auto &s = static_cast<frmSearch &>(f);
            const QString typed = s.txtSearchStr->text();
            for (int r = 1; r < s.grdDispWindow->Rows(); ++r) {
                for (int c = 0; c < s.grdDispWindow->Cols(); ++c) {
                    if (s.grdDispWindow->TextMatrix(r, c).trimmed() == typed.trimmed()) {
                        s.grdDispWindow->setRow(r);
                        s.cmdSelect_Click();
                        return;
                    }
                }
            }
            ADD_FAILURE() << "no " << typed.toStdString() << " in the search list";
        });
        frmAssess w;
        w.load();
        dayofwork::showActive(w);
        (walkIn ? w.optWalkin : w.optReg)->setValue(true);
        w.txtSname->setText(walkIn ? u"DELA CRUZ"_s : QString::fromUtf16(v.last));
        w.txtFname->setText(walkIn ? u"JUAN"_s : QString::fromUtf16(v.first));
        w.txtHospNum->setText(walkIn ? u"T2"_s : QString::fromUtf16(v.hospNum));
        w.txtIDNum->setText(walkIn ? u"CASH"_s : QString::fromUtf16(v.idNum));
        w.txtDoctorID->setText(u"D2001"_s);
        w.txtDoctor->setText(u"DR. Garcia,Jose Luna"_s);
        w.txtReason->setText(u"Cough"_s);
        typeLines(w, lines);
        // The assessment's lines add up to the total shown.
        const qint64 before = assessedUnits();
        const QString shown = w.txtGross->text();
        w.cmdSave_Click();
        EXPECT_FALSE(w.isVisible()) << desk.shown.join(u" | "_s).toStdString();
        expectAsShown(shown, assessedUnits() - before, "assessed");
        return (walkIn ? u"walk-in T2"_s : QString::fromUtf16(v.idNum)) + u": "_s
               + describe(lines);
    }

    // One unpaid assessment drawn at random (of a radiology section only, or
    // of any department); empty when none is left.
    QString unpaidAssessment(bool radiologyOnly)
    {
        const db::Rows open = db().select(
            u"SELECT DISTINCT RefNum FROM billing.tbCashAssessment"
            u" WHERE COALESCE(ORNumber, '') = '' AND COALESCE(RecordStatus, '') = ''"_s
            + (radiologyOnly
                   ? u" AND RevenueID IN (SELECT RevenueID FROM radiology.tbRadiologyRevenues)"_s
                   : QString())
            + u" ORDER BY RefNum"_s);
        return open.empty() ? QString()
                            : open.at(between(0, int(open.size()) - 1))[0].toText();
    }
    // The next receipt number of the day, under the prefix of its book.
    QString nextReceipt(const QString &prefix)
    {
        return prefix + QString::number(++m_receipts + 5000);
    }

    // The cashier's stand-in: the receipt number goes on every line of one
    // unpaid assessment, as the cashier module posts it.
    QString payment()
    {
        const QString refNum = unpaidAssessment(false);
        if (refNum.isEmpty()) {
            return u"nothing to pay"_s;
        }
        const QString receipt = nextReceipt(u"OR-"_s);
        db().execute(u"UPDATE billing.tbCashAssessment SET ORNumber = ? WHERE RefNum = ?"_s,
                     {receipt, refNum});
        cashierTakes(refNum, receipt);
        return refNum + u" paid with "_s + receipt;
    }

    // A paid out-patient receipt with an exam not yet served, and its visit;
    // none when nothing is left to serve. Any receipt the cashier recorded
    // serves, whatever its number.
    std::optional<std::pair<QString, const Visit *>> paidToServe()
    {
        const db::Rows paid = db().select(
            u"SELECT DISTINCT a.ORNumber, a.IdNum FROM billing.tbCashAssessment a"
            u" JOIN patient_data.tbOutPatient o ON o.IDNum = a.IdNum"
            u" WHERE COALESCE(a.ORNumber, '') <> '' AND a.ServedDate IS NULL"_s
            u" AND a.SectionID = 'XR' AND a.RevenueID = a.SectionID"
              u" AND COALESCE(a.isDoctorFee, '') <> '1' ORDER BY a.ORNumber"_s);
        if (paid.empty()) {
            return std::nullopt;
        }
        const db::Row &line = paid.at(between(0, int(paid.size()) - 1));
        for (const Visit &v : kVisits) {
            if (QString::fromUtf16(v.idNum) == line[1].toText()) {
                return std::pair{line[0].toText(), &v};
            }
        }
        return std::pair{line[0].toText(), nullptr};
    }

    // The receipt handed from the cash patient listing to the out-patient
    // window (which takes the receipt's lines no request has served), where
    // the clerk's steps run; false when the window did not show.
    bool handPaidReceipt(const QString &orNumber,
                         const Visit &visit,
                         const std::function<void(frmOutPatient &)> &clerk)
    {
        // The radiology search's patient list, as the clerk picks the visit.
        auto picking = std::make_unique<cashtest::PickingPatient>();
        auto &patient = picking->Outpatient;
        std::unique_ptr<components::clsRadioSearch> search = std::move(gDirodovSearch);
        gDirodovSearch = std::move(picking);
        const auto restore = qScopeGuard([&] { gDirodovSearch = std::move(search); });
        patient.Idnumber = QString::fromUtf16(visit.idNum);
        patient.HospitalNumber = QString::fromUtf16(visit.hospNum);
        patient.LastName = QString::fromUtf16(visit.last);
        patient.FirstName = QString::fromUtf16(visit.first);
        patient.Sex = u"F"_s;
        Desk desk;
        answerTheDay(desk);
        desk.answer(u"Nothing was saved:"_s);
        bool shown = false;
        desk.on(u"frmOutPatient"_s, [&](forms::Form &f) {
            auto &w = static_cast<frmOutPatient &>(f);
            shown = true;
            w.txtDoctorID->setText(u"D2001"_s);
            w.txtDoctor->setText(u"Garcia, Jose"_s);
            w.txtReason->setText(u"Cough"_s);
            clerk(w);
        });
        auto w = std::make_unique<frmCashPatient>();
        w->setPatientName(QString::fromUtf16(visit.last).toUpper());
        w->load();
        w->txtAssessNum->setText(orNumber);
        w->cboSearchBy->setListIndex(w->cboSearchBy->findText(u"Out-Patient"_s));
        w->cmdSearch->click();
        return shown;
    }

    // A paid out-patient assessment with an exam not yet served, handed from
    // the cash patient listing to the out-patient window and saved there.
    QString servePaid()
    {
        const auto paid = paidToServe();
        if (!paid) {
            return u"nothing paid to serve"_s;
        }
        const auto &[orNumber, visit] = *paid;
        if (!visit) {
            return u"nothing: no demo visit for "_s + orNumber;
        }
        bool saved = false;
        handPaidReceipt(orNumber, *visit, [&](frmOutPatient &w) {
            saved = saveToTill(w, QString::fromUtf16(visit->idNum), true,
                               [&] { w.cmdSave_Click(); }, officialReceipt(orNumber));
        });
        EXPECT_TRUE(saved);
        return orNumber + u" of "_s + QString::fromUtf16(visit->idNum);
    }

    std::unique_ptr<frmInPatient> inPatientWindow(const Admission &a)
    {
        auto made = forms::createWindow(u"frmInPatient"_s);
        std::unique_ptr<frmInPatient> w(static_cast<frmInPatient *>(made.release()));
        w->txtAdmNo->setText(QString::fromUtf16(a.idNum));
        w->txtHospNo->setText(QString::fromUtf16(a.hospNum));
        w->txtSname->setText(QString::fromUtf16(a.last));
        w->txtFname->setText(QString::fromUtf16(a.first));
        w->load();
        w->txtAdmNo->setText(QString::fromUtf16(a.idNum));
        w->txtHospNo->setText(QString::fromUtf16(a.hospNum));
        w->txtRoomNo->setText(QString::fromUtf16(a.room));
        w->txtDoctorID->setText(u"D2002"_s);
        w->txtDoctor->setText(u"Lim, Anna"_s);
        w->txtReason->setText(u"Cough"_s);
        dayofwork::showActive(*w);
        return w;
    }

    QString inPatientSave()
    {
        const Admission &a = pick(kAdmissions);
        const auto lines = planLines(true, true);
        Desk desk;
        answerTheDay(desk);
        auto w = inPatientWindow(a);
        typeLines(*w, lines, col::Price, {col::Reader, col::PF});
        saveToTill(*w, QString::fromUtf16(a.idNum), true, [&] {
            saveAsShown(*w, QString::fromUtf16(a.idNum), &frmInPatient::cmdSave_Click);
        });
        EXPECT_FALSE(w->isLoaded()) << desk.shown.join(u" | "_s).toStdString();
        return QString::fromUtf16(a.idNum) + u" room "_s + QString::fromUtf16(a.room) + u": "_s
               + describe(lines);
    }

    // The ward's nurse asks for an exam (as the nursing station writes it).
    QString wardRequest(const Admission &a, const QString &item)
    {
        const QString number = u"NR-W"_s + QString::number(++m_wardRequests);
        db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                     u" RevenueID, ItemID, Description, Quantity, Classification, DoctorID,"
                     u" DoctorName, StationID, Stat, isPortable, Reason, RequestBy, RequestDate)"
                     u" VALUES (?, ?, ?, 'XR', ?, ?, 1, 'A', 'D2001', 'Garcia, Jose', 'W1', 'N',"
                     u" '0', 'Fall', 'N001', ?)"_s,
                     {number, QString::fromUtf16(a.idNum), QString::fromUtf16(a.hospNum), item,
                      item, db().serverDateTime()});
        return number;
    }

    // The ward's requests handed over from the pending board to the in-patient
    // window: one request, or (when the window loads all the ward's items)
    // several at once; saved, or sent for payment, at the total shown.
    QString wardHandOver(bool sendForPayment)
    {
        const Admission &a = pick(kAdmissions);
        const QString idNum = QString::fromUtf16(a.idNum);
        const bool all = between(0, 1) == 0;
        const bool wasAll = gLoadAllWardItems;
        const bool wasAutoLoad = gAutoLoadPendingRequests;
        gLoadAllWardItems = all;
        gAutoLoadPendingRequests = true;
        const auto restore = qScopeGuard([wasAll, wasAutoLoad] {
            gLoadAllWardItems = wasAll;
            gAutoLoadPendingRequests = wasAutoLoad;
        });
        QStringList asked;
        QString number;
        QStringList items;
        for (int i = 0, n = all ? between(1, 3) : 1; i < n; ++i) {
            const QString item = QString::fromUtf16(pick(kXRayExams));
            if (!items.contains(item)) {
                items << item;
                number = wardRequest(a, item);
                asked << number + u' ' + item;
            }
        }
        Desk desk;
        answerTheDay(desk);
        desk.answer(u"Exam already selected."_s).answer(u"Abandon current entry?"_s, forms::vbYes);
        bool handled = false;
        bool refused = false;
        desk.on(u"frmInPatient"_s, [&](forms::Form &f) {
            auto &w = static_cast<frmInPatient &>(f);
            handled = true;
            w.txtReason->setText(u"Cough"_s);
            if (!w.cmdSave->isEnabled()) {
                // An exam the ward asked for twice (the window loads every
                // open request) is refused, and the window charges nothing
                // until the clerk sorts it out with the ward.
                EXPECT_TRUE(desk.shown.join(u" | "_s).contains(u"Exam already selected."_s))
                    << desk.shown.join(u" | "_s).toStdString();
                refused = true;
                w.unload();
            } else if (sendForPayment) {
                const qint64 before = assessedUnits(idNum);
                const QString shown = w.txtTotal->text();
                w.cmdSendPayment_Click();
                expectAsShown(shown, assessedUnits(idNum) - before, "sent for payment");
            } else {
                saveToTill(w, idNum, true,
                           [&] { saveAsShown(w, idNum, &frmInPatient::cmdSave_Click); });
            }
            EXPECT_FALSE(w.isLoaded()) << desk.shown.join(u" | "_s).toStdString();
        });
        frmNursingRequest board;
        board.load();
        bool selected = false;
        for (int r = 1; r < board.grdRequest->Rows() && !selected; ++r) {
            if (board.grdRequest->TextMatrix(r, frmNursingRequest::colRequestNum) == number) {
                board.grdRequest->setRow(r);
                board.grdRequest_Click();
                selected = true;
            }
        }
        EXPECT_TRUE(selected) << number.toStdString() << " not on the pending board";
        if (selected) {
            board.cmdProcess_Click();
        }
        EXPECT_TRUE(handled) << desk.shown.join(u" | "_s).toStdString();
        return asked.join(u", "_s) + u" of "_s + idNum + u" room "_s + QString::fromUtf16(a.room)
               + (all ? u" (all the ward's items)"_s : QString())
               + (refused ? u": an exam asked twice, left with the ward"_s : QString());
    }

    // An assessment not yet paid, revoked from the assessment status list.
    QString revoke()
    {
        const QString refNum = unpaidAssessment(true);
        if (refNum.isEmpty()) {
            return u"nothing to revoke"_s;
        }
        Desk desk;
        desk.answer(u"Are you sure to revoke assessment?"_s, forms::vbYes)
            .answer(u"Assessment has been revoked."_s);
        frmAssessStatus w;
        w.load();
        dayofwork::showActive(w);
        w.txtLastname->setText(QString());
        w.chkShowPrevious->setValue(false);
        int key = forms::vbKeyReturn;
        w.txtLastname_KeyPress(key);
        int row = -1;
        for (int r = 1; r < w.grdTable->Rows() && row < 0; ++r) {
            if (w.grdTable->TextMatrix(r, 5).trimmed() == refNum) {
                row = r;
            }
        }
        if (row < 0) {
            ADD_FAILURE() << refNum.toStdString() << " not in the assessment list";
            return refNum;
        }
        w.grdTable->setRow(row);
        w.cmdRevoke_Click();
        EXPECT_TRUE(desk.shown.contains(u"Assessment has been revoked."_s))
            << desk.shown.join(u" | "_s).toStdString();
        return refNum + u" revoked"_s;
    }

    // A paid exam of a visit that no request has served yet, for a late charge
    // made with its official receipt (a back-log receipt is no O.R. number): the receipt, the visit and the exam; none when
    // nothing is left to serve.
    struct PaidExam
    {
        QString receipt;
        QString idNum, hospNum, last; // the visit or admission it is late-charged to
        QString item;
    };
    std::optional<PaidExam> paidExam()
    {
        const db::Rows paid = db().select(
            u"SELECT a.ORNumber, a.IdNum, a.ItemID FROM billing.tbCashAssessment a"
            u" WHERE a.ORNumber LIKE 'OR%' AND a.ServedDate IS NULL"
            u" AND COALESCE(a.RecordStatus, '') NOT IN ('R', 'C') AND a.SectionID = 'XR'"
            u" AND COALESCE(a.isDoctorFee, '') <> '1' ORDER BY a.ORNumber, a.ItemID"_s);
        QList<PaidExam> served;
        for (const db::Row &r : paid) {
            const QString item = r[2].toText().trimmed();
            if (std::none_of(std::begin(kXRayExams), std::end(kXRayExams),
                             [&](const char16_t *e) { return QString::fromUtf16(e) == item; })) {
                continue; // a fee's or a supply's line
            }
            for (const Visit &v : kVisits) {
                if (QString::fromUtf16(v.idNum) == r[1].toText().trimmed()) {
                    served << PaidExam{r[0].toText().trimmed(), QString::fromUtf16(v.idNum),
                                       QString::fromUtf16(v.hospNum), QString::fromUtf16(v.last),
                                       r[2].toText().trimmed()};
                }
            }
        }
        if (served.isEmpty()) {
            return std::nullopt;
        }
        return served.at(between(0, int(served.size()) - 1));
    }

    // A late charge on a billed account, or on a visit with the receipt of an
    // exam it paid: the exam and perhaps a fee, which the receipt leaves out
    // as the clerk agrees.
    // An admitted patient paid an exam at the cashier (the assessment line of
    // another desk, paid as the cashier's stand-in posts it), not yet served.
    PaidExam admissionReceipt()
    {
        const QString idNum = QString::fromUtf16(kBilled[0]);
        const auto patient = db().first(u"SELECT p.HospNum, m.LastName FROM patient_data.tbPatient p"
                                        u" LEFT JOIN patient_data.tbMaster m ON m.HospNum = p.HospNum"
                                        u" WHERE p.IDNum = ?"_s,
                                        {idNum});
        const QString hospNum = patient ? (*patient)[0].toText().trimmed() : QString();
        const QString item = QString::fromUtf16(pick(kXRayExams));
        const QString receipt = nextReceipt(u"OR-A"_s);
        const qint64 rate = database::moneyUnits(
            db().scalar(u"SELECT RateA FROM radiology.tbBillExamListing"
                        u" WHERE RevenueID = 'XR' AND ItemID = ?"_s,
                        {item})
                .variant());
        m_till.cashierTook(receipt, item, rate);
        m_till.cashierPaid(idNum, u"XR"_s, rate);
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, ItemID, SectionID,"
                     u" RevenueID, HospNum, IdNum, Quantity, Amount, TransDate)"
                     u" SELECT ?, ?, ItemID, 'XR', 'XR', ?, ?, 1, RateA, ?"
                     u" FROM radiology.tbBillExamListing WHERE RevenueID = 'XR' AND ItemID = ?"_s,
                     {QString(u"A-"_s + receipt), receipt, hospNum, idNum, db().serverDateTime(), item});
        return {receipt, idNum, hospNum,
                patient ? (*patient)[1].toText().trimmed() : QString(), item};
    }

    // The late charge of an admission with the receipt of an exam it paid:
    // the line is the receipt's, so the admission owes nothing more for it.
    QString admissionLateChargeOnReceipt()
    {
        return lateCharge(admissionReceipt());
    }

    QString lateCharge(std::optional<PaidExam> paid = std::nullopt)
    {
        if (!paid && between(0, 2) == 0) {
            paid = paidExam();
        }
        QString idNum = QString::fromUtf16(pick(kBilled));
        QList<Planned> lines;
        if (paid) {
            idNum = paid->idNum;
            lines << Planned{u"XR"_s, paid->item, u"1"_s, {}};
            if (between(0, 1) == 0) {
                lines << Planned{u"RD"_s, QString::fromUtf16(pick(kFeeDoctors)), u"1"_s,
                                 QString::number(between(2, 10) * 50)};
            }
        } else {
            lines = planLines(true, true);
        }
        Desk desk;
        answerTheDay(desk);
        desk.answer(u"Doctors' fees are not charged with an O.R. payment"_s, forms::vbYes);
        auto w = std::make_unique<frmReceivableEntry>();
        w->load();
        w->txtOPDNo->setText(idNum);
        w->txtAdmNo->setText(idNum);
        if (paid) {
            // An admission's header comes from the admission.
            if (!idNum.back().isDigit()) {
                w->txtHospNo->setText(paid->hospNum);
                w->txtSname->setText(paid->last);
                w->txtRoomNo->setText(u"OPD"_s);
            }
            w->txtORNo->setText(paid->receipt);
        } else if (!idNum.back().isDigit()) {
            w->txtHospNo->setText(u"100002"_s);
            w->txtSname->setText(u"Mendoza"_s);
            w->txtRoomNo->setText(u"OPD"_s);
        }
        w->txtDoctorID->setText(u"D2002"_s);
        w->txtDoctor->setText(u"Lim, Anna"_s);
        w->txtReason->setText(u"Cough"_s);
        dayofwork::showActive(*w);
        typeLines(*w, lines);
        // With a receipt the fees stay out of the save, and the clerk is told
        // what it charges instead.
        qint64 feesLeftOut = 0;
        for (int r = 1; paid && r < w->grdTable->Rows(); ++r) {
            if (w->grdTable->TextMatrix(r, col::Department) == u"RD"_s) {
                feesLeftOut += ris::Currency::fromText(
                                   w->grdTable->TextMatrix(r, col::Amount).remove(u','))
                                   .value_or(ris::Currency())
                                   .units();
            }
        }
        const qint64 before = accountcheck::billedUnits(db(), idNum);
        const QString shown = w->txtTotal->text();
        saveToTill(*w, idNum, false, [&] { w->cmdSave_Click(); },
                   paid ? officialReceipt(paid->receipt) : QString());
        EXPECT_FALSE(w->isLoaded()) << desk.shown.join(u" | "_s).toStdString();
        expectAsShown(shown, accountcheck::billedUnits(db(), idNum) - before + feesLeftOut,
                      "charged to " + idNum.toStdString() + " (with the fees left out)");
        return idNum + u": "_s + describe(lines)
               + (paid ? u" with "_s + paid->receipt : QString());
    }

    // The fee clerk's manual bill: the census of the last month, a row with a
    // fee not yet settled, and Insert with the fee's doctor, amount and a
    // receipt of the clerk's own.
    QString manualFeeBill()
    {
        Desk desk;
        desk.answer(u"Database updated."_s);
        frmPFStat w;
        w.load();
        dayofwork::showActive(w);
        w.dtStart->setValue(w.dtEnd->Value().addDays(-31));
        w.cmdSearch->click();
        QList<int> open;
        for (int i = 1; i <= w.lvwRequest->ItemCount(); ++i) {
            if (w.lvwRequest->SubItem(i, frmPFStat::kORNum).isEmpty()) {
                open << i;
            }
        }
        if (open.isEmpty()) {
            return u"nothing: every fee settled"_s;
        }
        const int row = open.at(between(0, int(open.size()) - 1));
        // The clerk reads the doctor off the row ("exam - Last, First M.") and
        // finds the doctor's code by the name.
        const QString description = w.lvwRequest->SubItem(row, frmPFStat::kDescription);
        const QString doctorName = description.mid(description.lastIndexOf(u" - "_s) + 3);
        QString doctor;
        for (const db::Row &d : db().select(
                 u"SELECT DoctorID, LastName, FirstName FROM build_file.tbCoDoctor ORDER BY 1"_s)) {
            const QString name = d[1].toText().trimmed() + u", "_s + d[2].toText().trimmed();
            if (doctorName.startsWith(name, Qt::CaseInsensitive)) {
                doctor = d[0].toText().trimmed();
                break;
            }
        }
        const QString slip = w.lvwRequest->SubItem(row, frmPFStat::kRefNum);
        if (doctor.isEmpty()) {
            ADD_FAILURE() << "no doctor named in " << description.toStdString();
            return slip;
        }
        w.lvwRequest->setSelectedIndex(row);
        w.cmdInsertOR->click();
        const QString fee = w.lvwRequest->SubItem(row, frmPFStat::kPayment);
        // Now and then the doctor is paid part of the fee: the rest stays owed.
        const QString amount = between(0, 3) == 0
                                   ? ris::Currency::fromUnits(unitsOf(fee) / 2).toText()
                                   : fee;
        const QString receipt = nextReceipt(u"MB-"_s);
        w.txtDoctorID->setText(doctor);
        w.txtAmount->setText(amount);
        w.txtORNum->setText(receipt);
        m_till.open(db(), w.txtIDNum->Text());
        w.lblUpdatePF->click();
        if (desk.shown.contains(u"Database updated."_s)) {
            m_till.manualBill(w.txtIDNum->Text(), slip, doctor, unitsOf(amount), unitsOf(fee));
        }
        EXPECT_TRUE(desk.shown.contains(u"Database updated."_s))
            << desk.shown.join(u" | "_s).toStdString();
        return slip + u" of "_s + w.txtIDNum->Text() + u": "_s + doctorName + u' ' + amount
               + u" with "_s + receipt;
    }

    // A receipt the cashier wrote by hand, posted later to an unpaid
    // assessment of a radiology section.
    QString backLog()
    {
        const QString refNum = unpaidAssessment(true);
        if (refNum.isEmpty()) {
            return u"nothing to post"_s;
        }
        const QString receipt = nextReceipt(u"BL-"_s);
        postBackLog(refNum, receipt);
        return refNum + u" posted with "_s + receipt;
    }
    // The receipt posted to the assessment in the back-log window.
    void postBackLog(const QString &refNum, const QString &receipt)
    {
        Desk desk;
        desk.answer(u"Done."_s);
        frmBackLog w;
        w.load();
        dayofwork::showActive(w);
        w.txtChargeSlip->setText(refNum);
        w.cmdFind->click();
        w.txtORNum->setText(receipt);
        w.cmdSave->click();
        EXPECT_FALSE(w.isLoaded()) << desk.shown.join(u" | "_s).toStdString();
        if (!w.isLoaded()) {
            cashierTakes(refNum, receipt);
        }
    }

    // The X-ray requests the walk saved that stand, by number.
    QStringList savedRequests()
    {
        QStringList requests;
        for (const db::Row &r : db().select(u"SELECT RequestNum FROM radiology.tbXRRequest"
                                            u" WHERE COALESCE(Status, '') <> 'C'"
                                            u" ORDER BY RequestNum"_s)) {
            if (!m_demoRequests.contains(r[0].toText())) {
                requests << r[0].toText();
            }
        }
        return requests;
    }

    // One of them drawn at random; empty when there is none.
    QString pickSavedRequest()
    {
        const QStringList requests = savedRequests();
        return requests.isEmpty() ? QString()
                                  : requests.at(between(0, int(requests.size()) - 1));
    }

    // The film windows work at the site that keeps film stock until the
    // guard goes.
    [[nodiscard]] static auto atFilmStockSite()
    {
        const QString site = gSiteCode;
        gSiteCode = u"JUX"_s;
        return qScopeGuard([site] { gSiteCode = site; });
    }

    // One film cell typed over in a film window's grid, the entry left open
    // for the Save to settle.
    template <class W> static void typeFilmCell(W &w, int row, int col, const QString &count)
    {
        w.grdTable->setRow(row);
        w.grdTable->setCol(col);
        w.editor->grdTable_Click();
        w.txtEntry->setText(count);
    }

    // The films a request of the day used or wasted, corrected in its window
    // at the site that keeps film stock: one size's count typed over (or left
    // as it was), and only the change is issued or returned. Requests share
    // slips of several exams, so older and newer lines of one slip meet.
    template <class W> QString filmCounts()
    {
        const QString request = pickSavedRequest();
        if (request.isEmpty()) {
            return u"nothing: no request saved yet"_s;
        }
        const auto site = atFilmStockSite();
        Desk desk;
        W w;
        w.RequestNum = request;
        w.load();
        dayofwork::showActive(w);
        EXPECT_TRUE(w.cmdSave->isEnabled()) << request.toStdString();
        const int row = between(1, w.grdTable->Rows() - 1);
        const QString count = between(0, 3) == 0 ? w.grdTable->TextMatrix(row, 2)
                                                 : QString::number(between(0, 3));
        typeFilmCell(w, row, 2, count);
        w.cmdSave->click();
        EXPECT_TRUE(w.Valid) << desk.shown.join(u" | "_s).toStdString();
        return request + u": "_s + w.grdTable->TextMatrix(row, 1) + u" x"_s
               + (count.isEmpty() ? u"(none)"_s : count);
    }

    // The film inventory of a request of the day at the site that keeps film
    // stock: a used or a spoiled count typed over, saved; the stock card
    // issues or returns the change of the used count, and the counts the
    // window does not change stay as other windows left them.
    QString filmInventory()
    {
        const QString request = pickSavedRequest();
        if (request.isEmpty()) {
            return u"nothing: no request saved yet"_s;
        }
        const auto site = atFilmStockSite();
        Desk desk;
        frmFilmInventory w;
        w.RequestNum = request;
        w.load();
        dayofwork::showActive(w);
        if (!w.cmdSave->isEnabled()) {
            w.unload();
            return u"nothing: "_s + request + u"'s inventory is closed"_s;
        }
        const int row = between(1, w.grdTable->Rows() - 1);
        const int col = between(2, 3);
        const QString count = QString::number(between(0, 3));
        typeFilmCell(w, row, col, count);
        w.cmdSave->click();
        EXPECT_TRUE(w.Valid) << desk.shown.join(u" | "_s).toStdString();
        if (w.isLoaded()) {
            w.unload();
        }
        return request + u": "_s + w.grdTable->TextMatrix(row, 1)
               + (col == 2 ? u" used x"_s : u" spoiled x"_s) + count;
    }

    // Two desks correct the films used of two requests of the day at the site
    // that keeps film stock, while the section checks stock and the last films
    // of a size are on hand: the save made first issues them, the other is
    // refused, names the film, and issues nothing. The store then makes the
    // stock up again and the section goes back to not checking (other stock
    // the day took below zero unchecked is no fault of the step's).
    QString lastFilms()
    {
        const QStringList requests = savedRequests();
        if (requests.size() < 2) {
            return u"nothing: fewer than two requests saved"_s;
        }
        const int a = between(0, int(requests.size()) - 1);
        const int b = (a + between(1, int(requests.size()) - 1)) % int(requests.size());
        const auto site = atFilmStockSite();
        const QVariant checked
            = db()
                  .scalar(u"SELECT AllowZeroOnHand FROM radiology.tbRadioSetup"
                          u" WHERE Department = 'XR'"_s)
                  .variant();
        const auto restore = qScopeGuard([this, checked] {
            db().execute(
                u"UPDATE radiology.tbRadioSetup SET AllowZeroOnHand = ? WHERE Department = 'XR'"_s,
                {checked});
        });
        if (db().execute(u"UPDATE radiology.tbRadioSetup SET AllowZeroOnHand = 1"
                         u" WHERE Department = 'XR'"_s)
            != 1) {
            ADD_FAILURE() << "the X-ray section has no set-up row";
            return u"nothing: no set-up row"_s;
        }
        struct Desked
        {
            QString request;
            std::unique_ptr<frmFilmsUsedEntry> w;
            int before = 0;
        };
        Desked here{requests.at(a), nullptr, 0};
        Desked there{requests.at(b), nullptr, 0};
        const auto open = [&](Desked &d) {
            d.w = std::make_unique<frmFilmsUsedEntry>();
            d.w->RequestNum = d.request;
            d.w->load();
            dayofwork::showActive(*d.w);
            d.before = d.w->grdTable->TextMatrix(1, 2).trimmed().toInt();
        };
        open(here);
        m_desks.otherDesk([&] { open(there); });
        const QString film = here.w->grdTable->TextMatrix(1, 0).trimmed();
        const auto onHandOf = [this, &film] {
            return db()
                .scalar(u"SELECT OnHand FROM inventory.tbinvent WHERE ItemID = ?"
                        u" AND LocationID = '165'"_s,
                        {film})
                .toDouble();
        };
        if (there.w->grdTable->TextMatrix(1, 0).trimmed() != film) {
            here.w->unload();
            m_desks.otherDesk([&] { there.w->unload(); });
            return u"nothing: the two windows' first film differs"_s;
        }
        // Two more films each, and two on hand: the store keeps the film for
        // the step when it did not (and stops after), and makes up its stock.
        const QVariant stocked
            = db()
                  .scalar(u"SELECT OnHand FROM inventory.tbinvent WHERE ItemID = ?"
                          u" AND LocationID = '165'"_s,
                          {film})
                  .variant();
        if (stocked.isNull()) {
            db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                         u" VALUES (?, '165', 2)"_s,
                         {film});
        } else {
            db().execute(u"UPDATE inventory.tbinvent SET OnHand = 2 WHERE ItemID = ?"
                         u" AND LocationID = '165'"_s,
                         {film});
        }
        const auto restock = qScopeGuard([this, stocked, film] {
            if (stocked.isNull()) {
                db().execute(u"DELETE FROM inventory.tbinvent WHERE ItemID = ?"
                             u" AND LocationID = '165'"_s,
                             {film});
            } else {
                db().execute(u"UPDATE inventory.tbinvent SET OnHand = ? WHERE ItemID = ?"
                             u" AND LocationID = '165'"_s,
                             {stocked, film});
            }
        });
        const auto stockCard = [this] {
            return db().scalar(u"SELECT COUNT(*) FROM inventory.tbInvStockCard"_s).toInt();
        };
        int saved = 0;
        int refused = 0;
        const auto save = [&](Desked &d) {
            Desk desk;
            desk.answer(u"are on hand"_s);
            typeFilmCell(*d.w, 1, 2, QString::number(d.before + 2));
            const int lines = stockCard();
            d.w->cmdSave->click();
            if (d.w->Valid) {
                ++saved;
                return;
            }
            ++refused;
            EXPECT_TRUE(desk.shown.join(u" | "_s).contains(u"Film "_s))
                << desk.shown.join(u" | "_s).toStdString();
            EXPECT_EQ(stockCard(), lines) << "a refused save issued films";
            d.w->unload();
        };
        const bool hereFirst = between(0, 1) == 0;
        if (hereFirst) {
            save(here);
            m_desks.otherDesk([&] { save(there); });
        } else {
            m_desks.otherDesk([&] { save(there); });
            save(here);
        }
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(onHandOf(), 0.0);
        return u"film "_s + film + u" for "_s + here.request + u" and "_s + there.request
               + u" at two desks, "_s + (hereFirst ? u"this desk first"_s : u"the other desk first"_s);
    }

    // The standing bill lines of a request, on both bills.
    int standingLines(const QString &requestNum)
    {
        int n = 0;
        for (const QString &bill : {u"billing.tbBillOPDailyOut"_s, u"billing.tbBillDailyBill"_s}) {
            n += db().scalar(u"SELECT COUNT(*) FROM "_s + bill
                                 + u" WHERE RequestNum = ? AND COALESCE(RecordStatus, '') <> 'C'"_s,
                             {requestNum})
                     .toInt();
        }
        return n;
    }

    // A slip the walk saved, with X-ray requests still open, cancelled whole
    // or one line (the one the highlight rests on) from the cancellation
    // window; its requests and their bill lines are gone after.
    QString cancellation()
    {
        QStringList slips;
        for (const db::Row &r :
             db().select(u"SELECT DISTINCT RefNum, RequestNum FROM radiology.tbXRRequest"
                         u" WHERE COALESCE(SwFin, '') <> 'C' AND COALESCE(RefNum, '') <> ''"
                         u" ORDER BY RefNum, RequestNum"_s)) {
            if (!m_demoRequests.contains(r[1].toText()) && !slips.contains(r[0].toText())) {
                slips << r[0].toText();
            }
        }
        if (slips.isEmpty()) {
            return u"nothing: no open slip"_s;
        }
        const QString slip = slips.at(between(0, int(slips.size()) - 1));
        const bool perSlip = between(0, 1) == 0;
        const bool wasPerSlip = gCancelRequestBy;
        gCancelRequestBy = perSlip;
        const auto restore = qScopeGuard([wasPerSlip] { gCancelRequestBy = wasPerSlip; });
        gCancelRefNum = slip;
        Desk desk;
        desk.answer(u"Cancel "_s, forms::vbYes)
            .answer(u"Record Successfully Cancelled."_s)
            .answer(u"Abandon current entry?"_s, forms::vbYes);
        frmCancellation w;
        forms::setInput(w, u"RequestNum"_s, u"X-PICKED"_s);
        forms::setInput(w, u"chargeslip"_s, slip);
        w.load();
        dayofwork::showActive(w);
        QStringList listed;
        for (int r = 1; r < w.grdExams->Rows(); ++r) {
            const QString request = w.grdExams->TextMatrix(r, frmCancellation::kRequestNum);
            if (!request.isEmpty()) {
                listed << request;
            }
        }
        if (listed.isEmpty()) {
            w.unload();
            return slip + u": nothing listed"_s;
        }
        QStringList cancelled = listed;
        // The lines the window lists for the cancellation: code and department.
        QList<std::pair<QString, QString>> takenBack;
        for (int r = 1; r < w.grdExams->Rows(); ++r) {
            if (!w.grdExams->TextMatrix(r, frmCancellation::kRequestNum).isEmpty()) {
                takenBack.append({w.grdExams->TextMatrix(r, frmCancellation::kCode).trimmed(),
                                  w.grdExams->TextMatrix(r, frmCancellation::kRevenueID).trimmed()});
            }
        }
        if (!perSlip) {
            const int row = between(1, int(listed.size()));
            w.grdExams->setRow(row);
            w.grdExams_Click();
            cancelled = {w.grdExams->TextMatrix(row, frmCancellation::kRequestNum)};
            takenBack = {takenBack.at(row - 1)};
        }
        const QString idNum = db().scalar(u"SELECT MIN(TRIM(IdNum)) FROM radiology.tbRadiologyRequests"
                                          u" WHERE RefNum = ?"_s,
                                          {slip})
                                  .toText();
        m_till.open(db(), idNum);
        w.txtReason->setText(u"ordered twice"_s);
        w.cmdSave_Click();
        if (desk.shown.join(u" | "_s).contains(u"Record Successfully Cancelled."_s)) {
            for (const auto &[code, department] : std::as_const(takenBack)) {
                const auto back = m_till.reverse(idNum, slip, code,
                                                 chargeentry::isDoctorFeeDepartment(department));
                // A paid receipt line the request served waits to be served again.
                if (back && !back->receipt.isEmpty() && back->paidLineKnown) {
                    m_till.cashierTook(back->receipt, back->item, back->cashier);
                }
            }
        }
        EXPECT_TRUE(desk.shown.join(u" | "_s).contains(u"Record Successfully Cancelled."_s))
            << desk.shown.join(u" | "_s).toStdString();
        for (const QString &request : cancelled) {
            EXPECT_EQ(standingLines(request), 0) << request.toStdString() << " still charged";
        }
        return slip + (perSlip ? u" whole: "_s : u" line "_s) + cancelled.join(u", "_s);
    }

    // A credit memo on one line of a slip the walk charged to a visit or an
    // admission, and now and then its refund slip from the viewer.
    // A credit memo on a standing X-ray line of a slip.
    QString creditMemo()
    {
        return creditMemoOn(QString());
    }

    // A credit memo on an exam whose slip carries a doctor's fee: the fee
    // falls with the exam, on the bill as on the fee documents.
    QString creditExamWithFee()
    {
        return creditMemoOn(u" AND TRIM(L.ChargeKind) = 'E' AND EXISTS (SELECT 1 FROM %1 F"
                            u" WHERE F.RefNum = L.RefNum AND F.IDNum = L.IDNum"
                            u" AND F.ChargeKind = 'D' AND COALESCE(F.RecordStatus, '') = '')"_s);
    }

    // A credit memo on a standing X-ray line of a slip (bill alias L) that
    // meets `condition` (%1: the line's bill), drawn at random.
    QString creditMemoOn(const QString &condition)
    {
        struct Line
        {
            QString slip, idNum, hospNum, transDate, item;
        };
        QList<Line> lines;
        for (const QString &bill : {u"billing.tbBillOPDailyOut"_s, u"billing.tbBillDailyBill"_s}) {
            for (const db::Row &r :
                 db().select(u"SELECT DISTINCT L.RefNum, L.IDNum, L.TransDate, L.ItemID FROM "_s
                             + bill
                             + u" L WHERE L.RevenueID = 'XR' AND COALESCE(L.RecordStatus, '') = ''"
                               u" AND L.RefNum NOT LIKE 'OR%' AND L.RefNum NOT LIKE 'CC%'"_s
                             + (condition.isEmpty() ? QString() : condition.arg(bill))
                             + u" ORDER BY L.RefNum, L.ItemID"_s)) {
                const QString idNum = r[1].toText().trimmed();
                QString hospNum;
                for (const Visit &v : kVisits) {
                    if (QString::fromUtf16(v.idNum) == idNum) {
                        hospNum = QString::fromUtf16(v.hospNum);
                    }
                }
                for (const Admission &a : kAdmissions) {
                    if (QString::fromUtf16(a.idNum) == idNum) {
                        hospNum = QString::fromUtf16(a.hospNum);
                    }
                }
                if (!hospNum.isEmpty()) {
                    lines.append({r[0].toText().trimmed(), idNum, hospNum,
                                  r[2].toDateTime().date().toString(u"MM/dd/yyyy"_s),
                                  r[3].toText().trimmed()});
                }
            }
        }
        if (lines.isEmpty()) {
            return u"nothing: no standing line"_s;
        }
        const Line line = lines.at(between(0, int(lines.size()) - 1));
        Desk desk;
        desk.answer(u"Charge slip cancellation completed."_s)
            .answer(u"Cannot issue credit memo on procedures with request."_s)
            .answer(u"cannot be reversed here"_s);
        desk.on(u"frmReport"_s, [](forms::Form &f) { f.unload(); });
        frmCreditMemo w;
        forms::setInput(w, u"HospNum"_s, line.hospNum);
        forms::setInput(w, u"IdNum"_s, line.idNum);
        forms::setInput(w, u"RefNum"_s, line.slip);
        forms::setInput(w, u"TransDate"_s, line.transDate);
        forms::setInput(w, u"RoomID"_s, QString());
        w.load();
        dayofwork::showActive(w);
        int row = -1;
        for (int r = 1; r < w.grdExams->Rows() && row < 0; ++r) {
            if (w.grdExams->TextMatrix(r, frmCreditMemo::kItemID) == line.item
                && w.grdExams->TextMatrix(r, frmCreditMemo::kStatus).isEmpty()) {
                row = r;
            }
        }
        if (row < 0) {
            w.unload();
            return line.slip + u' ' + line.item + u": not listed"_s;
        }
        w.grdExams->setRow(row);
        const QString request = w.grdExams->TextMatrix(row, frmCreditMemo::kRequestNum);
        const qint64 listedAmount = unitsOf(w.grdExams->TextMatrix(row, frmCreditMemo::kAmount));
        m_till.open(db(), line.idNum);
        if (const dayofwork::TillLine *kept = m_till.line(line.idNum, line.slip, line.item)) {
            EXPECT_EQ(listedAmount, kept->amount)
                << "the credit memo lists " << line.item.toStdString() << " of "
                << line.slip.toStdString() << " at another amount than the till charged";
        }
        w.cmdSave_Click();
        const bool reversed = desk.shown.join(u" | "_s).contains(u"completed"_s);
        if (reversed) {
            // What goes back to the patient is what the cashier took for it.
            if (const auto back = m_till.reverse(line.idNum, line.slip, line.item)) {
                const auto refund = db().first(
                    u"SELECT Refund FROM radiology.tbRadioCreditMemo WHERE RefNum = ?"
                    u" AND ItemID = ? ORDER BY IssueDate DESC, RequestNum DESC LIMIT 1"_s,
                    {line.slip, line.item});
                m_till.expectRefund(m_step, line.idNum,
                                    std::min(back->cashier, back->amount - back->discount),
                                    refund ? database::moneyUnits((*refund)[0].variant()) : -1);
            }
        }
        if (reversed && between(0, 1) == 0) {
            testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
            w.optType(1).setValue(true);
            w.cmdPrint_Click();
        }
        w.unload();
        return line.slip + u' ' + line.item + u" of "_s + line.idNum
               + (reversed ? u" reversed"_s : u": "_s + desk.shown.join(u" | "_s));
    }

    // Two or three X-ray exams on one slip of the sponsor fund's patient, each
    // read by its own reader for its own fee and with its own professional
    // fee, typed with the clerk's keys; then every exam reversed in a random
    // order, by a credit memo or by a cancellation of that exam alone, and a
    // reversed exam or one of its fallen fees tried again. The walk keeps its
    // own record of the fees it typed for each exam, and the day's till:
    // after each reversal the bill holds the fees of the exams that stand and
    // no other, what stands charged moves by what fell, a second try moves
    // nothing, and once every exam is reversed the funds have all they gave
    // back; after the step every document of the account agrees with the till.
    QString examsWithTheirFees()
    {
        struct Fee
        {
            QString doctor;
            qint64 units = 0;
        };
        struct Exam
        {
            QString code, request;
            qint64 units = 0;
            QList<Fee> fees;
            bool standing = true;
        };
        const Visit *visit = nullptr;
        for (const Visit &v : kVisits) {
            if (QStringView(v.idNum) == u"26030004B") {
                visit = &v; // the sponsor fund's patient
            }
        }
        const QString idNum = QString::fromUtf16(visit->idNum);
        const auto fundUsed = [&] {
            return db().scalar(u"SELECT COALESCE(SUM(CAST(ROUND(UtilizedFund * 10000) AS BIGINT)),"
                               u" 0) FROM billing.tbPDAFAllocation WHERE HospNum = ?"_s,
                               {QString::fromUtf16(visit->hospNum)})
                .toInt();
        };
        QList<Exam> exams;
        QList<const char16_t *> codes(std::begin(kXRayExams), std::end(kXRayExams));
        std::shuffle(codes.begin(), codes.end(), m_random);
        const char16_t *const readers[] = {u"D1001", u"D1002"};
        for (int i = 0, n = between(2, 3); i < n; ++i) {
            Exam e;
            e.code = QString::fromUtf16(codes[i]);
            e.fees << Fee{QString::fromUtf16(pick(readers)), between(1, 3) * 50 * 10000}
                   << Fee{QString::fromUtf16(pick(readers)), between(1, 2) * 40 * 10000};
            exams << e;
        }
        const qint64 fundBefore = fundUsed();
        const qint64 chargedBefore = accountcheck::billedUnits(db(), idNum);
        Desk desk;
        answerTheDay(desk);
        auto w = openOutPatient(*visit);
        const auto type = [&](const QString &text) {
            w->txtEntry->setText(text);
            dayofwork::key(w->txtEntry, Qt::Key_Return, u"\r"_s);
        };
        for (int i = 0; i < exams.size(); ++i) {
            const Exam &e = exams[i];
            const int row = i + 1;
            if (w->grdTable->Col() == 1) {
                type(u"XR"_s);
            }
            type(e.code);
            const QHash<int, QString> typed = {
                {col::Quantity, u"1"_s},
                {col::Reader, e.fees[0].doctor},
                {col::ReaderFee, ris::Currency::fromUnits(e.fees[0].units).toText()},
                {col::PF, e.fees[1].doctor},
                {col::PFFee, ris::Currency::fromUnits(e.fees[1].units).toText()}};
            for (int presses = 0; presses < 12 && w->grdTable->Row() == row; ++presses) {
                if (!w->txtEntry->isVisible()) {
                    break;
                }
                const int at = w->grdTable->Col();
                if (typed.contains(at)) {
                    type(typed[at]);
                } else {
                    dayofwork::key(w->txtEntry, Qt::Key_Return, u"\r"_s);
                }
            }
            if (w->grdTable->Row() == row) {
                ADD_FAILURE() << "line " << row << " (" << e.code.toStdString() << ") not taken";
                return {};
            }
            exams[i].units = ris::Currency::fromText(w->grdTable->TextMatrix(row, col::Amount))
                                 .value_or(ris::Currency())
                                 .units();
        }
        saveToTill(*w, idNum, true,
                   [&] { saveAsShown(*w, idNum, &frmOutPatient::cmdSave_Click); });
        if (w->isLoaded()) {
            ADD_FAILURE() << "not saved: " << desk.shown.join(u" | "_s).toStdString();
            return {};
        }
        const QString slip = db().scalar(u"SELECT RefNum FROM billing.tbBillOPDailyOut"
                                         u" WHERE BillID = (SELECT MAX(BillID)"
                                         u" FROM billing.tbBillOPDailyOut WHERE IDNum = ?)"_s,
                                         {idNum})
                                 .toText();
        for (Exam &e : exams) {
            e.request = db().scalar(u"SELECT RequestNum FROM billing.tbBillOPDailyOut"
                                    u" WHERE RefNum = ? AND ItemID = ? AND ChargeKind = 'E'"_s,
                                    {slip, e.code})
                            .toText();
        }
        // The bill's standing fees of the slip against the till's.
        const auto feesAgree = [&](const QString &when) {
            QStringList expected;
            for (const Exam &e : std::as_const(exams)) {
                for (const Fee &f : e.fees) {
                    if (e.standing) {
                        expected << f.doctor + u' ' + ris::Currency::fromUnits(f.units).toText();
                    }
                }
            }
            QStringList found;
            for (const db::Row &r : db().select(u"SELECT ItemID, Amount FROM billing.tbBillOPDailyOut"
                                                u" WHERE RefNum = ? AND ChargeKind = 'D'"
                                                u" AND COALESCE(RecordStatus, '') <> 'C'"_s,
                                                {slip})) {
                found << r[0].toText().trimmed() + u' '
                             + ris::Currency::fromUnits(database::moneyUnits(r[1].variant())).toText();
            }
            expected.sort();
            found.sort();
            EXPECT_EQ(found, expected) << when.toStdString();
        };
        feesAgree(u"saved"_s);
        QStringList done;
        QList<int> order;
        for (int i = 0; i < exams.size(); ++i) {
            order << i;
        }
        std::shuffle(order.begin(), order.end(), m_random);
        // A credit memo on the listed line of the item: of the request when
        // one is given, else one already reversed.
        const auto creditLine = [&](const QString &item, const QString &request) {
            Desk memoDesk;
            memoDesk.answer(u"Charge slip cancellation completed."_s)
                .answer(u"reversed already"_s);
            frmCreditMemo m;
            forms::setInput(m, u"HospNum"_s, QString::fromUtf16(visit->hospNum));
            forms::setInput(m, u"IdNum"_s, idNum);
            forms::setInput(m, u"RefNum"_s, slip);
            forms::setInput(m, u"TransDate"_s, QString());
            forms::setInput(m, u"RoomID"_s, QString());
            m.load();
            dayofwork::showActive(m);
            for (int r = 1; r < m.grdExams->Rows(); ++r) {
                const bool chosen
                    = request.isEmpty()
                          ? !m.grdExams->TextMatrix(r, frmCreditMemo::kStatus).isEmpty()
                          : m.grdExams->TextMatrix(r, frmCreditMemo::kRequestNum) == request;
                if (m.grdExams->TextMatrix(r, frmCreditMemo::kItemID) == item && chosen) {
                    m.grdExams->setRow(r);
                    m.cmdSave_Click();
                    break;
                }
            }
            m.unload();
            return memoDesk.shown.join(u" | "_s);
        };
        for (const int i : order) {
            Exam &e = exams[i];
            const qint64 charged = accountcheck::billedUnits(db(), idNum);
            const bool credit = between(0, 1) == 0;
            m_till.open(db(), idNum);
            if (credit) {
                const QString shown = creditLine(e.code, e.request);
                EXPECT_TRUE(shown.contains(u"completed"_s)) << shown.toStdString();
            } else {
                gCancelRequestBy = false;
                gCancelRefNum = slip;
                Desk cancelDesk;
                cancelDesk.answer(u"Cancel "_s, forms::vbYes)
                    .answer(u"Record Successfully Cancelled."_s);
                frmCancellation c;
                forms::setInput(c, u"RequestNum"_s, u"X-PICKED"_s);
                forms::setInput(c, u"chargeslip"_s, slip);
                c.load();
                dayofwork::showActive(c);
                for (int r = 1; r < c.grdExams->Rows(); ++r) {
                    if (c.grdExams->TextMatrix(r, frmCancellation::kRequestNum) == e.request) {
                        c.grdExams->setRow(r);
                        c.grdExams_Click();
                    }
                }
                c.txtReason->setText(u"ordered twice"_s);
                c.cmdSave_Click();
                EXPECT_TRUE(cancelDesk.shown.join(u" | "_s).contains(u"Successfully"_s))
                    << cancelDesk.shown.join(u" | "_s).toStdString();
            }
            e.standing = false;
            // The till takes the exam back with the fees typed for it.
            EXPECT_TRUE(m_till.reverse(idNum, slip, e.code).has_value())
                << "the till never saw " << e.code.toStdString() << " of " << slip.toStdString();
            qint64 fell = e.units;
            for (const Fee &f : e.fees) {
                fell += f.units;
            }
            const QString what = (credit ? u"credited "_s : u"cancelled "_s) + e.code;
            done << what;
            EXPECT_EQ(charged - accountcheck::billedUnits(db(), idNum), fell) << what.toStdString();
            feesAgree(what);
            EXPECT_TRUE(accountcheck::booksBalance(db())) << what.toStdString();
            // Tried again, the exam or one of the fees that fell with it:
            // refused, nothing moves.
            const qint64 after = accountcheck::billedUnits(db(), idNum);
            const QString again = between(0, 1) == 0
                                      ? creditLine(e.code, e.request)
                                      : creditLine(e.fees[between(0, 1)].doctor, QString());
            EXPECT_FALSE(again.contains(u"completed"_s)) << what.toStdString();
            EXPECT_EQ(after, accountcheck::billedUnits(db(), idNum)) << what.toStdString();
        }
        EXPECT_EQ(accountcheck::billedUnits(db(), idNum), chargedBefore);
        EXPECT_EQ(fundUsed(), fundBefore);
        return idNum + u' ' + slip + u": "_s + done.join(u", "_s);
    }

    // The administrator changes an X-ray exam's build in the exam window: a
    // supply's quantity, or the list emptied (and typed back as the demo keeps
    // it the next time). Slips saved before keep what they issued, and a later
    // cancellation gives back that, not the build of the day.
    // Two desks at one request: two windows loaded on the same ward request,
    // booking or paid receipt, saved in either order (the first saves, the
    // second is refused and charges nothing), or the ward's request revoked
    // between the load and the save. The books are checked between the saves.
    QString secondDesk()
    {
        switch (between(0, 3)) {
        case 0:
            return secondDeskWardRequest(false);
        case 1:
            return secondDeskWardRequest(true);
        case 2:
            return secondDeskBooking();
        default:
            return secondDeskReceipt();
        }
    }

    // What a save at one of the two desks did: it charged, or it was refused
    // with nothing charged.
    struct DeskSaves
    {
        int saved = 0;
        int refused = 0;
        QString order;
    };
    template <class W> void saveAtDesk(W &w, const QString &idNum, DeskSaves &saves)
    {
        const qint64 before = accountcheck::billedUnits(db(), idNum);
        saveToTill(w, idNum, true, [&] { w.cmdSave_Click(); }, m_deskReceipt);
        if (w.isLoaded()) {
            ++saves.refused;
            EXPECT_EQ(accountcheck::billedUnits(db(), idNum), before) << "a refused save charged";
            w.unload();
        } else {
            ++saves.saved;
        }
        EXPECT_TRUE(accountcheck::booksBalance(db())) << "after a save at one of two desks";
    }
    // Saves the two windows, this desk's first or the other's first.
    template <class W> void saveBoth(W &here, W &there, const QString &idNum, DeskSaves &saves)
    {
        const bool hereFirst = between(0, 1) == 0;
        saves.order = hereFirst ? u"this desk first"_s : u"the other desk first"_s;
        const auto saveHere = [&] { m_desks.otherDesk([&] { saveAtDesk(here, idNum, saves); }); };
        if (hereFirst) {
            saveHere();
            saveAtDesk(there, idNum, saves);
        } else {
            saveAtDesk(there, idNum, saves);
            saveHere();
        }
    }

    // A ward request processed from the pending board at both desks, or
    // revoked at the other desk while this desk has it open.
    QString secondDeskWardRequest(bool revoked)
    {
        const Admission &a = pick(kAdmissions);
        const QString idNum = QString::fromUtf16(a.idNum);
        const QString item = QString::fromUtf16(pick(kXRayExams));
        const QString number = wardRequest(a, item);
        const bool wasAll = gLoadAllWardItems;
        const bool wasAutoLoad = gAutoLoadPendingRequests;
        gLoadAllWardItems = false;
        gAutoLoadPendingRequests = true;
        const auto restore = qScopeGuard([wasAll, wasAutoLoad] {
            gLoadAllWardItems = wasAll;
            gAutoLoadPendingRequests = wasAutoLoad;
        });
        // The board of the desk working now opens the request's window. An
        // exam the ward asked for twice leaves the window unsaveable: it stays
        // with the ward (see wardHandOver), and the step does nothing.
        bool leftWithTheWard = false;
        const auto process = [&](const std::function<void(frmInPatient &)> &clerk) {
            Desk desk;
            answerTheDay(desk);
            desk.answer(u"Nothing was saved:"_s)
                .answer(u"Exam already selected."_s)
                .answer(u"Abandon current entry?"_s, forms::vbYes);
            desk.on(u"frmInPatient"_s, [&](forms::Form &f) {
                auto &w = static_cast<frmInPatient &>(f);
                w.txtReason->setText(u"Cough"_s);
                if (!w.cmdSave->isEnabled()) {
                    leftWithTheWard = true;
                }
                if (!leftWithTheWard) {
                    clerk(w);
                }
                if (w.isLoaded()) {
                    w.unload();
                }
            });
            frmNursingRequest board;
            board.load();
            for (int r = 1; r < board.grdRequest->Rows(); ++r) {
                if (board.grdRequest->TextMatrix(r, frmNursingRequest::colRequestNum) == number) {
                    board.grdRequest->setRow(r);
                    board.grdRequest_Click();
                    board.cmdProcess_Click();
                    return;
                }
            }
            ADD_FAILURE() << number.toStdString() << " not on the pending board";
        };
        DeskSaves saves;
        process([&](frmInPatient &here) {
            m_desks.otherDesk([&] {
                if (revoked) {
                    NursingRequestData::revokeRequest(appDb(), {idNum, item, number}, u"9001"_s);
                    return;
                }
                process([&](frmInPatient &there) { saveBoth(here, there, idNum, saves); });
            });
            if (revoked) {
                saveAtDesk(here, idNum, saves);
            }
        });
        if (leftWithTheWard) {
            return u"nothing: "_s + number + u' ' + item + u" of "_s + idNum
                   + u" was asked for twice, left with the ward"_s;
        }
        EXPECT_EQ(saves.saved, revoked ? 0 : 1);
        EXPECT_EQ(saves.refused, 1);
        return number + u' ' + item + u" of "_s + idNum
               + (revoked ? u": revoked at the other desk, then saved"_s
                          : u": processed at two desks, "_s + saves.order);
    }

    // A visit's exam booked for today, processed at both desks.
    QString secondDeskBooking()
    {
        const Visit &v = pick(kVisits);
        const QString idNum = QString::fromUtf16(v.idNum);
        const QString exam = QString::fromUtf16(pick(kXRayExams));
        try {
            db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
                      {QString(),
                       db().serverDateTime().date(),
                       u"2:00:00 PM"_s,
                       QString::fromUtf16(v.hospNum),
                       idNum,
                       u"REF"_s,
                       exam,
                       u"9001"_s,
                       u"XR"_s,
                       u"D2001"_s});
        } catch (const db::Error &) {
            return u"nothing: "_s + exam + u" is booked for "_s + idNum + u" today already"_s;
        }
        Desk desk;
        answerTheDay(desk);
        desk.answer(u"Nothing was saved:"_s).answer(u"Missed booking"_s);
        const auto open = [&] {
            auto w = std::make_unique<frmOutPatient>();
            forms::setInput(*w, u"SchedRequest"_s, true);
            forms::setInput(*w, u"IdNum"_s, idNum);
            w->txtOPDNo->setText(idNum);
            w->txtHospNo->setText(QString::fromUtf16(v.hospNum));
            w->txtSname->setText(QString::fromUtf16(v.last));
            w->txtFname->setText(QString::fromUtf16(v.first));
            w->load();
            w->txtDoctorID->setText(u"D2001"_s);
            w->txtDoctor->setText(u"Garcia, Jose"_s);
            w->txtReason->setText(u"Cough"_s);
            return w;
        };
        DeskSaves saves;
        auto here = open();
        m_desks.otherDesk([&] {
            auto there = open();
            saveBoth(*here, *there, idNum, saves);
        });
        EXPECT_EQ(saves.saved, 1);
        EXPECT_EQ(saves.refused, 1);
        return exam + u" booked today for "_s + idNum + u": processed at two desks, "_s
               + saves.order;
    }

    // A paid receipt handed from the cash list to both desks.
    QString secondDeskReceipt()
    {
        const auto paid = paidToServe();
        if (!paid || !paid->second) {
            return u"nothing paid to serve at two desks"_s;
        }
        const auto &[orNumber, visit] = *paid;
        return serveAtTwoDesks(orNumber, visit);
    }
    QString serveAtTwoDesks(const QString &orNumber, const Visit *visit)
    {
        const QString idNum = QString::fromUtf16(visit->idNum);
        DeskSaves saves;
        m_deskReceipt = orNumber;
        const auto done = qScopeGuard([this] { m_deskReceipt.clear(); });
        handPaidReceipt(orNumber, *visit, [&](frmOutPatient &here) {
            m_desks.otherDesk([&] {
                handPaidReceipt(orNumber, *visit, [&](frmOutPatient &there) {
                    saveBoth(here, there, idNum, saves);
                });
            });
        });
        EXPECT_EQ(saves.saved, 1);
        EXPECT_EQ(saves.refused, 1);
        return orNumber + u" of "_s + idNum + u": served at two desks, "_s + saves.order;
    }

    // --- receipts of every kind --------------------------------------------

    // A receipt number as one of the cashier's books writes it: an official
    // receipt, one written in small letters, or digits alone.
    QString receiptOfAnyBook()
    {
        switch (between(0, 2)) {
        case 0:
            return nextReceipt(u"OR-"_s);
        case 1:
            return nextReceipt(u"or-"_s);
        default:
            return nextReceipt(QString());
        }
    }
    // The visit's assessment of the lines, typed and saved in the assessment
    // window, and paid: at the cashier under a receipt of any book, or by hand
    // and posted in the back-log (byHand, else now and then). The receipt;
    // empty when the assessment was not saved.
    QString assessAndPay(const Visit &v, const QList<Planned> &lines, bool byHand = false)
    {
        const QString idNum = QString::fromUtf16(v.idNum);
        const QString last = u"SELECT MAX(AssessID) FROM billing.tbCashAssessment"_s;
        const qint64 before = db().scalar(last).toText().toLongLong();
        assessmentOf(v, false, lines);
        const QString refNum
            = db().scalar(u"SELECT MIN(RefNum) FROM billing.tbCashAssessment"
                          u" WHERE AssessID > ? AND TRIM(IdNum) = ?"_s,
                          {before, idNum})
                  .toText();
        EXPECT_FALSE(refNum.isEmpty()) << "no assessment of " << idNum.toStdString();
        if (refNum.isEmpty()) {
            return {};
        }
        if (byHand || between(0, 2) == 0) {
            const QString receipt = nextReceipt(u"BL-"_s);
            postBackLog(refNum, receipt);
            return receipt;
        }
        const QString receipt = receiptOfAnyBook();
        db().execute(u"UPDATE billing.tbCashAssessment SET ORNumber = ? WHERE RefNum = ?"_s,
                     {receipt, refNum});
        cashierTakes(refNum, receipt);
        return receipt;
    }
    // The receipt's paid lines (exams and supplies, not fees) no request has
    // served: "item quantity" each.
    QStringList unservedOf(const QString &receipt)
    {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT ItemID, Quantity FROM billing.tbCashAssessment"
                         u" WHERE ORNumber = ? AND ServedDate IS NULL"
                         u" AND COALESCE(isDoctorFee, '') <> '1'"
                         u" AND COALESCE(RecordStatus, '') NOT IN ('R', 'C') ORDER BY AssessID"_s,
                         {receipt})) {
            out << r[0].toText() + u' ' + QString::number(r[1].toDouble());
        }
        return out;
    }
    // A demo visit other than the sponsor fund's, whose receipts the fund
    // window would interrupt.
    const Visit &visitWithReceipts()
    {
        const Visit &v = pick(kVisits);
        return QStringView(v.hospNum) == u"100003" ? kVisits[0] : v;
    }

    // An exam and a film from stock assessed, paid under a receipt of any
    // book, and served through the cash patient listing: the film is issued
    // from its stock, both paid lines are served, and nothing is left of the
    // receipt to serve.
    QString paidSupply()
    {
        const Visit &v = visitWithReceipts();
        const QString film = QString::fromUtf16(pick(kFilms));
        gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(film);
        const QList<Planned> lines{{u"XR"_s, QString::fromUtf16(pick(kXRayExams)), u"1"_s, {}},
                                   {u"XS"_s, u"FILM"_s, QString::number(between(1, 2)), {}}};
        const QString receipt = assessAndPay(v, lines);
        if (receipt.isEmpty()) {
            return u"assessment of "_s + describe(lines) + u": not saved"_s;
        }
        const QStringList paid = unservedOf(receipt);
        EXPECT_EQ(paid.size(), 2) << paid.join(u", "_s).toStdString();
        QStringList shown;
        bool saved = false;
        handPaidReceipt(receipt, v, [&](frmOutPatient &w) {
            for (int r = 1; r < w.grdTable->Rows(); ++r) {
                if (!w.grdTable->TextMatrix(r, col::Code).isEmpty()) {
                    shown << w.grdTable->TextMatrix(r, col::Code);
                }
            }
            saved = saveToTill(w, QString::fromUtf16(v.idNum), true, [&] { w.cmdSave_Click(); },
                               receipt);
        });
        EXPECT_TRUE(saved);
        EXPECT_EQ(shown.size(), 2) << shown.join(u", "_s).toStdString();
        EXPECT_EQ(unservedOf(receipt), QStringList());
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM inventory.tbInvStockCard WHERE RefNum = ?"
                              u" AND ItemID = ? AND EntryKind = 'I' AND Amount <> 0"_s,
                              {receipt, film})
                      .toInt(),
                  1)
            << film.toStdString() << " issued under " << receipt.toStdString();
        return receipt + u" of "_s + QString::fromUtf16(v.idNum) + u": "_s + describe(lines);
    }

    // Two exams assessed and paid; the clerk types the receipt and the first
    // exam alone into the out-patient window and saves. The second, paid,
    // stays on the cash lists: the listing hands it on by itself, and it is
    // served now or later in the day.
    QString receiptInPart()
    {
        const Visit &v = visitWithReceipts();
        const QList<Planned> lines{{u"XR"_s, u"XR001"_s, u"1"_s, {}},
                                   {u"XR"_s, QString::fromUtf16(kXRayExams[between(1, 2)]),
                                    u"1"_s, {}}};
        const QString receipt = assessAndPay(v, lines);
        if (receipt.isEmpty()) {
            return u"assessment of "_s + describe(lines) + u": not saved"_s;
        }
        // The receipt's paid lines (a default film may come with an exam).
        QStringList left = unservedOf(receipt);
        EXPECT_TRUE(left.removeOne(lines.first().code + u" 1"_s)) << left.join(u", "_s).toStdString();
        Desk desk;
        answerTheDay(desk);
        auto w = openOutPatient(v);
        w->txtORNo->setText(receipt);
        typeLines(*w, {lines.first()});
        EXPECT_TRUE(saveToTill(*w, QString::fromUtf16(v.idNum), true,
                               [&] { w->cmdSave_Click(); }, receipt))
            << desk.shown.join(u" | "_s).toStdString();
        w.reset();
        EXPECT_EQ(unservedOf(receipt), left);
        QString what = receipt + u" of "_s + QString::fromUtf16(v.idNum) + u": "_s
                       + lines.first().code + u" served, "_s + lines.last().code;
        if (between(0, 1) == 0) {
            return what + u" left for later"_s;
        }
        QStringList handed;
        bool saved = false;
        EXPECT_TRUE(handPaidReceipt(receipt, v, [&](frmOutPatient &listed) {
            for (int r = 1; r < listed.grdTable->Rows(); ++r) {
                if (!listed.grdTable->TextMatrix(r, col::Code).isEmpty()) {
                    handed << listed.grdTable->TextMatrix(r, col::Code);
                }
            }
            saved = saveToTill(listed, QString::fromUtf16(v.idNum), true,
                               [&] { listed.cmdSave_Click(); }, receipt);
        }));
        EXPECT_TRUE(saved);
        QStringList leftCodes;
        for (const QString &line : left) {
            leftCodes << line.section(u' ', 0, 0);
        }
        EXPECT_EQ(handed, leftCodes);
        EXPECT_EQ(unservedOf(receipt), QStringList());
        return what + u" served after"_s;
    }

    // An exam assessed and paid by hand, posted in the back-log under a
    // number without "OR", then handed from the
    // cash list to two desks: one serves it, the other is refused.
    QString backLogAtTwoDesks()
    {
        const Visit &v = visitWithReceipts();
        const QList<Planned> lines{{u"XR"_s, QString::fromUtf16(pick(kXRayExams)), u"1"_s, {}}};
        const QString receipt = assessAndPay(v, lines, true);
        if (receipt.isEmpty()) {
            return u"assessment of "_s + describe(lines) + u": not saved"_s;
        }
        const QString what = serveAtTwoDesks(receipt, &v);
        EXPECT_EQ(unservedOf(receipt), QStringList());
        return what;
    }

    QString buildChange()
    {
        namespace sc = chargeentry::examsupplycol;
        const auto &[exam, word] = pick(kBuiltExams);
        const QString code = QString::fromUtf16(exam);
        Desk desk;
        desk.answer(u"The entry has been saved."_s);
        frmExamBuild w;
        if (!dayofwork::editExam(w, QString::fromUtf16(word), code)) {
            ADD_FAILURE() << code.toStdString() << " not opened in the exam window: "
                          << desk.shown.join(u" | "_s).toStdString();
            return code + u": not opened"_s;
        }
        auto &g = *w.grdSupplies;
        QString change;
        if (g.Rows() < 2 || g.TextMatrix(1, sc::Code).trimmed().isEmpty()) {
            const db::Rows &demo = m_demoBuilds.value(code);
            g.setRows(int(demo.size()) + 2);
            for (int i = 0; i < int(demo.size()); ++i) {
                const db::Row &d = demo[std::size_t(i)];
                g.setTextMatrix(i + 1, sc::Department, d[u"RevenueID"_s].toText());
                g.setTextMatrix(i + 1, sc::Code, d[u"ItemID"_s].toText());
                g.setTextMatrix(i + 1, sc::Exam, d[u"ItemDesc"_s].toText());
                g.setTextMatrix(i + 1, sc::Quantity, d[u"Quantity"_s].toText());
                g.setTextMatrix(i + 1, sc::Location, d[u"Location"_s].toText());
                g.setTextMatrix(i + 1, sc::InventoryCode, d[u"InventoryCode"_s].toText());
            }
            change = u"typed back as the demo keeps it"_s;
        } else if (between(0, 2) == 0) {
            for (int r = 1; r < g.Rows(); ++r) {
                g.setTextMatrix(r, sc::Code, QString());
            }
            change = u"emptied"_s;
        } else {
            const QString quantity = QString::number(between(1, 4));
            g.setTextMatrix(1, sc::Quantity, quantity);
            change = g.TextMatrix(1, sc::Code) + u" x"_s + quantity;
        }
        w.cmdSave->click();
        EXPECT_TRUE(desk.shown.contains(u"The entry has been saved."_s))
            << desk.shown.join(u" | "_s).toStdString();
        w.unload();
        return code + u' ' + change;
    }

    QString play(Op op)
    {
        switch (op) {
        case Op::OutPatientSave: return outPatientSave();
        case Op::Assessment: return assessment();
        case Op::Payment: return payment();
        case Op::ServePaid: return servePaid();
        case Op::InPatientSave: return inPatientSave();
        case Op::WardHandOver: return wardHandOver(false);
        case Op::SendForPayment: return wardHandOver(true);
        case Op::LateCharge: return lateCharge();
        case Op::Cancellation: return cancellation();
        case Op::CreditMemo: return creditMemo();
        case Op::BuildChange: return buildChange();
        case Op::UnifiedSectionsSave: return unifiedSectionsSave();
        case Op::CreditExamWithFee: return creditExamWithFee();
        case Op::AdmissionLateChargeOnReceipt: return admissionLateChargeOnReceipt();
        case Op::ExamsWithTheirFees: return examsWithTheirFees();
        case Op::ManualFeeBill: return manualFeeBill();
        case Op::BackLog: return backLog();
        case Op::FilmsUsed: return filmCounts<frmFilmsUsedEntry>();
        case Op::FilmsWasted: return filmCounts<frmFilmsWasteEntry>();
        case Op::FilmInventory: return filmInventory();
        case Op::LastFilms: return lastFilms();
        case Op::Revoke: return revoke();
        case Op::HurriedClerk: return hurriedClerk();
        case Op::PaidSupply: return paidSupply();
        case Op::ReceiptInPart: return receiptInPart();
        case Op::BackLogAtTwoDesks: return backLogAtTwoDesks();
        case Op::SecondDesk:
            return secondDesk();
        }
        return {};
    }

    // The walk: each step drawn from the seed, played, and the books checked.
    std::map<Op, int> walk(quint32 seed, int steps)
    {
        m_random.seed(seed);
        for (const db::Row &r : db().select(u"SELECT RequestNum FROM radiology.tbXRRequest"_s)) {
            m_demoRequests.insert(r[0].toText());
        }
        std::map<Op, int> played;
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer tillClock;
        qint64 tillMs = 0;
        EXPECT_TRUE(accountcheck::booksBalance(db())) << "before the first step";
        // The day opens with what the cashier took before it on lines no
        // request has served yet.
        for (const db::Row &r : db().select(u"SELECT ORNumber, ItemID, Amount"
                                            u" FROM billing.tbCashAssessment"
                                            u" WHERE COALESCE(TRIM(ORNumber), '') <> ''"
                                            u" AND ServedDate IS NULL"
                                            u" AND COALESCE(RecordStatus, '') NOT IN ('R', 'C')"
                                            u" ORDER BY AssessID"_s)) {
            m_till.cashierTook(r[0].toText(), r[1].toText(), database::moneyUnits(r[2].variant()));
        }
        // After a step, what is owed and the stock are compared where the step
        // changed them; every other rule over the whole books.
        accountcheck::Baseline books = accountcheck::takeBaseline(db());
        for (int step = 1; step <= steps; ++step) {
            const Op op = draw();
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", step " << step << ": "
                                              << opName(op));
            m_step = step;
            const QString what = play(op);
            SCOPED_TRACE(what.toStdString());
            tillClock.start();
            for (const dayofwork::TillFinding &f : m_till.compare(db(), step)) {
                ADD_FAILURE() << "the till: " << f.toText().toStdString();
            }
            tillMs += tillClock.elapsed();
            if (qEnvironmentVariableIsSet("RIS_DAY_OF_WORK_TRACE")) {
                qInfo("step %d %s: %s", step, opName(op), qPrintable(what));
            }
            if (!what.startsWith(u"nothing"_s)) {
                ++played[op]; // a step that found nothing to do did not run
            }
            EXPECT_TRUE(accountcheck::booksBalance(db(), books));
            if (HasFailure()) {
                ADD_FAILURE() << "stopped at step " << step << " (" << opName(op)
                              << "): " << what.toStdString();
                break;
            }
        }
        RecordProperty("walk_ms", int(clock.elapsed()));
        RecordProperty("till_ms", int(tillMs));
        if (qEnvironmentVariableIsSet("RIS_DAY_OF_WORK_TRACE")) {
            qInfo("walk %lld ms, of which the till %lld ms (%d account comparisons)",
                  clock.elapsed(), tillMs, m_till.comparisons());
        }
        return played;
    }

    static int steps(int fallback)
    {
        const int n = qEnvironmentVariableIntValue("RIS_DAY_OF_WORK_STEPS");
        return n > 0 ? n : fallback;
    }
    static quint32 seed(quint32 fallback)
    {
        bool ok = false;
        const quint32 s = qEnvironmentVariable("RIS_DAY_OF_WORK_SEED").toUInt(&ok);
        return ok ? s : fallback;
    }

    // The receipt a clerk at two desks serves.
    QString m_deskReceipt;
    // A receipt's number when the out-patient and late-charge saves serve
    // its paid lines: an official receipt (O.R.), or any receipt the walk saw
    // the cashier take (a back-log one too); else none.
    QString officialReceipt(const QString &receipt) const
    {
        return receipt.startsWith(u"OR"_s) || m_till.took(receipt) ? receipt : QString();
    }
    dayofwork::Till m_till;
    QString m_fundsWere; // the set-up's fund switch before the day
    int m_step = 0;
    std::mt19937 m_random;
    bool m_dealt = false; // the kinds dealt from a deck, not drawn one by one
    QList<Op> m_deck;
    mainwindowtest::SecondDesk m_desks; // the second desk of the day's steps at two desks
    int m_receipts = 0;
    int m_wardRequests = 0;
    QSet<QString> m_demoRequests; // the demo's own requests, before the walk
    QHash<QString, db::Rows> m_demoBuilds; // each built X-ray exam's supplies
};

constexpr int kSteps = 300;

TEST_P(DayOfWorkTest, DayOfWorkSeed1)
{
    walk(seed(1), steps(kSteps));
}

TEST_P(DayOfWorkTest, DayOfWorkSeed777)
{
    walk(seed(777), steps(kSteps));
}

// One fixed day, longer than the others, runs every operation at least ten
// times: its kinds are dealt from a shuffled deck of their weights.
TEST_P(DayOfWorkTest, DayOfWorkRunsEveryOperation)
{
    m_dealt = true;
    const auto played = walk(424242, 600);
    for (const auto &[op, weight] : kWeights) {
        if (weight == 0) {
            continue; // left out of the day (see kWeights)
        }
        const auto it = played.find(op);
        EXPECT_GE(it == played.end() ? 0 : it->second, 10) << opName(op);
    }
}

} // namespace

RIS_INSTANTIATE_DB_TEST(DayOfWorkTest);
