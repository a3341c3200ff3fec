#include "database/procedures/InterpretationProcedures.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace database {

namespace {

const QString kInsert = u"RADIOLOGY..spRadio_InsertInterpret"_s;
const QString kTemplate = u"RADIOLOGY..Radio_InterpretationTable"_s;

db::Rows rowsChanged(int count)
{
    return db::RowsBuilder({u"RowsChanged"_s}).add({count}).rows();
}

// True when the section holds the code, compared without regard to case or
// blanks at either end, as the user reads codes.
bool codeTaken(db::Connection &c, const QString &revenueId, const QString &code)
{
    return c
        .first(u"SELECT code FROM radiology.tbRadInterpretations"
               u" WHERE RevenueID = ? AND UPPER(TRIM(code)) = ?"_s,
               {revenueId, db::upperText(code.trimmed())})
        .has_value();
}

// RADIOLOGY..spRadio_ViewInterpretation (section, search text, exam code,
// doctor code): the section's interpretations whose code begins with the text
// or whose description holds it (case ignored): code, description,
// sub-section, exam, radiologist, gender and Normal, ordered by code. A given
// exam code keeps that exam's texts only. The doctor code narrows nothing: the
// build window keeps every radiologist's texts; it puts the doctor's own first.
db::Rows viewInterpretation(db::Connection &c, const db::Args &a)
{
    const QString text = a[1].toText().trimmed().replace(u'\'', u'`');
    const QString exam = a[2].toText().trimmed();
    const QString doctor = a[3].toText().trimmed();
    QString sql = u"SELECT code AS Code, Description, SectionID, ExamCode, RadCode, Gender,"
                  u" Normal FROM radiology.tbRadInterpretations"
                  u" WHERE RevenueID = ? AND (UPPER(code) LIKE ?"_s
                  % db::kLikeEscape % u" OR UPPER(Description) LIKE ?"_s % db::kLikeEscape % u")"_s;
    QVariantList args = {a[0].toText(), db::likeStartsWith(text), db::likeContains(text)};
    if (!exam.isEmpty()) {
        sql += u" AND ExamCode = ?"_s;
        args << exam;
    }
    if (doctor.isEmpty()) {
        sql += u" ORDER BY code"_s;
    } else {
        sql += u" ORDER BY CASE WHEN RadCode = ? THEN 0 ELSE 1 END, code"_s;
        args << doctor;
    }
    return c.select(sql, args);
}

// Radiology..spRadio_CheckExistInterpretation (section, code): the code's row
// when the section already holds it (case and outer blanks ignored); no row
// otherwise.
db::Rows checkExistInterpretation(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT code AS Code, Description FROM radiology.tbRadInterpretations"
                    u" WHERE RevenueID = ? AND UPPER(TRIM(code)) = ?"_s,
                    {a[0].toText(), db::upperText(a[1].toText().trimmed())});
}

// RADIOLOGY..spRadio_InsertInterpret (section, code, description, sub-section,
// stored rich text, normal "1"/"0", exam, radiologist, gender): adds the
// interpretation. An empty code, or one the section already holds, is refused,
// so a save can never overwrite or shadow another text. RowsChanged: 1.
db::Rows insertInterpret(db::Connection &c, const db::Args &a)
{
    const QString revenueId = a[0].toText().trimmed();
    const QString code = a[1].toText().trimmed();
    if (code.isEmpty()) {
        throw db::Error(ris::kErrRaised, kInsert, u"Please enter a valid code."_s);
    }
    if (codeTaken(c, revenueId, code)) {
        throw db::Error(ris::kErrRaised, kInsert, u"Code already existed..."_s);
    }
    const int n = c.execute(u"INSERT INTO radiology.tbRadInterpretations (RevenueID, code,"
                            u" Description, SectionID, Interpretation, Normal, ExamCode, RadCode,"
                            u" Gender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                            {revenueId,
                             code,
                             a[2].toText(),
                             a[3].toText(),
                             a[4].toText(),
                             a[5].toText().trimmed(),
                             a[6].toText().trimmed(),
                             a[7].toText().trimmed(),
                             a[8].toText().trimmed()});
    return rowsChanged(n);
}

// RADIOLOGY..spRadio_UpdateInterpret (section, code, description, sub-section,
// stored rich text, normal, exam, exam again, radiologist, gender): rewrites the
// interpretation of that section and code (case and outer blanks ignored). The
// exam comes twice from the window; the second, when given, is the one kept.
// The equipment is not touched. RowsChanged: 0 when the section lacks the code.
db::Rows updateInterpret(db::Connection &c, const db::Args &a)
{
    const QString exam
        = a[7].toText().trimmed().isEmpty() ? a[6].toText().trimmed() : a[7].toText().trimmed();
    const int n = c.execute(u"UPDATE radiology.tbRadInterpretations SET Description = ?,"
                            u" SectionID = ?, Interpretation = ?, Normal = ?, ExamCode = ?,"
                            u" RadCode = ?, Gender = ?"
                            u" WHERE RevenueID = ? AND UPPER(TRIM(code)) = ?"_s,
                            {a[2].toText(),
                             a[3].toText(),
                             a[4].toText(),
                             a[5].toText().trimmed(),
                             exam,
                             a[8].toText().trimmed(),
                             a[9].toText().trimmed(),
                             a[0].toText().trimmed(),
                             db::upperText(a[1].toText().trimmed())});
    return rowsChanged(n);
}

