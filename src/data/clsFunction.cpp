/*
 * Gives the program one shared object for reader's rates, patient search, cardiology requests,
 * stock and log postings, the e-mail check and the mark that a result is being entered. Many of
 * its methods only pass their values to a stored procedure or to the module that does the work.
 * GetPatient leaves the patient it found in the object's fields, which everyone using gFunctions()
 * shares, so they must be read before another search replaces them. The two methods for the
 * ongoing mark may also reload the department list.
 */
#include "data/clsFunction.h"

#include "data/ActivityLog.h"
#include "data/OngoingMarker.h"
#include "data/StockCard.h"
#include "data/frmListPrevPatients.h"
#include "database/SectionTables.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<clsFunction> &sharedFunctions()
{
    static std::unique_ptr<clsFunction> instance;
    return instance;
}

void resetSharedFunctions()
{
    // Destroys the object, and the next gFunctions() builds a new one with fresh fields. A
    // reference taken before the reset must not be used after it.
    sharedFunctions().reset();
}

RIS_REGISTER_PROGRAM_RESET(sharedFunctions, resetSharedFunctions)

// The characters no e-mail address of a patient may hold, the blank included.
const QString kEmailForbidden = u"!#$%^&*()=+{}[]|\\;:'/?>,< "_s;

// A request of another section is marked in its own table; the department list
// is read again for it, the current section staying as it is.
void reloadDepartmentsFor(const QString &revenueID)
{
    if (revenueID != gRevenueID) {
        ModFunc::LoadUserDepartments(true);
    }
}

} // namespace

clsFunction &gFunctions()
{
    auto &instance = sharedFunctions();
    // Created on first use, and again on the first use after a reset.
    if (!instance) {
        instance = std::make_unique<clsFunction>();
    }
    return *instance;
}

ris::Currency
clsFunction::ReaderRate(const QString &RevenueID, const QString &ExamCode, const QString &RateClass)
{
    // Any section other than "HS" raises an error instead of returning an empty rate, so a caller
    // cannot mistake it for an exam without a fee.
    if (RevenueID != u"HS"_s) {
        throw db::Error(ris::kErrRaised,
                        u"ReaderRate"_s,
                        u"The reader's rate is kept only for the heart station's exams."_s);
    }
    const auto row
        = appDb().first(u"SELECT * FROM build_file.tbCoHSExam WHERE HSExamID = ?"_s, {ExamCode});
    // An unknown exam gives a default Currency, as does a fee stored as null; neither is an error.
    if (!row) {
        return {};
    }
    // Only a single capital letter from A to E picks its own column. "C" reads ProfFeeC, while an
    // empty class, "c" or "AB" falls back to ProfFeeA. The check also limits the column name to
    // those five.
    const bool inRange = RateClass.size() == 1 && RateClass[0] >= u'A' && RateClass[0] <= u'E';
    const db::Value fee = (*row)[u"ProfFee"_s + (inRange ? RateClass : u"A"_s)];
    if (fee.isNull()) {
        return {};
    }
    // The text is tried first because it keeps the decimals exact. The double is used only when
    // the text cannot be read as currency, and a default Currency when that fails too.
    if (const auto exact = ris::Currency::fromText(fee.toText())) {
        return *exact;
    }
    return ris::Currency::fromDouble(fee.toDouble()).value_or(ris::Currency());
}

void clsFunction::SaveRequestItems(const QString &v1,
                                   const QString &v2,
                                   const QString &v3,
                                   const QString &v4,
                                   const QString &v5,
                                   double v6,
                                   double v7,
                                   const QString &v8,
                                   const QString &v9,
                                   const QString &v10,
                                   const QString &v11,
                                   const QString &v12,
                                   const QString &v13)
{
    // The arguments go by position, so this order must match the procedure's: v13 is second, v12
    // sixth and v11 tenth. As plain decimal text, 1500000 stays "1500000" and does not become
    // "1.5e+06".
    forms::guarded(
        [&] {
            // The cardiology module takes the values in its own order; the two
            // numbers travel as plain decimal text.
            appDb().call(u"Cardio.dbo.spHrt_SaveRequestItems"_s,
                         {v1,
                          v13,
                          v4,
                          v2,
                          v3,
                          v12,
                          v5,
                          QString::number(v6, 'f', QLocale::FloatingPointShortest),
                          QString::number(v7, 'f', QLocale::FloatingPointShortest),
                          v11,
                          v8,
                          v9,
                          v10});
        },
        {u"ERROR : "_s, QString(), forms::vbInformation, u"Message"_s});
}

bool clsFunction::GetPatient(const QString &PatientType, QString &SearchString)
{
    // Searches, and when nothing is found lets the user pick from a list and searches again with
    // the picked number. The loop ends when a row is found or the picker closes without a choice.
    for (;;) {
        const auto rows = appDb().call(u"Radiology.dbo.Radio_SearchPreviousPatient"_s,
                                       {gRevenueID, PatientType, 2, SearchString});
        if (!rows.isEmpty()) {
            // When several patients match, the first row is taken without asking.
            const auto &r = rows.first();
            // An out-patient has no room and a walk-in no account: those read
            // as empty rather than failing the look-up.
            HospNum = r[u"HospNum"_s].toText();
            IdNum = r[u"IdNum"_s].toText();
            RoomID = r[u"RoomID"_s].toText();
            AccountNum = r[u"AccountNum"_s].toText();
            FullName = r[u"FullName"_s].toText();
            LastName = r[u"LastName"_s].toText();
            FirstName = r[u"FirstName"_s].toText();
            MiddleName = r[u"MiddleName"_s].toText();
            RequestDoctor = r[u"RequestDoctor"_s].toText();
            Age = r[u"Age"_s].toText();
            return true;
        }
        frmListPrevPatients picker;
        picker.Patient_Type = PatientType;
        picker.POption = u"1"_s;
        picker.SearchString = SearchString;
        forms::showModal(picker);
        // Giving up leaves the fields as they were, so after false they may still hold the patient
        // of an earlier search.
        if (picker.Idnumber.isEmpty()) {
            return false;
        }
        // SearchString is the caller's own variable, so after a pick the caller sees the chosen
        // number in place of the typed text.
        SearchString = picker.Idnumber;
    }
}

