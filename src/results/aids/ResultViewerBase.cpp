/*
 * Gives result windows a common frame and the steps they share, while the derived window supplies
 * the reading of data. The constructor builds the controls and routes a section click and a double
 * click on the list to virtual handlers. A derived window calls showSectionButtons, whose selected
 * button leads to optDepartment_Click; rows that were read go to showList, and the rows of one
 * chosen result to showReading. The index of a section button is also the index of its entry in
 * the gDept arrays.
 */
#include "results/aids/ResultViewerBase.h"

#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/SectionButtons.h"
#include "platform/forms/Units.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/ResultHistory.h"
#include "results/entry/StoredReading.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Also the last index read from gDeptRevenueIDs and gDeptSectionNames, so both need an entry
// there.
constexpr int kSectionButtons = 11;

} // namespace

ResultViewerBase::ResultViewerBase(bool withButtonZero, QWidget *parent)
    : Form(parent)
{
    auto *outer = new QVBoxLayout(this);
    shapeHeader = new QFrame(this);
    shapeHeader->setObjectName(u"shapeHeader"_s);
    shapeHeader->setAutoFillBackground(true);
    auto *header = new QVBoxLayout(shapeHeader);
    lblViewResult = new QLabel(shapeHeader);
    lblViewResult->setObjectName(u"lblViewResult"_s);
    header->addWidget(lblViewResult);
    auto *buttons = new QHBoxLayout;
    forms::addSectionButtons(
        optDepartment, shapeHeader, buttons, withButtonZero ? 0 : 1, kSectionButtons);
    buttons->addStretch(1);
    header->addLayout(buttons);
    outer->addWidget(shapeHeader);

    auto *body = new QHBoxLayout;
    ShapeGrid = new QFrame(this);
    // paintSections builds its style-sheet selector from this name, and likewise from that of
    // ShapeInterpretation.
    ShapeGrid->setObjectName(u"ShapeGrid"_s);
    ShapeGrid->setFrameShape(QFrame::Box);
    auto *gridLayout = new QVBoxLayout(ShapeGrid);
    grdList = new forms::FlexGrid(ShapeGrid);
    grdList->setObjectName(u"grdList"_s);
    gridLayout->addWidget(grdList);
    ShapeInterpretation = new QFrame(this);
    ShapeInterpretation->setObjectName(u"ShapeInterpretation"_s);
    ShapeInterpretation->setFrameShape(QFrame::Box);
    auto *viewerLayout = new QVBoxLayout(ShapeInterpretation);
    txtInterpretation = new richtext::RichTextBox(ShapeInterpretation);
    txtInterpretation->setObjectName(u"txtInterpretation"_s);
    viewerLayout->addWidget(txtInterpretation);
    body->addWidget(ShapeGrid);
    body->addWidget(ShapeInterpretation, 1);
    outer->addLayout(body, 1);
    resize(forms::twipsToPixels(15000), forms::twipsToPixels(9000));

    // The handlers are pure virtual in this class, so no click may be raised before the derived
    // constructor has run.
    on(optDepartment, &forms::OptionButton::Click, [this](int Index) {
        optDepartment_Click(Index);
    });
    on(grdList, &forms::FlexGrid::DblClick, [this] { grdList_DblClick(); });
}

void ResultViewerBase::Form_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyEscape) {
        // A code of 0 tells keyPressEvent that the key has been used up.
        KeyCode = 0;
        unload();
    }
}

void ResultViewerBase::keyPressEvent(QKeyEvent *e)
{
    int code = forms::keyCodeOf(*e);
    runHandler([&] { Form_KeyDown(code, forms::shiftOf(e->modifiers())); });
    // Escape comes back as 0 and stops here; a key that Form_KeyDown left alone goes on to the
    // usual handling.
    if (code != 0) {
        Form::keyPressEvent(e);
    }
}

bool ResultViewerBase::showSectionButtons(const QString &gtype)
{
    if (gColorScheme) {
        paintSections();
    }
    db::Connection &c = appDb();
    ModFunc::LoadUserDepartments(c, gEmployeeCode, true);
    // Clearing the whole row first means that a return of false leaves no section selected.
    for (const int i : optDepartment.indexes()) {
        optDepartment(i).setValue(false);
    }
    for (int i = 1; i <= kSectionButtons; ++i) {
        // The first empty code ends the list: with codes at 1 to 3 and none at 4, three buttons
        // are set up and later entries are not looked at.
        const QString code = gDeptRevenueIDs[size_t(i)];
        if (code.isEmpty()) {
            break;
        }
        auto &option = optDepartment(i);
        option.setText(code);
        option.setToolTip(gDeptSectionNames[size_t(i)]);
        option.setProperty("Tag", code);
        option.show();
    }
    // isHidden asks about the button's own state, so the test below also works before the window
    // is shown, when isVisible would be false.
    const int current
        = ModFunc::GetDepartmentIndex(c, gEmployeeCode, gtype.isEmpty() ? gGtype : gtype, true);
    // A section past the last button has none to select: every section is listed.
    if (current < 1 || current > kSectionButtons || optDepartment(current).isHidden()) {
        return false;
    }
    // The selection sets off optDepartment_Click, so the caller has to read the list itself only
    // after false.
    optDepartment(current).setValue(true);
    return true;
}

void ResultViewerBase::paintSections()
{
    namespace scheme = forms::colorscheme;
    const QColor band = scheme::storedColor(scheme::kBandColor);
    const QColor other = scheme::storedColor(scheme::kOtherColor);
    scheme::paintBackground(shapeHeader, band);
    scheme::paintText(lblViewResult, other);
    // The object name keeps the border to the frame itself; a plain QFrame rule would also reach
    // child widgets derived from QFrame, such as labels.
    for (QFrame *frame : {ShapeGrid, ShapeInterpretation}) {
        frame->setStyleSheet(u"QFrame#"_s + frame->objectName() + u" { border: 1px solid "_s
                             + band.name() + u"; }"_s);
    }
    for (const int i : optDepartment.indexes()) {
        scheme::paintBackground(&optDepartment(i), band);
    }
}

void ResultViewerBase::showList(const db::Rows &rows,
                                int emptyRows,
                                std::initializer_list<std::pair<int, int>> widths)
{
    if (rows.isEmpty()) {
        grdList->Clear();
        grdList->setRows(emptyRows);
    } else {
        grdList->bind(rows);
    }
    txtInterpretation->clear();
    // Columns not named in widths stay at 0, out of the user's sight; currentCell tests only that
    // a column exists, not its width.
    for (int col = 0; col < grdList->Cols(); ++col) {
        grdList->setColWidth(col, 0);
    }
    for (const auto &[col, twips] : widths) {
        if (col < grdList->Cols()) {
            grdList->setColWidth(col, twips);
        }
    }
}

QString ResultViewerBase::currentCell(int col) const
{
    // Row 0 is the header, so a current row below 1 gives an empty text too.
    if (col >= grdList->Cols() || grdList->Row() < 1) {
        return {};
    }
    return grdList->TextMatrix(grdList->Row(), col).trimmed();
}

void ResultViewerBase::showReading(const db::Rows &rows)
{
    // After showList the viewer is empty and stays so; after an earlier reading, that reading
    // stays in view.
    if (rows.isEmpty()) {
        return;
    }
    ResultEntry::showStoredReading(*txtInterpretation,
                                   PreviousResults::shownReading(rows),
                                   u"Its words show when the result is opened."_s);
}
