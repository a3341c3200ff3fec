#include "database/demo/DemoComponents.h"

#include "database/demo/RowInsert.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QHash>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Coded interpretations of three sections, normal and complicated ones, each
// for an exam of the section's price list.
void fillInterpretations(db::Connection &c)
{
    struct Interpretation
    {
        const char16_t *section, *code, *description, *subSection, *text, *normal, *exam, *gender;
    };
    // clang-format off
    const Interpretation interpretations[] = {
        {u"XR", u"XN01", u"NORMAL CHEST", u"XR",
         u"The lungs are clear. The heart isn`t enlarged. No bony abnormality.", u"1", u"XR001",
         u"N"},
        {u"XR", u"XN02", u"NORMAL SKULL", u"XR",
         u"No fracture. The sella turcica is normal.", u"1", u"XR002", u"N"},
        {u"XR", u"XC01", u"PNEUMONIA, RIGHT LOWER LOBE", u"XR",
         u"Patchy infiltrates in the right lower lobe.", u"0", u"XR001", u"N"},
        {u"US", u"UN01", u"NORMAL WHOLE ABDOMEN", u"US",
         u"Liver, gallbladder, pancreas, spleen and kidneys are normal.", u"1", u"US001", u"N"},
        {u"US", u"UN02", u"NORMAL PELVIS, FEMALE", u"US",
         u"The uterus and both ovaries are normal in size and echo pattern.", u"1", u"US002",
         u"F"},
        {u"CT", u"CN01", u"NORMAL PLAIN CRANIAL CT", u"CT",
         u"No intracranial haemorrhage or mass. Ventricles are normal.", u"1", u"CT001", u"N"},
    };
    // clang-format on
    for (const auto &i : interpretations) {
        const QString text = u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "_s
                             + QString::fromUtf16(i.text) + u"\\par}"_s;
        insertRow(c,
                  u"radiology.tbRadInterpretations"_s,
                  {{u"RevenueID"_s, QString::fromUtf16(i.section)},
                   {u"code"_s, QString::fromUtf16(i.code)},
                   {u"Description"_s, QString::fromUtf16(i.description)},
                   {u"SectionID"_s, QString::fromUtf16(i.subSection)},
                   {u"Interpretation"_s, text},
                   {u"Normal"_s, QString::fromUtf16(i.normal)},
                   {u"ExamCode"_s, QString::fromUtf16(i.exam)},
                   {u"RadCode"_s, QString()},
                   {u"Gender"_s, QString::fromUtf16(i.gender)}});
    }
}

// Film file numbers of the patients the X-ray and ultrasound sections have
// seen; each section's counter stands at the last number given.
void fillFileNumbers(db::Connection &c)
{
    struct FileNumber
    {
        const char16_t *section, *prefix, *hospNum;
    };
    const FileNumber numbers[] = {
        {u"XR", u"X-", u"100001"},
        {u"XR", u"X-", u"100002"},
        {u"XR", u"X-", u"100003"},
        {u"US", u"U-", u"100002"},
        {u"US", u"U-", u"100004"},
    };
    QHash<QString, int> last;
    for (const auto &f : numbers) {
        const QString section = QString::fromUtf16(f.section);
        const int number = ++last[section];
        const auto patient = c.first(u"SELECT LastName, FirstName, MiddleName"
                                     u" FROM patient_data.tbMaster WHERE HospNum = ?"_s,
                                     {QString::fromUtf16(f.hospNum)});
        insertRow(c,
                  u"radiology.tbRadioFileNumbers"_s,
                  {{u"RevenueID"_s, section},
                   {u"HospNum"_s, QString::fromUtf16(f.hospNum)},
                   {u"FileNum"_s, QString(QString::fromUtf16(f.prefix) + QString::number(number))},
                   {u"LastName"_s, (*patient)[u"LastName"_s].toText()},
                   {u"FirstName"_s, (*patient)[u"FirstName"_s].toText()},
                   {u"MiddleName"_s, (*patient)[u"MiddleName"_s].toText()},
                   {u"UpdateDate"_s, QDateTime(QDate(2026, 3, 1), QTime(9, 0))}});
        c.execute(u"UPDATE radiology.tbRadioSetup SET FileNumber = ?, FileNoPrefix = ?"
                  u" WHERE Department = ?"_s,
                  {QString::number(number), QString::fromUtf16(f.prefix), section});
    }
}

// The sponsor-fund company's allocations for the patient whose out-patient
// visit is registered to it (the master files hold both).
void fillSponsorFund(db::Connection &c)
{
    struct Allocation
    {
        const char16_t *department, *seqNum, *allocated;
    };
    // The X-ray and ultrasound sections and the doctors' fees ("MD").
    const Allocation allocations[] = {
        {u"XR", u"F-0001", u"5000.0000"},
        {u"US", u"F-0002", u"3000.0000"},
        {u"MD", u"F-0003", u"1000.0000"},
    };
    for (const auto &a : allocations) {
        insertRow(c,
                  u"billing.tbPDAFAllocation"_s,
                  {{u"HospNum"_s, u"100003"_s},
                   {u"AccountNum"_s, u"C0004"_s},
                   {u"CompanyID"_s, u"C0004"_s},
                   {u"DepartmentID"_s, QString::fromUtf16(a.department)},
                   {u"SeqNum"_s, QString::fromUtf16(a.seqNum)},
                   {u"AllocatedFund"_s, QString::fromUtf16(a.allocated)},
                   {u"UtilizedFund"_s, u"0"_s}});
    }
}

} // namespace

void fillDemoComponents(db::Connection &c)
{
    struct Address
    {
        const char16_t *zip, *town, *province;
    };
    const Address addresses[] = {
        {u"1000", u"MANILA", u"METRO MANILA"},
        {u"1100", u"QUEZON CITY", u"METRO MANILA"},
        {u"1200", u"MAKATI", u"METRO MANILA"},
        {u"4000", u"CALAMBA", u"LAGUNA"},
        {u"4100", u"CAVITE CITY", u"CAVITE"},
    };
    for (const auto &a : addresses) {
        insertRow(c,
                  u"build_file.tbCoAddress"_s,
                  {{u"ZipCode"_s, QString::fromUtf16(a.zip)},
                   {u"Town"_s, QString::fromUtf16(a.town)},
                   {u"Province"_s, QString::fromUtf16(a.province)}});
    }
    struct Dosage
    {
        const char16_t *id, *description;
        int frequency;
    };
    const Dosage dosages[] = {
        {u"OD", u"ONCE A DAY", 1},
        {u"BID", u"TWICE A DAY", 2},
        {u"TID", u"THREE TIMES A DAY", 3},
        {u"QID", u"FOUR TIMES A DAY", 4},
        {u"STAT", u"AT ONCE", 1},
    };
    for (const auto &d : dosages) {
        insertRow(c,
                  u"build_file.tbCoDosage"_s,
                  {{u"DosageID"_s, QString::fromUtf16(d.id)},
                   {u"Description"_s, QString::fromUtf16(d.description)},
                   {u"Frequency"_s, d.frequency}});
    }
    // In-patients pay a tenth more than the unit price, out-patients the unit price.
    c.execute(u"UPDATE inventory.tbInvMaster SET SellingPriceIn = ROUND(UnitPrice * 1.1, 2),"
              u" SellingPriceOut = UnitPrice, Inactive = '0'"_s);
    fillInterpretations(c);
    fillFileNumbers(c);
    fillSponsorFund(c);
}

} // namespace database