void clsFunction::Update_LogFile(const QString &EmployeeID, const QString &Remarks)
{
    ActivityLog::Update_LogFile(EmployeeID, Remarks);
}

void clsFunction::NewLog_Update_LogFile(const QString &EmployeeCode,
                                        const QString &RequestNum,
                                        const QString &idNum,
                                        const QString &hospNum,
                                        const QString &RevenueID,
                                        const QString &ItemID,
                                        const QString &Remarks)
{
    ActivityLog::NewLog_Update_LogFile(
        EmployeeCode, RequestNum, idNum, hospNum, RevenueID, ItemID, Remarks);
}

void clsFunction::Save_StockPharmaCSRItem(const QString &hospNum,
                                          const QString &idNum,
                                          const QString &ItemID,
                                          const QString &RefNum,
                                          double Quantity,
                                          double Amount,
                                          const QString &RequestedBy,
                                          const QString &LocationID,
                                          const QString &roomID,
                                          const QString &RequestNum,
                                          const QString &RevenueID)
{
    // Amount fills the line's price. The request number goes as a separate argument, and the
    // line's own RequestNum stays empty. An error from the posting is not caught here and reaches
    // the caller.
    ModFunc::PostStockPharmaCSRItem({u"CS"_s,
                                     hospNum,
                                     idNum,
                                     ItemID,
                                     RefNum,
                                     Quantity,
                                     Amount,
                                     RequestedBy,
                                     LocationID,
                                     roomID},
                                    RevenueID,
                                    RequestNum);
}

QString clsFunction::Get_InventoryType(const QString &LocationID)
{
    // A type stored as null reads as empty. Blanks around the location are removed before the
    // comparison.
    return appDb()
        .scalar(u"SELECT COALESCE(InventoryType, '') AS InventoryType FROM inventory.tbInvLocation"
                u" WHERE LocationID = ?"_s,
                {LocationID.trimmed()})
        .toText();
}

bool clsFunction::ValidEmail(const QString &Email)
{
    // The double quote is tested here because the list of forbidden characters does not contain
    // it.
    if (Email.contains(u'"') || Email.contains(u".."_s)) {
        return false;
    }
    for (const QChar ch : kEmailForbidden) {
        if (Email.contains(ch)) {
            return false;
        }
    }
    const qsizetype at = Email.indexOf(u'@');
    // Catches a missing @ (-1) and one in first place (0). An empty address fails here as well, so
    // a caller that lets the address be blank has to test for that first.
    if (at < 1) {
        return false;
    }
    const QString domain = Email.mid(at + 1);
    // The search above stopped at the first @, so another one would show up in the domain.
    if (domain.contains(u'@')) {
        return false;
    }
    const qsizetype dot = domain.indexOf(u'.');
    return dot >= 1 && dot + 1 < domain.size();
}

void clsFunction::UpdateRequestAsOngoingResult(const QString &RequestNum,
                                               const QString &hospNum,
                                               const QString &RevenueID,
                                               QString &Tag)
{
    reloadDepartmentsFor(RevenueID);
    // Only the signed-in employee's own code can set a mark. Any other tag is emptied, also in the
    // caller's variable, and the call then clears instead of setting.
    if (Tag != gEmployeeCode) {
        Tag.clear();
    }
    db::Connection &c = appDb();
    if (Tag.isEmpty()) {
        // Leaving result entry clears the employee's own mark only.
        OngoingMarker::clear(c, RevenueID, hospNum, RequestNum, gEmployeeCode);
        return;
    }
    OngoingMarker::set(c, RevenueID, hospNum, RequestNum, Tag);
}

QString clsFunction::isRequestOngoing(const QString &RequestNum,
                                      const QString &hospNum,
                                      const QString &RevenueID,
                                      const QString &UserID)
{
    reloadDepartmentsFor(RevenueID);
    db::Connection &c = appDb();
    const auto table = StoredProcs::SectionRequestTable(c, RevenueID);
    // A section without a request table gives the same "N" as a request that is not marked.
    if (!table) {
        return u"N"_s;
    }
    // A table name cannot be a bound parameter, so it is joined into the text, while the three
    // values are bound. The statement is kept in the global gSQL, replacing what was there.
    gSQL = u"SELECT COALESCE(isResultOngoing, '') AS isResultOngoing FROM "_s + *table
           + u" WHERE HospNum = ? AND RequestNum = ? AND COALESCE(isResultOngoing, '') = ?"_s;
    const auto row = c.first(gSQL, {hospNum, RequestNum, UserID});
    // Answers for one user only: the code comes back when the mark is that user's, and "N" when
    // the request is unmarked or marked by someone else. With an empty UserID an unmarked request
    // matches, and the answer is empty instead of "N".
    return row ? (*row)[u"isResultOngoing"_s].toText() : u"N"_s;
}
