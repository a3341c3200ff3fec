// What the look-up tests share: a procedure wrapper that records the calls made
// to a program procedure, and the steps that play the pick list.
#pragma once

#include "data/frmSearch.h"
#include "support/TestProcedure.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace forms {
class FlexGrid;
}

namespace lookuptest {

// Stands in front of a registered procedure for the life of the object: every
// call is recorded with its arguments as text, then runs the program's own body.
class RecordedProcedure
{
public:
    explicit RecordedProcedure(const QString &name);
    const QList<QStringList> &calls() const { return m_calls; }
    // The argument at position index of every call, in order ("1,2,0,1").
    QString argumentTrail(int index) const;

private:
    QList<QStringList> m_calls;
    std::unique_ptr<testsupport::TestProcedure> m_procedure;
};

inline const QString kNotFound = QStringLiteral("Item does not exists.");

// What a look-up asks the user: nothing, the pick list, or the not-found message.
enum class Asked { Nothing, PickList, Message };

// Scripts what the look-up is to ask. For the pick list: its caption, the
// criteria it runs with and the codes it lists are checked, then the code is
// picked (an empty one cancels).
void expectAsked(forms::test::PromptScript &prompts,
                 forms::test::ModalScript &modals,
                 Asked asked,
                 const QString &caption,
                 const QString &criteria,
                 const QStringList &listed,
                 const QString &picked);

// The list row whose column 2 (the code) is the text; -1 when there is none.
int rowOfCode(const frmSearch &w, const QString &code);
// Makes the row of the code current and presses Select.
void pick(frmSearch &w, const QString &code);
// The codes (column 2) of the list, in order.
QStringList listedCodes(const frmSearch &w);

// Clicks the centre of a cell of a shown grid, as the user's mouse does.
void clickCell(forms::FlexGrid &grid, int row, int col);
// The texts of a column's data rows, in order.
QStringList column(const forms::FlexGrid &grid, int col);

} // namespace lookuptest
