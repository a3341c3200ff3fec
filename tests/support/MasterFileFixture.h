// Builds rows of the other modules' master files that the department reads:
// patients and their admissions and visits, rooms, guarantor companies, exam
// masters, the price list and stock. Each call writes with bound values and
// returns the builder for chaining. Columns not named keep their defaults (null).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <utility>

namespace db {
class Connection;
}

namespace testsupport {

struct PatientRow
{
    PatientRow(QString hospNum_, QString lastName_, QString firstName_)
        : hospNum(std::move(hospNum_))
        , lastName(std::move(lastName_))
        , firstName(std::move(firstName_))
    {}
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QDate birthDate;
    QString sex = QStringLiteral("M");
};

// An admission (number ending in a digit) or an out-patient visit (ending in a
// letter); admission() and outPatient() write it to the table of its kind.
// Built by chaining: VisitRow(u"A1"_s, u"H1"_s).account(u"HMO1"_s).er(u"1"_s).
struct VisitRow
{
    VisitRow(QString idNum_, QString hospNum_)
        : idNum(std::move(idNum_))
        , hospNum(std::move(hospNum_))
    {}
    VisitRow &account(const QString &v)
    {
        accountNum = v;
        return *this;
    }
    VisitRow &room(const QString &v)
    {
        roomId = v;
        return *this;
    }
    VisitRow &doctor(const QString &v)
    {
        doctorId = v;
        return *this;
    }
    VisitRow &ofClass(const QString &v)
    {
        patientClass = v;
        return *this;
    }
    VisitRow &er(const QVariant &v)
    {
        erPatient = v;
        return *this;
    }
    VisitRow &billed(const QDateTime &when, const QVariant &balance)
    {
        billingDate = when;
        unpaidBalance = balance;
        return *this;
    }
    VisitRow &with(const QString &column, const QVariant &value)
    {
        more.insert(column, value);
        return *this;
    }

    QString idNum;
    QString hospNum;
    QString accountNum; // empty: the hospital number (a personal account)
    QString roomId;     // admissions only
    QString doctorId;   // AttendingDR1 of an admission, DoctorID1 of a visit
    QString patientClass = QStringLiteral("P");
    QVariant erPatient = QStringLiteral("0");
    QDateTime admDate = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    QVariant billingDate;
    QVariant unpaidBalance;
    QVariantMap more; // further columns by name
};

class MasterFiles
{
public:
    explicit MasterFiles(db::Connection &c)
        : m_c(c)
    {}

    MasterFiles &patient(const PatientRow &p);
    MasterFiles &admission(const VisitRow &v);
    MasterFiles &outPatient(const VisitRow &v);
    MasterFiles &room(const QString &roomId, const QString &roomClass, const QString &station);
    // A guarantor company; an empty class or special-HMO code is stored as null.
    MasterFiles &company(const QString &accountNum,
                         const QString &name,
                         const QString &classId = QString(),
                         const QString &specialHmo = QString());
    MasterFiles &doctor(const QString &doctorId,
                        const QString &lastName,
                        const QString &firstName,
                        const QVariantMap &more = {});
    // A price-list row of a section; `columns` names the amounts and flags
    // ("ReaderFeeA", "isFreeItem", ...).
    MasterFiles &
    priceItem(const QString &revenueId, const QString &itemId, const QVariantMap &columns = {});
    // The build-file master of an exam in the table that the section's revenue
    // code uses ("XR", "CT", "US", "NU"; any other the other-revenue master
    // under that section).
    MasterFiles &
    examMaster(const QString &revenueId, const QString &examId, const QVariantMap &columns = {});
    MasterFiles &location(const QString &locationId, const QString &inventoryType);
    MasterFiles &stock(const QString &itemId, const QString &locationId, const QVariant &onHand);

private:
    void insert(const QString &table, const QVariantMap &columns);
    db::Connection &m_c;
};

} // namespace testsupport
