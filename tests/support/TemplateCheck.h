// The checks every report template's test uses: the values a catalogue row
// hands to its template, computed from the row's own slot recipes; the
// template printed through the report runner the row names to a PDF and read
// back; the texts a print must show in order and those it must not show; and
// the comparison of a template's parameter fields with the recipes of each row
// that opens it.
#pragma once

#include "reports/ReportCatalogue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace testsupport {

// The value of each label a recipe may name (HOSP, D1, REV ...); literals,
// False, NUM0 and EMPTY come from the recipe itself.
using SlotValues = QHash<reports::Value, QVariant>;

// The values for the range firstDay..lastDay of ReportData typed into the
// date-range dialog, the hospital "Test Hospital", "1 Test Street", and the
// section given; tests change or add what their row needs.
SlotValues rangeSlots(const QString &revenueId);

// The values of a row's recipes, slot 0 first: a one-part slot keeps its value's
// type, parts of a longer slot are joined as texts.
QVariantList slotValues(const QList<reports::Recipe> &recipes, const SlotValues &values);

// Prints a template of the program's Reports folder with the values through
// the runner a row names (P and P+ load it and export the loaded report; L and
// L+ load it as the runner's load-and-show does, with dates converted) to the
// PDF file, and returns the PDF's text with runs of blanks made one. A load
// that fails fails the test and gives an empty text.
QString printTemplate(const QString &templateName,
                      const QVariantList &values,
                      reports::Runner runner,
                      const QString &pdf);
// The same for the variant of a catalogue code (every other site's).
QString printRow(const QString &code, const SlotValues &values, const QString &pdf);

// Fails for each expected text missing from the text, in this order, and for
// each absent text found anywhere.
void expectPrinted(const QString &text, const QStringList &expected, const QStringList &absent = {});
// The number of times a text stands in the print.
int occurrences(const QString &text, const QString &what);

// Fails when the template's parameter fields differ from the recipes of the
// variant: fewer fields than recipes, or a field whose type cannot take what its
// slot gives (a date slot needs a date field, a Boolean a Boolean field).
void expectSlotsMatch(const QString &templateName, const reports::Variant &variant);
// expectSlotsMatch for every catalogue row that opens one of the templates;
// gives the number of rows checked.
int expectSlotsOfEveryRow(const QStringList &templateNames);

} // namespace testsupport
