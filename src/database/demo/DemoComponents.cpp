/*
 * Fills lookup lists, item prices, interpretation texts, film file numbers and fund allocations
 * from constant lists. The entry function at the end writes the addresses, dosages and prices
 * itself and then calls one helper for each remaining group. Two of the helpers write to the same
 * interpretations table, so their codes continue one another. The file numbers and the prices
 * build on rows that are already in the database, so patients, section setup and inventory items
 * have to be filled before this runs.
 */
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
    // One coded text tied to an exam. The codes share a table with the result templates, which go
    // on from them: XN01 and XN02 here, XN03 to XN05 there.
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
        // Wraps the plain sentence as a complete RTF document: font 0 is Arial, and \fs20 counts
        // half points, so the text is 10 point. The sentence goes in unescaped, so it must hold no
        // backslash or brace.
        const QString text = u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "_s
                             + QString::fromUtf16(i.text) + u"\\par}"_s;
        // These rows name an exam and leave RadCode unset; the result templates do the reverse
        // where they belong to one radiologist.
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

// Result templates of every section: normal and complicated ones, for either
// sex or one, for any radiologist or Dr. Reyes (D1001) alone; the X-ray
// section's measurement template holds a table and a picture.
void fillResultTemplates(db::Connection &c)
{
    // One template. The text is the finding alone, without RTF; radCode is filled just for a
    // radiologist's own template, and gender is "F", "M" or "N" for either.
    struct Template
    {
        const char16_t *section, *code, *description, *text, *normal, *radCode, *gender;
    };
    // clang-format off
    const Template templates[] = {
        {u"XR", u"XN03", u"NORMAL CHEST, FEMALE", u"Both breast shadows are symmetric. The lungs are clear.", u"1", u"", u"F"},
        {u"XR", u"XN04", u"NORMAL CHEST, MALE", u"The lungs are clear. The heart isn`t enlarged.", u"1", u"", u"M"},
        {u"XR", u"XN05", u"NORMAL CHEST (DR. REYES)", u"Clear lungs, normal heart, intact bony thorax.", u"1", u"D1001", u"N"},
        {u"XR", u"XC02", u"PLEURAL EFFUSION", u"Blunting of the costophrenic angle.", u"0", u"", u"N"},
        {u"US", u"UN03", u"NORMAL SCROTUM", u"Both testes are normal in size and echo pattern.", u"1", u"", u"M"},
        {u"US", u"UC01", u"CHOLELITHIASIS", u"Echogenic foci with posterior shadowing in the gallbladder.", u"0", u"", u"N"},
        {u"CT", u"CN02", u"NORMAL CT CHEST", u"No mass, no effusion, no lymphadenopathy.", u"1", u"D1001", u"N"},
        {u"CT", u"CC01", u"ACUTE INFARCT", u"Hypodense area in the left MCA territory.", u"0", u"", u"N"},
        {u"MR", u"MN01", u"NORMAL MRI BRAIN", u"Normal signal of the brain parenchyma.", u"1", u"", u"N"},
        {u"MR", u"MC01", u"DISC HERNIATION", u"Posterior disc protrusion at L4-L5.", u"0", u"", u"N"},
        {u"MM", u"AN01", u"NORMAL MAMMOGRAM", u"No suspicious mass or calcification. BI-RADS 1.", u"1", u"", u"F"},
        {u"MM", u"AC01", u"BREAST MASS", u"Spiculated mass in the upper outer quadrant.", u"0", u"", u"F"},
        {u"OB", u"ON01", u"NORMAL FIRST TRIMESTER", u"Single live intrauterine pregnancy.", u"1", u"", u"F"},
        {u"OB", u"OC01", u"BLIGHTED OVUM", u"Empty gestational sac.", u"0", u"", u"F"},
        {u"NU", u"NN01", u"NORMAL THYROID SCAN", u"Homogeneous tracer uptake.", u"1", u"", u"N"},
        {u"NU", u"NC01", u"TOXIC NODULE", u"Hot nodule with suppressed background.", u"0", u"", u"N"},
    };
    // clang-format on
    const QString head = u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "_s;
    // Shared by the loop and the measurement template, so both fill the same columns. The section
    // is written as both RevenueID and SectionID, and no exam is named.
    const auto insert = [&c](const QString &section,
                             const QString &code,
                             const QString &description,
                             const QString &text,
                             const QString &normal,
                             const QString &radCode,
                             const QString &gender) {
        insertRow(c,
                  u"radiology.tbRadInterpretations"_s,
                  {{u"RevenueID"_s, section},
                   {u"code"_s, code},
                   {u"Description"_s, description},
                   {u"SectionID"_s, section},
                   {u"Interpretation"_s, text},
                   {u"Normal"_s, normal},
                   {u"ExamCode"_s, QString()},
                   {u"RadCode"_s, radCode},
                   {u"Gender"_s, gender}});
    };
    // The inner braces keep the bold to the heading; the last one closes the group opened by head.
    for (const auto &t : templates) {
        insert(QString::fromUtf16(t.section),
               QString::fromUtf16(t.code),
               QString::fromUtf16(t.description),
               head + u"{\\b FINDINGS:}\\par "_s + QString::fromUtf16(t.text) + u"\\par}"_s,
               QString::fromUtf16(t.normal),
               QString::fromUtf16(t.radCode),
               QString::fromUtf16(t.gender));
    }
    // Two rows of two cells. Each \trowd starts a row's definition and each \cellx sets a cell's
    // right edge in twips, 1440 to the inch, so the columns end at about 2.1 and 4.2 inches. Each
    // row repeats its definition because \trowd clears the one before.
    const QString table
        = u"\\trowd\\cellx3000\\cellx6000 Measure\\cell Value\\cell\\row"
          u"\\trowd\\cellx3000\\cellx6000 Cardiothoracic ratio\\cell 0.45\\cell\\row"_s;
    // A 4 by 4 pixel PNG.
    const QString picture = u"{\\pict\\pngblip\\picw4\\pich4 "
                            u"89504e470d0a1a0a0000000d494844520000000400000004080200000026"
                            u"9309290000001049444154789c63507068802306e2380066430e01bc2aa1"
                            u"6e0000000049454e44ae426082}"_s;
    // Built apart from the list because its body is more than a sentence. \pard resets the
    // paragraph settings after the table, before the picture is placed.
    insert(u"XR"_s,
           u"XM01"_s,
           u"CHEST MEASUREMENTS"_s,
           head + u"{\\b MEASUREMENTS:}\\par "_s + table + u"\\pard "_s + picture + u"\\par}"_s,
           u"0"_s,
           QString(),
           u"N"_s);
}