// RADIOLOGY..spRadio_DeleteInterpret (section, code): removes the
// interpretation of that section and code with its result-table template and
// exam links, so a code given out again starts clean. RowsChanged: the
// interpretation rows removed (0 when the section lacks the code).
db::Rows deleteInterpret(db::Connection &c, const db::Args &a)
{
    const QVariantList key = {a[0].toText().trimmed(), db::upperText(a[1].toText().trimmed())};
    c.execute(u"DELETE FROM radiology.tbRadInterpretationTables"
              u" WHERE RevenueID = ? AND UPPER(TRIM(code)) = ?"_s,
              key);
    c.execute(u"DELETE FROM radiology.tbBuildInterpretExamCode"
              u" WHERE RevenueID = ? AND UPPER(TRIM(InterpretCode)) = ?"_s,
              key);
    const int n = c.execute(u"DELETE FROM radiology.tbRadInterpretations"
                            u" WHERE RevenueID = ? AND UPPER(TRIM(code)) = ?"_s,
                            key);
    return rowsChanged(n);
}

QString templateColumns()
{
    QStringList names;
    for (int i = 1; i <= kTemplateHeadings; ++i) {
        names << u"FieldName"_s + QString::number(i);
    }
    names << u"UpdateDate"_s;
    for (int i = 1; i <= kTemplateCells; ++i) {
        names << u"Value"_s + QString::number(i);
    }
    return names.join(u", "_s);
}

// RADIOLOGY..Radio_InterpretationTable (mode, code, section, then for mode "0"
// the 13 headings and the 28 cells): mode "1" reads the template of the code
// and section: TableID, code, RevenueID, FieldName1 to FieldName13, UpdateDate,
// then Value1 to Value28 at positions 17 to 44. Mode "0" replaces the code's
// template with the values given (texts as typed; a value left out is empty),
// or adds it. Another mode is refused.
db::Rows interpretationTable(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed();
    const QString code = a[1].toText();
    const QString revenueId = a[2].toText();
    if (mode == u"1"_s) {
        return c.select(u"SELECT TableID, code, RevenueID, "_s % templateColumns()
                            % u" FROM radiology.tbRadInterpretationTables"
                              u" WHERE code = ? AND RevenueID = ? ORDER BY TableID"_s,
                        {code, revenueId});
    }
    if (mode != u"0"_s) {
        throw db::Error(
            ris::kErrRaised, kTemplate, u"Unknown mode of Radio_InterpretationTable: "_s + mode);
    }
    c.execute(u"DELETE FROM radiology.tbRadInterpretationTables WHERE code = ? AND RevenueID = ?"_s,
              {code, revenueId});
    QVariantList values = {code, revenueId};
    for (int i = 0; i < kTemplateHeadings; ++i) {
        values << a[3 + i].toText();
    }
    values << c.serverDateTime();
    for (int i = 0; i < kTemplateCells; ++i) {
        values << a[3 + kTemplateHeadings + i].toText();
    }
    const QString marks = QStringList(values.size(), u"?"_s).join(u", "_s);
    const int n = c.execute(u"INSERT INTO radiology.tbRadInterpretationTables (code, RevenueID, "_s
                                % templateColumns() % u") VALUES ("_s % marks % u')',
                            values);
    return rowsChanged(n);
}

db::Param text(const char16_t *name)
{
    return db::textParam(QString::fromUtf16(name));
}

} // namespace

void registerInterpretationProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_ViewInterpretation"_s,
                 {text(u"@RevenueID"),
                  db::optionalParam(text(u"@SearchText"), QString()),
                  db::optionalParam(text(u"@ExamCode"), QString()),
                  db::optionalParam(text(u"@DoctorID"), QString())},
                 viewInterpretation);
    registry.add(u"Radiology..spRadio_CheckExistInterpretation"_s,
                 {text(u"@RevenueID"), text(u"@Code")},
                 checkExistInterpretation);
    registry.add(kInsert,
                 {text(u"@RevenueID"),
                  text(u"@Code"),
                  text(u"@Description"),
                  text(u"@SectionID"),
                  text(u"@Interpretation"),
                  text(u"@Normal"),
                  text(u"@ExamCode"),
                  text(u"@RadCode"),
                  text(u"@Gender")},
                 insertInterpret);
    registry.add(u"RADIOLOGY..spRadio_UpdateInterpret"_s,
                 {text(u"@RevenueID"),
                  text(u"@Code"),
                  text(u"@Description"),
                  text(u"@SectionID"),
                  text(u"@Interpretation"),
                  text(u"@Normal"),
                  text(u"@ExamCode"),
                  text(u"@ExamCode2"),
                  text(u"@RadCode"),
                  text(u"@Gender")},
                 updateInterpret);
    registry.add(u"RADIOLOGY..spRadio_DeleteInterpret"_s,
                 {text(u"@RevenueID"), text(u"@Code")},
                 deleteInterpret);
    std::vector<db::Param> params = {text(u"@Mode"), text(u"@Code"), text(u"@RevenueID")};
    for (int i = 1; i <= kTemplateHeadings; ++i) {
        params.push_back(
            db::optionalParam(db::textParam(u"@FieldName"_s + QString::number(i)), QString()));
    }
    for (int i = 1; i <= kTemplateCells; ++i) {
        params.push_back(
            db::optionalParam(db::textParam(u"@Value"_s + QString::number(i)), QString()));
    }
    registry.add(kTemplate, params, interpretationTable);
}

} // namespace database
