/*
 * Lets a look-up test watch the procedure calls of the program and play the user at its pick list.
 * A test sets up the recorder and the scripted answers first and then runs the look-up, because
 * the handlers only run once a procedure is called or the form opens. The list helpers share one
 * layout: row 0 is the heading and column 2 holds the code.
 */
#include "lookups/LookupTestSupport.h"

#include "platform/forms/FlexGrid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace lookuptest {

RecordedProcedure::RecordedProcedure(const QString &name)
{
    // An unknown name fails the test but does not stop it; no wrapper is installed and calls()
    // stays empty.
    const db::ProcedureDef *own = db::ProcedureRegistry::instance().find(name);
    if (own == nullptr) {
        ADD_FAILURE() << "no procedure " << name.toStdString();
        return;
    }
    // The definition is copied because the wrapper takes the same name, and its body must stay
    // callable afterwards. The lambda also holds this, so the recorder must not be moved while it
    // is in use.
    const db::ProcedureDef def = *own;
    m_procedure = std::make_unique<testsupport::TestProcedure>(
        def.name, def.params, [this, body = def.body](db::Connection &c, const db::Args &a) {
            QStringList args;
            for (int i = 0; i < a.count(); ++i) {
                args << a[i].toText();
            }
            m_calls << args;
            return body(c, a);
        });
}

QString RecordedProcedure::argumentTrail(int index) const
{
    QStringList values;
    for (const auto &call : m_calls) {
        // value() gives an empty text for a call with too few arguments, so each call keeps its
        // place in the trail.
        values << call.value(index);
    }
    return values.join(u',');
}

void expectAsked(forms::test::PromptScript &prompts,
                 forms::test::ModalScript &modals,
                 Asked asked,
                 const QString &caption,
                 const QString &criteria,
                 const QStringList &listed,
                 const QString &picked)
{
    if (asked == Asked::Message) {
        prompts.expect(kNotFound, forms::vbOK);
    }
    if (asked == Asked::PickList) {
        // Captures by copy, since the handler runs after this function has returned.
        modals.on<frmSearch>([=](frmSearch &w) {
            EXPECT_EQ(w.lblSTitle->text(), caption);
            EXPECT_EQ(w.lastCriteria(), criteria);
            EXPECT_EQ(listedCodes(w), listed);
            if (picked.isEmpty()) {
                w.cmdCancel->click();
            } else {
                pick(w, picked);
            }
        });
    }
}

int rowOfCode(const frmSearch &w, const QString &code)
{
    for (int r = 1; r < w.grdDispWindow->Rows(); ++r) {
        if (w.grdDispWindow->TextMatrix(r, 2) == code) {
            return r;
        }
    }
    return -1;
}

void pick(frmSearch &w, const QString &code)
{
    const int row = rowOfCode(w, code);
    // The assertion leaves the function on failure, so Select is not pressed on some other row.
    ASSERT_GT(row, 0) << "code " << code.toStdString() << " is not listed";
    w.grdDispWindow->setRow(row);
    w.cmdSelect->click();
}

QStringList listedCodes(const frmSearch &w)
{
    QStringList codes;
    // The dataRows() test keeps a grid row without data from being reported as a code.
    for (int r = 1; r < w.grdDispWindow->Rows() && w.dataRows() > 0; ++r) {
        codes << w.grdDispWindow->TextMatrix(r, 2);
    }
    return codes;
}

void clickCell(forms::FlexGrid &grid, int row, int col)
{
    // Heading rows are shown by a table view inside the grid, so a click on them has to go to that
    // view's own viewport.
    QAbstractItemView *view = row < grid.FixedRows() ? grid.findChild<QTableView *>() : &grid;
    QWidget *port = view->viewport();
    const QPoint at = view->visualRect(grid.model()->index(row, col)).center();
    // Qt reports the buttons still held after the event: the left one on press, none on release.
    for (const auto &[type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                        std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
        QMouseEvent event(type, at, port->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &event);
    }
}

QStringList column(const forms::FlexGrid &grid, int col)
{
    QStringList values;
    for (int r = 1; r < grid.Rows(); ++r) {
        values << grid.TextMatrix(r, col);
    }
    return values;
}

} // namespace lookuptest
