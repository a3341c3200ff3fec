/*
 * Reads, saves and deletes a section's interpretation texts, along with their exam links and the
 * table of headings and cells kept under a code. For an edit, the caller takes StoredStamp when it
 * loads the record and hands it back to SaveInterpretation, which compares it with the row as it
 * now stands and refuses the save if they differ. Saving and deleting an interpretation each share
 * one transaction with their audit entry, so a throw before the commit leaves neither stored. Text
 * lengths are checked before a transaction is opened.
 */
#include "buildfiles/Interpretations.h"

#include "database/Schema.h"
#include "database/procedures/InterpretationProcedures.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "results/entry/ResultText.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace InterpretBuild {

namespace {

const QString kSource = u"frmInterpretBuild"_s;

// A procedure that returns no row counts as 0 changed, so callers treat silence as a failure and
// not as success.
int changedRows(const db::Rows &rows)
{
    return rows.isEmpty() ? 0 : int(rows.first()[u"RowsChanged"_s].toInt());
}

// Runs on the caller's connection without a transaction of its own, so inside an open one the
// entry is kept or dropped together with the change it records.
void audit(db::Connection &c, const QString &employee, const QString &module, const QString &text)
{
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {employee, module, text});
}

} // namespace

db::Rows ViewInterpretations(db::Connection &c,
                             const QString &revenueId,
                             const QString &search,
                             const QString &doctorId)
{
    return c.call(u"RADIOLOGY..spRadio_ViewInterpretation"_s,
                  {revenueId, search, QString(), doctorId});
}

bool CodeTaken(db::Connection &c, const QString &revenueId, const QString &code)
{
    return !c.call(u"Radiology..spRadio_CheckExistInterpretation"_s, {revenueId, code}).isEmpty();
}

std::optional<RecordDetails>
ReadDetails(db::Connection &c, const QString &code, const QString &revenueId)
{
    // The outer join keeps an interpretation whose exam code matches nothing in the price list;
    // its exam name then reads as empty. A null gender reads as 'N'.
    const auto row = c.first(
        u"SELECT COALESCE(E.Description, '') AS ExamName, COALESCE(I.Gender, 'N') AS Gender,"
        u" COALESCE(I.RadCode, '') AS RadCode, fn_GetDoctorsName(I.RadCode) AS RadName"
        u" FROM radiology.tbRadInterpretations I"
        u" LEFT OUTER JOIN radiology.tbBillExamListing E"
        u" ON I.ExamCode = E.ItemID AND I.RevenueID = E.RevenueID"
        u" WHERE I.code = ? AND I.RevenueID = ? LIMIT 1"_s,
        {code, revenueId});
    if (!row) {
        return std::nullopt;
    }
    return RecordDetails{(*row)[u"ExamName"_s].toText(),
                         (*row)[u"Gender"_s].toText(),
                         (*row)[u"RadCode"_s].toText(),
                         (*row)[u"RadName"_s].toText()};
}

std::optional<QString>
ReadEquipment(db::Connection &c, const QString &code, const QString &revenueId)
{
    const auto rows = c.select(u"SELECT Equipment FROM radiology.tbRadInterpretations"
                               u" WHERE code = ? AND RevenueID = ?"_s,
                               {code, revenueId});
    // Insists on exactly one match: with two rows under the code there is no telling whose
    // equipment is meant, so the answer is none, as it is for no row.
    if (rows.size() != 1) {
        return std::nullopt;
    }
    return rows.first()[u"Equipment"_s].toText();
}

QString StoredStamp(db::Connection &c, const QString &revenueId, const QString &code)
{
    // The code is compared trimmed and in upper case, so " ab1" finds the row stored as "AB1". The
    // updates in SaveInterpretation use the same comparison and must stay in step with it, or the
    // row checked and the row stamped could differ.
    const auto row = c.first(u"SELECT Description, SectionID, Interpretation, Normal, ExamCode,"
                             u" RadCode, Gender, UpdatedBy, UpdatedAt"
                             u" FROM radiology.tbRadInterpretations"
                             u" WHERE RevenueID = ? AND UPPER(TRIM(code)) = UPPER(TRIM(?))"_s,
                             {revenueId, code});
    // Empty text can stand for a missing row because an existing one yields at least the eight
    // separators between its nine fields.
    if (!row) {
        return {};
    }
    QStringList parts;
    // The bound is the number of columns selected above; a column added there is left out of the
    // comparison until this is raised too. Null gets its own mark so that a change from null to
    // empty text shows as a difference.
    for (int i = 0; i < 9; ++i) {
        parts << ((*row)[i].isNull() ? u"\x01"_s : (*row)[i].toText());
    }
    // The separator keeps field borders visible: "ab" and "c" would otherwise give the same text
    // as "a" and "bc".
    return parts.join(u'\x02');
}

