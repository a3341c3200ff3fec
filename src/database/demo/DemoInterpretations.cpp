/*
 * Stores one result-table template for the normal whole-abdomen text and links two exams to their
 * coded interpretations. The template goes to a stored procedure as one flat list of 44 values, so
 * each cell is known only by its position.
 */
#include "database/demo/DemoInterpretations.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

void fillDemoInterpretations(db::Connection &c)
{
    // The normal whole-abdomen text carries the kidney measurements table with
    // the usual adult normal values.
    QVariantList values = {u"0"_s, u"UN01"_s, u"US"_s};
    for (const char16_t *heading : {u"LEFT KIDNEY",
                                    u"RIGHT KIDNEY",
                                    u"Patient (mm)",
                                    u"Normal Value",
                                    u"Patient (mm)",
                                    u"Normal Value",
                                    u"Length",
                                    u"Width",
                                    u"Thickness",
                                    u"Cort. Thickness",
                                    u"",
                                    u"",
                                    u""}) {
        // The three empty headings at the end hold the places of unused row titles. Dropping them
        // would shift every cell that follows.
        values << QString::fromUtf16(heading);
    }
    // Rows of patient and normal value, left then right kidney.
    for (const char16_t *normal : {u"100-120", u"50-60", u"30-40", u"15-20"}) {
        values << QString() << QString::fromUtf16(normal) << QString()
               << QString::fromUtf16(normal);
    }
    // Three keys, thirteen headings and sixteen cells make 32 values, so twelve empty ones are
    // added to reach 44.
    while (values.size() < 44) {
        values << QString();
    }
    c.call(u"RADIOLOGY..Radio_InterpretationTable"_s, values);
    c.execute(u"INSERT INTO radiology.tbBuildInterpretExamCode (ItemID, Description,"
              u" InterpretCode, RevenueID) VALUES ('XR001', 'CHEST PA', 'XN01', 'XR'),"
              u" ('US001', 'WHOLE ABDOMEN', 'UN01', 'US')"_s);
}

} // namespace database
