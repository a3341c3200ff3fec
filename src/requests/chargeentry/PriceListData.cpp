/*
 * Answers pricing questions about exam lines by querying the price list, the exam masters and the
 * outpatient table, and turns the quantity limit into a refusal a save can act on. The limit check
 * is a chain: a grid line gives department and code, the price list says whether the quantity is
 * open, the exam master gives the maximum, and the first line above it is shown and passed to a
 * cursor callback. Item look-ups join up to three tables into one SELECT. Nothing here writes to
 * the database or keeps state between calls.
 */
#include "requests/chargeentry/PriceListData.h"

#include "database/ExamMasters.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ChargeGrid.h"

using namespace Qt::StringLiterals;

namespace chargeentry {

std::optional<double>
listingHMORate(db::Connection &c, const QString &department, const QString &itemID, bool er)
{
    // Both rates are fetched and er picks the column afterwards, so one fixed statement serves
    // both kinds of patient.
    const auto row = c.first(u"SELECT HMORateI, HMORateA FROM radiology.tbBillExamListing"
                             u" WHERE RevenueID = ? AND ItemID = ?"_s,
                             {department, itemID});
    if (!row) {
        return std::nullopt;
    }
    const db::Value rate = (*row)[er ? u"HMORateI"_s : u"HMORateA"_s];
    if (rate.isNull()) {
        return std::nullopt;
    }
    QString text = rate.toText();
    text.replace(u'`', u'\'');
    return db::Value(text).toDouble();
}

std::optional<bool>
openQuantity(db::Connection &c, const QString &revenueID, const QString &itemID)
{
    // A null flag is read as '0', so an item with a row but no flag still gives a value; only a
    // missing row gives none.
    const auto row = c.first(u"SELECT COALESCE(OpenQuantity, '0') AS OpenQuantity"
                             u" FROM radiology.tbBillExamListing WHERE ItemID = ? AND RevenueID = ?"_s,
                             {itemID, revenueID});
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"OpenQuantity"_s].toBool(true);
}

std::optional<double>
maximumQuantity(db::Connection &c, const QString &department, const QString &itemID)
{
    // A missing price-list row counts as not open here, so such an item has no limit and its exam
    // master is not read.
    if (!openQuantity(c, department, itemID).value_or(false)) {
        return std::nullopt;
    }
    const auto row = database::examMasterRow(c, department, itemID, u"MaxQty"_s);
    if (!row) {
        return std::nullopt;
    }
    bool numeric = false;
    // The maximum is parsed as text: " 5 " gives 5, while an empty text, "abc" or "0" means no
    // limit.
    const double maximum = (*row)[u"MaxQty"_s].toText().trimmed().toDouble(&numeric);
    if (!numeric || maximum <= 0) {
        return std::nullopt;
    }
    return maximum;
}

std::optional<QuantityAboveMaximum>
lineAboveMaximum(db::Connection &c, const ChargeGrid &grid, int row)
{
    const QString code = grid.cell(row, col::Code).trimmed();
    if (code.isEmpty()) {
        return std::nullopt;
    }
    const auto maximum = maximumQuantity(c, grid.cell(row, col::Department).trimmed(), code);
    // Only a quantity strictly above the maximum counts: with a maximum of 2, a quantity of 2
    // passes and 2.5 is returned with the text "2".
    if (maximum && grid.number(row, col::Quantity) > *maximum) {
        return QuantityAboveMaximum{
            row, grid.cell(row, col::Exam).trimmed(), QString::number(*maximum)};
    }
    return std::nullopt;
}

std::optional<QuantityAboveMaximum> quantityAboveMaximum(db::Connection &c, ChargeGrid &grid)
{
    // Row 0 is not checked. The scan stops at the first line above its limit, so a second such
    // line is found only on the next call.
    for (int row = 1; row < grid.grid().Rows(); ++row) {
        if (auto line = lineAboveMaximum(c, grid, row)) {
            return line;
        }
    }
    return std::nullopt;
}