QVariantList SaveArguments(SaveMode mode, const Entry &e)
{
    // The arguments are positional, so their order is that of the procedure's parameters. An
    // insert passes nine and an update ten, as the update takes the exam code twice.
    QVariantList args = {e.revenueId,
                         e.code,
                         e.description,
                         e.sectionId,
                         ResultText::escapeRtf(e.rtf),
                         e.normal ? u"1"_s : u"0"_s};
    if (mode == SaveMode::Insert) {
        args << e.examId << e.radioId;
    } else {
        args << e.examId.trimmed() << e.examId.trimmed() << e.radioId;
    }
    args << e.gender;
    return args;
}

void SaveInterpretation(db::Connection &c,
                        SaveMode mode,
                        const Entry &e,
                        const QString &loadedStamp)
{
    database::refuseOverlongTexts(c,
                                  kSource,
                                  u"radiology"_s,
                                  u"tbRadInterpretations"_s,
                                  {{u"Code"_s, e.code.trimmed(), u"Code"_s},
                                   {u"Description"_s, e.description, u"Description"_s}});
    db::Transaction tx(c);
    // The comparison is made inside the transaction that does the writing. An insert has no
    // earlier row to compare with, so loadedStamp is ignored for it.
    if (mode == SaveMode::Update) {
        const QString stamp = StoredStamp(c, e.revenueId, e.code);
        if (stamp != loadedStamp) {
            const auto by
                = c.first(u"SELECT UpdatedBy FROM radiology.tbRadInterpretations"
                          u" WHERE RevenueID = ? AND UPPER(TRIM(code)) = UPPER(TRIM(?))"_s,
                          {e.revenueId, e.code});
            const QString who = by ? (*by)[0].toText().trimmed() : QString();
            // An empty stamp means the row is gone, which gets its own message; otherwise the last
            // editor is named, or "another user" when none is recorded.
            throw db::Error(
                ris::kErrRaised,
                kSource,
                stamp.isEmpty()
                    ? QString(u"The interpretation "_s % e.code.trimmed()
                              % u" was deleted on another workstation since you"
                                u" opened it. Your text is kept on the screen."_s)
                    : QString(u"The interpretation "_s % e.code.trimmed() % u" was changed by "_s
                              % (who.isEmpty() ? u"another user"_s : who)
                              % u" since you opened it. Your text is kept on the"
                                u" screen; open the code again to see the change."_s));
        }
    }
    const QString procedure = mode == SaveMode::Insert ? u"RADIOLOGY..spRadio_InsertInterpret"_s
                                                       : u"RADIOLOGY..spRadio_UpdateInterpret"_s;
    // Exactly one row must have changed. This also covers an edit with an empty loadedStamp and no
    // stored row, where the two stamps agree and the check above lets it through.
    if (changedRows(c.call(procedure, SaveArguments(mode, e))) != 1) {
        throw db::Error(ris::kErrRaised,
                        kSource,
                        u"The interpretation "_s % e.code.trimmed()
                            % u" was not saved: the section holds no such code."_s);
    }
    // Both columns are part of the stamp, so this write is what makes a save visible to someone
    // who opened the record earlier. The time comes from the server, which spares the comparison
    // from differing workstation clocks. A caller that goes on editing after a save needs a fresh
    // StoredStamp, since the one it loaded no longer matches.
    c.execute(u"UPDATE radiology.tbRadInterpretations SET UpdatedBy = ?, UpdatedAt = ?"
              u" WHERE RevenueID = ? AND UPPER(TRIM(code)) = UPPER(TRIM(?))"_s,
              {e.actingEmployee, c.serverDateTime(), e.revenueId, e.code});
    audit(c,
          e.actingEmployee,
          e.sectionForm,
          mode == SaveMode::Insert ? u"SAVE NEW INTERPRETATION"_s
                                   : u"SAVE EDITED INTERPRETATION"_s);
    tx.commit();
}

