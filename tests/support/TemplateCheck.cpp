/*
 * Turns a catalogue row's slot recipes into parameter values, prints the template with them to a
 * PDF and hands back its text for the text checks. printRow runs that whole path: it finds the
 * row, fills its slots through slotValues and passes them to printTemplate, which works through
 * the program-wide gReport and gReportLoaded and clears gReport afterwards. The slot checks take a
 * separate path: they open the template and compare its fields with the recipes, without values or
 * printing.
 */
#include "support/TemplateCheck.h"

#include "data/ReportRunner.h"
#include "platform/reporting/Report.h"
#include "support/PdfPrinter.h"
#include "support/ReportDataFixture.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reports::Value;

namespace testsupport {

SlotValues rangeSlots(const QString &revenueId)
{
    const QString from = ReportData::firstDay().toString(u"MM/dd/yyyy"_s);
    const QString to = ReportData::lastDay().toString(u"MM/dd/yyyy"_s);
    // The three labels for each end of the range share one month-first text, not a QDate. Only CT
    // gets its own section name: any other id, US for example, gets X-Ray unless the test replaces
    // Sect.
    return {
        {Value::Hosp, u"Test Hospital"_s},
        {Value::Addr, u"1 Test Street"_s},
        {Value::Rev, revenueId},
        {Value::Rid, revenueId},
        {Value::D1, from},
        {Value::D2, to},
        {Value::D1F, from},
        {Value::D2F, to},
        {Value::D1U, from},
        {Value::D2U, to},
        {Value::Sect, revenueId == u"CT"_s ? u"CT-Scan"_s : u"X-Ray"_s},
        {Value::Emp, u"E100"_s},
        {Value::User, u"Clerk, Test"_s},
        {Value::Title, u"REPORT"_s},
        {Value::Doctor, QString()},
        {Value::Comp, QString()},
        {Value::PType, u"A"_s},
    };
}

QVariantList slotValues(const QList<reports::Recipe> &recipes, const SlotValues &values)
{
    const auto valueOf = [&](const reports::Part &part) -> QVariant {
        switch (part.value) {
        case Value::Text:
            return part.text;
        case Value::False:
            return false;
        case Value::Num0:
            return 0;
        case Value::Empty:
            return QString();
        default:
            // A label the test gave no value yields an invalid QVariant: passed on as it is in a
            // one-part slot, adding nothing to a joined one.
            return values.value(part.value);
        }
    };
    QVariantList list;
    for (const reports::Recipe &recipe : recipes) {
        if (recipe.size() == 1) {
            list << valueOf(recipe.first());
            continue;
        }
        // A Text part "From " followed by D1 holding "01/02/2024" becomes the single text "From
        // 01/02/2024". A recipe without parts ends here too and gives an empty text, so the list
        // keeps one value per slot.
        QString joined;
        for (const reports::Part &part : recipe) {
            joined += valueOf(part).toString();
        }
        list << joined;
    }
    return list;
}

QString printTemplate(const QString &templateName,
                      const QVariantList &values,
                      reports::Runner runner,
                      const QString &pdf)
{
    // A PDF left by an earlier print would otherwise satisfy the existence check below and be read
    // as this one's.
    QFile::remove(pdf);
    const QString path = ModFunc::ReportPath(templateName);
    if (runner == reports::Runner::L || runner == reports::Runner::LPlus) {
        PdfPrinter printer(pdf);
        ModFunc::LoadAndPrintReport(path, u"RADIOLOGY"_s, values);
    } else {
        ModFunc::LoadReport(path, u"RADIOLOGY"_s, values);
        // When the load failed nothing is exported, so the missing PDF is reported below as well.
        if (gReportLoaded && gReport) {
            gReport->exportPdf(pdf);
        }
    }
    EXPECT_TRUE(gReportLoaded) << templateName.toStdString();
    // The report is global, so it is dropped here, on success and failure alike, before it can
    // reach the next print.
    gReport.reset();
    if (!QFile::exists(pdf)) {
        ADD_FAILURE() << "no PDF of " << templateName.toStdString();
        return {};
    }
    // Only blanks and tabs are merged; line breaks stay, so an expected text that runs over two
    // lines must contain the break.
    return pdfText(pdf).replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
}

QString printRow(const QString &code, const SlotValues &values, const QString &pdf)
{
    const reports::Entry *entry = reports::findEntry(code);
    if (entry == nullptr) {
        ADD_FAILURE() << "no catalogue row " << code.toStdString();
        return {};
    }
    const reports::Variant &variant = reports::variantFor(*entry, QString());
    return printTemplate(variant.templateName,
                         slotValues(variant.parameters, values),
                         variant.runner,
                         pdf);
}

void expectPrinted(const QString &text, const QStringList &expected, const QStringList &absent)
{
    qsizetype from = 0;
    for (const QString &e : expected) {
        const qsizetype at = text.indexOf(e, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << e.toStdString() << "\n"
                         << text.toStdString();
        // The search goes on behind each match, so in "A B A" the list A, B, A passes but A, B, B
        // fails. After a missing text the position stays, and the remaining ones are still looked
        // for.
        from = at < 0 ? from : at + e.size();
    }
    for (const QString &a : absent) {
        EXPECT_FALSE(text.contains(a)) << "printed: " << a.toStdString();
    }
}

int occurrences(const QString &text, const QString &what)
{
    // Overlapping matches count separately: "AA" stands twice in "AAA".
    return int(text.count(what));
}

namespace {

// The field type a slot's value needs, and the name our templates give it.
struct SlotRule
{
    reporting::ParamType type;
    QString name; // empty: any name
};

SlotRule ruleFor(const reports::Recipe &recipe)
{
    using reporting::ParamType;
    // Joined parts always arrive as text, even when one of them is a date, so such a slot needs a
    // text field of any name.
    if (recipe.size() != 1) {
        return {ParamType::Text, {}};
    }
    switch (recipe.first().value) {
    case Value::D1:
    case Value::D1F:
    case Value::D1U:
        return {ParamType::Date, u"FromDate"_s};
    case Value::D2:
    case Value::D2F:
    case Value::D2U:
        return {ParamType::Date, u"ToDate"_s};
    case Value::Hosp:
        return {ParamType::Text, u"Hospital"_s};
    case Value::Addr:
        return {ParamType::Text, u"Address"_s};
    case Value::Rev:
        return {ParamType::Text, u"RevenueID"_s};
    case Value::Title:
        return {ParamType::Text, u"ReportTitle"_s};
    case Value::Doctor:
        return {ParamType::Text, u"DoctorCode"_s};
    case Value::Comp:
        return {ParamType::Text, u"CompanyID"_s};
    case Value::PType:
        return {ParamType::Text, u"PatientType"_s};
    case Value::False:
        return {ParamType::Boolean, {}};
    case Value::Num0:
        return {ParamType::Integer, {}};
    default:
        return {ParamType::Text, {}};
    }
}

} // namespace

void expectSlotsMatch(const QString &templateName, const reports::Variant &variant)
{
    SCOPED_TRACE(templateName.toStdString());
    std::shared_ptr<reporting::Report> report;
    try {
        report = reporting::Report::open(ModFunc::ReportPath(templateName));
    } catch (const std::exception &e) {
        ADD_FAILURE() << "cannot open: " << e.what();
        return;
    }
    const auto &fields = report->parameterFields();
    // Ends this check before the loop can index past the last field. Fields beyond the recipes are
    // allowed and not looked at.
    ASSERT_GE(fields.size(), variant.parameters.size());
    QStringList named;
    for (qsizetype i = 0; i < variant.parameters.size(); ++i) {
        SlotRule rule = ruleFor(variant.parameters[i]);
        // A label passed twice names only its first field.
        if (named.contains(rule.name)) {
            rule.name.clear();
        }
        named << rule.name;
        EXPECT_EQ(int(fields[i].valueType()), int(rule.type))
            << "slot " << i << " field " << fields[i].name().toStdString();
        if (!rule.name.isEmpty()) {
            EXPECT_EQ(fields[i].name(), rule.name) << "slot " << i;
        }
    }
}

int expectSlotsOfEveryRow(const QStringList &templateNames)
{
    int rows = 0;
    for (const reports::Entry &entry : reports::catalogue()) {
        for (const reports::Variant &variant : entry.variants) {
            if (templateNames.contains(variant.templateName)) {
                SCOPED_TRACE(entry.code.toStdString() + " " + variant.site.toStdString());
                expectSlotsMatch(variant.templateName, variant);
                // Counts variants, not entries: a code with two variants opening listed templates
                // adds 2. Zero means nothing was compared, which fails no check here, so the
                // caller has to test the number.
                ++rows;
            }
        }
    }
    return rows;
}

} // namespace testsupport