void sayQuantityAboveMaximum(const QuantityAboveMaximum &line, const QString &title)
{
    forms::MsgBox(u"The quantity for the exam '"_s + line.exam
                      + u"' is more than its maximum of "_s + line.maximum + u"."_s,
                  forms::vbInformation,
                  title);
}

bool refuseQuantityAboveMaximum(db::Connection &c,
                                ChargeGrid &grid,
                                const QString &title,
                                const std::function<void(int row)> &toQuantity)
{
    const auto line = quantityAboveMaximum(c, grid);
    if (!line) {
        return false;
    }
    sayQuantityAboveMaximum(*line, title);
    // Calling an empty std::function would throw, so the callback may be left out; the line is
    // refused either way.
    if (toQuantity) {
        toQuantity(line->row);
    }
    return true;
}

namespace {

// The department's items whose code (or name) is the value: one SELECT per
// source, joined; the columns are the fixed ones of each table.
QList<ExamItem>
examItemsWhere(db::Connection &c, const QString &department, bool byCode, const QString &value)
{
    const QString key = value.trimmed();
    QStringList selects;
    QVariantList args;
    const auto add = [&](const QString &table, const QString &codeColumn, const QString &section) {
        const QString match = byCode ? u"TRIM("_s + codeColumn + u") = ?"_s
                                     : u"UPPER(TRIM(COALESCE(Description, ''))) = UPPER(?)"_s;
        QString select = u"SELECT TRIM("_s + codeColumn
                         + u") AS Code, TRIM(COALESCE(Description, '')) AS Name FROM "_s + table
                         + u" WHERE "_s + match;
        // Arguments must be added in the order of the placeholders, value before department. With
        // a master of its own the list runs key, key, department, key, department.
        args << key;
        if (!section.isEmpty()) {
            select += u" AND "_s + section + u" = ?"_s;
            args << department;
        }
        selects << select;
    };
    const database::ExamMaster own = database::examMasterOf(department);
    // A master keyed by section is not added here; the two tables below are always searched, each
    // filtered by the department.
    if (!own.keyedBySection) {
        add(own.table, own.keyColumn, QString());
    }
    add(u"build_file.tbCoOtherRevenue"_s, u"OtherRevenueID"_s, u"OtherSectionID"_s);
    add(u"radiology.tbBillExamListing"_s, u"ItemID"_s, u"RevenueID"_s);
    QList<ExamItem> items;
    // UNION ALL keeps repeats, so a code present in two tables gives two items, and without an
    // ORDER BY their order is not fixed.
    for (const db::Row &row : c.select(selects.join(u" UNION ALL "_s), args)) {
        items.append({row[u"Code"_s].toText(), row[u"Name"_s].toText()});
    }
    return items;
}

} // namespace

QList<ExamItem> examItemsWithCode(db::Connection &c, const QString &department, const QString &code)
{
    return examItemsWhere(c, department, true, code);
}

QList<ExamItem> examItemsNamed(db::Connection &c, const QString &department, const QString &name)
{
    return examItemsWhere(c, department, false, name);
}

bool departmentPricesExams(db::Connection &c, const QString &department)
{
    // A master of the department's own settles the answer without a query, whether or not it holds
    // rows.
    if (!database::examMasterOf(department).keyedBySection) {
        return true;
    }
    return c.first(u"SELECT 1 AS Found FROM build_file.tbCoOtherRevenue WHERE OtherSectionID = ?"
                   u" UNION ALL SELECT 1 FROM radiology.tbBillExamListing WHERE RevenueID = ?"_s,
                   {department, department})
        .has_value();
}

QString businessClass(db::Connection &c, const QString &idNum)
{
    return c.scalar(u"SELECT BusinessClass FROM patient_data.tbOutPatient WHERE IDNum = ?"_s,
                    {idNum.trimmed()})
        .toText();
}

} // namespace chargeentry