void DeleteInterpretation(db::Connection &c,
                          const QString &revenueId,
                          const QString &code,
                          const QString &sectionForm,
                          const QString &actingEmployee)
{
    db::Transaction tx(c);
    const db::Rows rows
        = c.call(u"RADIOLOGY..spRadio_DeleteInterpret"_s, {revenueId.trimmed(), code.trimmed()});
    // Unlike the save, which demands exactly one row, a delete is refused just when nothing was
    // removed.
    if (changedRows(rows) == 0) {
        throw db::Error(ris::kErrRaised,
                        kSource,
                        u"The interpretation "_s % code.trimmed()
                            % u" was not deleted: the section holds no such code."_s);
    }
    audit(c, actingEmployee, sectionForm, u"DELETE INTERPRETATION "_s % code.trimmed());
    tx.commit();
}

void SaveExamLink(db::Connection &c,
                  const QString &examId,
                  const QString &examName,
                  const QString &code,
                  const QString &revenueId)
{
    db::Transaction tx(c);
    // Linking the same exam and code again is accepted quietly: the existing row stays, and its
    // stored description is not replaced by examName.
    const bool linked = c.first(u"SELECT ItemID FROM radiology.tbBuildInterpretExamCode"
                                u" WHERE ItemID = ? AND InterpretCode = ? AND RevenueID = ?"_s,
                                {examId, code, revenueId})
                            .has_value();
    if (!linked) {
        c.execute(u"INSERT INTO radiology.tbBuildInterpretExamCode (ItemID, Description,"
                  u" InterpretCode, RevenueID) VALUES (?, ?, ?, ?)"_s,
                  {examId, examName, code, revenueId});
    }
    tx.commit();
}

void DeleteExamLink(db::Connection &c,
                    const QString &examId,
                    const QString &code,
                    const QString &revenueId)
{
    // A single statement needs no explicit transaction here, and removing a link that does not
    // exist raises no error.
    c.execute(u"DELETE FROM radiology.tbBuildInterpretExamCode"
              u" WHERE ItemID = ? AND InterpretCode = ? AND RevenueID = ?"_s,
              {examId, code, revenueId});
}

std::optional<ResultTable>
ReadResultTable(db::Connection &c, const QString &code, const QString &revenueId)
{
    // The first argument selects the procedure's mode: "1" reads the table here, "0" stores it in
    // SaveResultTable.
    const db::Rows rows
        = c.call(u"RADIOLOGY..Radio_InterpretationTable"_s, {u"1"_s, code, revenueId});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const db::Row &row = rows.first();
    ResultTable t;
    // Headings are fetched by name, counted from 1, so index 0 comes from FieldName1.
    for (int i = 0; i < database::kTemplateHeadings; ++i) {
        t.headings[i] = row[u"FieldName"_s + QString::number(i + 1)].toText();
    }
    // Cells are fetched by position from the first cell column onward, so they depend on the
    // column order of the procedure's result, which the headings do not.
    for (int i = 0; i < database::kTemplateCells; ++i) {
        t.cells[i] = row[database::kTemplateFirstCellColumn + i].toText();
    }
    return t;
}

void SaveResultTable(db::Connection &c,
                     const QString &code,
                     const QString &revenueId,
                     const ResultTable &table)
{
    QVariantList args = {u"0"_s, code, revenueId};
    QList<database::SizedText> texts;
    // Each text goes into two lists: args, where position decides the parameter and all headings
    // must come before the cells, and texts, which pairs it with its column and a label for the
    // user. Index 2 of the headings becomes FieldName3, shown as "Table heading 3".
    for (int i = 0; i < int(table.headings.size()); ++i) {
        args << table.headings[size_t(i)];
        texts.append({u"FieldName"_s + QString::number(i + 1),
                      table.headings[size_t(i)],
                      u"Table heading "_s + QString::number(i + 1)});
    }
    for (int i = 0; i < int(table.cells.size()); ++i) {
        args << table.cells[size_t(i)];
        texts.append({u"Value"_s + QString::number(i + 1),
                      table.cells[size_t(i)],
                      u"Table cell "_s + QString::number(i + 1)});
    }
    // All headings and cells are checked in one call before the transaction starts, so one
    // overlong cell keeps the whole table from being written.
    database::refuseOverlongTexts(
        c, kSource, u"radiology"_s, u"tbRadInterpretationTables"_s, texts);
    db::Transaction tx(c);
    c.call(u"RADIOLOGY..Radio_InterpretationTable"_s, args);
    tx.commit();
}

} // namespace InterpretBuild