// Film file numbers of the patients the X-ray and ultrasound sections have
// seen; each section's counter stands at the last number given.
void fillFileNumbers(db::Connection &c)
{
    // One patient's file in one section. The number itself isn't listed, as it comes from the
    // order of the rows.
    struct FileNumber
    {
        const char16_t *section, *prefix, *hospNum;
    };
    // Order matters within a section: the X-ray rows become X-1, X-2 and X-3, and the ultrasound
    // rows U-1 and U-2. Patient 100002 has a file in both, numbered separately.
    const FileNumber numbers[] = {
        {u"XR", u"X-", u"100001"},
        {u"XR", u"X-", u"100002"},
        {u"XR", u"X-", u"100003"},
        {u"US", u"U-", u"100002"},
        {u"US", u"U-", u"100004"},
    };
    // The last number given, by section.
    QHash<QString, int> last;
    for (const auto &f : numbers) {
        const QString section = QString::fromUtf16(f.section);
        // A section not met before starts from zero in the hash, so its first file gets number 1.
        const int number = ++last[section];
        // The name is copied into the file number's row, so each hospital number in the list must
        // already be in tbMaster.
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
        // Repeated for every file, so the last one of a section leaves the final value: 3 for XR
        // and 2 for US. It updates the section's existing setup row; without one, no counter would
        // be stored.
        c.execute(u"UPDATE radiology.tbRadioSetup SET FileNumber = ?, FileNoPrefix = ?"
                  u" WHERE Department = ?"_s,
                  {QString::number(number), QString::fromUtf16(f.prefix), section});
    }
}

// The sponsor-fund company's allocations for the patient whose out-patient
// visit is registered to it (the master files hold both).
void fillSponsorFund(db::Connection &c)
{
    // One department's share of the fund, with the amount as text to four decimals.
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
    // Patient and company are the same for each row, and C0004 serves as both account and company.
    // Nothing is used yet, so the whole 5000 + 3000 + 1000 = 9000 is still to be spent.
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
    // ZIP code 4000 is also the one given to the demo walk-in from Calamba, so that patient's
    // address has a match in this list.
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
    // A dosage code with its wording and the count that goes with it, kept as a number where the
    // other two are text.
    struct Dosage
    {
        const char16_t *id, *description;
        int frequency;
    };
    // The frequency is doses in a day, so TID has 3; STAT, a single dose given at once, counts as
    // 1.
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
    // The helpers don't read each other's rows, so their order among themselves is free. They all
    // write through the connection passed in and start no transaction of their own.
    fillInterpretations(c);
    fillResultTemplates(c);
    fillFileNumbers(c);
    fillSponsorFund(c);
}

} // namespace database
