// The Insert Table command of a result text, and the dialog's five results that
// it reads (the interpretation build window reads them too).
#pragma once

#include "platform/base/ProgramValues.h"

#include <QtGlobal>

#include <array>

namespace richtext {
class RichTextBox;
}
class clsRTFtable;

// Column widths in twips, indexed by column from 1 to 22 (entry 0 unused).
using TableColumnWidths = std::array<double, 23>;

// gTableCancelled: the table dialog ended without OK (set again at each showing).
// gTableRows, gTableColumns: 1 to 22. gTableColumnWidths: the typed width times
// 10 for each column. gTableCentered: "&Center table" was ticked.
#define RIS_TABLE_DIALOG_VALUES(X)                                                                 \
    X(bool, gTableCancelled, true)                                                                 \
    X(qint16, gTableRows, 0)                                                                       \
    X(qint16, gTableColumns, 0)                                                                    \
    X(TableColumnWidths, gTableColumnWidths, )                                                     \
    X(bool, gTableCentered, false)
RIS_DECLARE_PROGRAM_VALUES(RIS_TABLE_DIALOG_VALUES)

namespace ResultAids {

// Shows the table dialog modally; unless it was cancelled, rebuilds builder from
// its results and puts the table at the caret of box, then leaves the caret in
// the table's first cell and the focus in box.
void InsertTableCommand(richtext::RichTextBox &box, clsRTFtable &builder);

// Halves to the even neighbour, as the dialog's counts and widths are rounded.
qint32 roundHalfEven(double value);

} // namespace ResultAids
