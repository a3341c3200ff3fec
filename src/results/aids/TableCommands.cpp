// The Insert Table command of a result text.
#include "results/aids/TableCommands.h"

#include "platform/richtext/RichTextBox.h"
#include "results/aids/clsRTFtable.h"
#include "results/aids/frmTables.h"

#include <QTextCursor>
#include <QTextTable>

#include <cmath>

RIS_DEFINE_PROGRAM_VALUES(tableDialog, RIS_TABLE_DIALOG_VALUES)

namespace ResultAids {

namespace {

// The first cell of the table that begins at p or just after it. The box counts
// the table's start where the old control counted a paragraph mark, so the cell
// is looked for rather than counted to.
int firstCellAt(const richtext::RichTextBox &box, int p)
{
    QTextCursor c(box.document());
    const int end = box.document()->characterCount() - 1;
    for (int at = p; at <= std::min(p + 3, end); ++at) {
        c.setPosition(at);
        if (const QTextTable *table = c.currentTable()) {
            return table->cellAt(0, 0).firstCursorPosition().position();
        }
    }
    return p + 2;
}

} // namespace

qint32 roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double fraction = value - down;
    double rounded = down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0)) {
        rounded = down + 1;
    }
    return static_cast<qint32>(rounded);
}

void InsertTableCommand(richtext::RichTextBox &box, clsRTFtable &builder)
{
    frmTables dialog;
    forms::showModal(dialog);
    if (gTableCancelled) {
        return;
    }
    const int p = box.SelStart();
    builder.setColumns(gTableColumns);
    builder.setRows(gTableRows);
    builder.setIsCentered(gTableCentered);
    for (int c = 1; c <= gTableColumns; ++c) {
        builder.Column(c).xWidth = roundHalfEven(gTableColumnWidths[static_cast<size_t>(c)]);
    }
    // The box does not repaint until the table is in, whatever happens.
    struct Repaint
    {
        richtext::RichTextBox &box;
        ~Repaint() { box.setUpdatesEnabled(true); }
    } repaint{box};
    box.setUpdatesEnabled(false);
    builder.InsertTable(box);
    box.setSelStart(firstCellAt(box, p));
    box.setFocus();
}

} // namespace ResultAids
