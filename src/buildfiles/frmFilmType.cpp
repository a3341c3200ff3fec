// frmFilmType: the film type picker.
#include "buildfiles/frmFilmType.h"

#include "buildfiles/ExamBuild.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Grid columns, counted from 0. Column 0 is the fixed margin column, so the data starts at 1.
// buildLayout, Form_Load, the key handler and Ok all go by these numbers, so a moved column must
// move here and in the header array together.
constexpr int kFilmCode = 1;
constexpr int kFilmDescription = 2;
constexpr int kFilmCount = 3;

} // namespace

frmFilmType::frmFilmType(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmFilmType"_s);
    buildLayout();
    // The handlers are connected after buildLayout because grdFilms and both buttons are null
    // until it has run.
    on(grdFilms, &forms::FlexGrid::KeyPress, &frmFilmType::grdFilms_KeyPress);
    on(cmdOk, &QPushButton::clicked, &frmFilmType::cmdOk_Click);
    on(cmdClose, &QPushButton::clicked, &frmFilmType::cmdClose_Click);
}

void frmFilmType::buildLayout()
{
    Shape2 = forms::headingBand(this, Label6, u"Films"_s);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    Frame1 = new QGroupBox(u"List of Films"_s, Shape1);
    Frame1->setObjectName(u"Frame1"_s);
    grdFilms = new forms::FlexGrid(Frame1);
    grdFilms->setObjectName(u"grdFilms"_s);
    // The header and widths of "  |^Code |Description |^No. of Films ".
    grdFilms->setCols(4);
    // The single row is the fixed heading row. Form_Load adds the film rows below it.
    grdFilms->setRows(1);
    grdFilms->setFixedRows(1);
    grdFilms->setFixedCols(1);
    const std::pair<const char16_t *, int> header[]
        = {{u"", 250}, {u"Code", 1100}, {u"Description", 3300}, {u"No. of Films", 2000}};
    for (int c = 0; c < 4; ++c) {
        grdFilms->setTextMatrix(0, c, QString::fromUtf16(header[c].first));
        grdFilms->setColWidth(c, header[c].second);
    }
    grdFilms->setColAlignment(kFilmCode, forms::flexAlignCenterCenter);
    grdFilms->setColAlignment(kFilmCount, forms::flexAlignCenterCenter);
    auto *frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(grdFilms);
    auto *borderLayout = new QVBoxLayout(Shape1);
    borderLayout->addWidget(Frame1);

    cmdOk = new QPushButton(u"&Ok"_s, this);
    cmdOk->setObjectName(u"cmdOk"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    // The stretch of 1 gives the list the extra height when the window grows; the heading and the
    // buttons keep theirs.
    layout->addWidget(Shape1, 1);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(7200, this), forms::twipsToPixels(5000, this));
}

// Every section lists the films of its own group: the film master keeps one
// group per section type.
void frmFilmType::Form_Load()
{
    const db::Rows films = ExamBuild::FilmsOfGroup(appDb(), gGtype);
    // One row more than there are films, for the heading: three films make four rows, filled from
    // row 1 to row 3.
    grdFilms->setRows(1 + int(films.size()));
    int r = 1;
    for (const auto &film : films) {
        grdFilms->setTextMatrix(r, kFilmCode, film[u"Code"_s].toText());
        grdFilms->setTextMatrix(r, kFilmDescription, film[u"Description"_s].toText());
        // "0" is the mark of a film not chosen. Ok compares the cell with this exact text, so an
        // empty cell would count as a choice.
        grdFilms->setTextMatrix(r, kFilmCount, u"0"_s);
        ++r;
    }
    // A choice left from an earlier showing must not be handed back if this one ends without Ok.
    m_films.clear();
}

// A digit typed in the count column replaces the count, so a count is one
// digit; Enter anywhere ends the picker as Ok does.
void frmFilmType::grdFilms_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdOk_Click();
        return;
    }
    const int row = grdFilms->Row();
    // Row 0 is the heading and is never overwritten. Typing 0 puts a film back to not chosen.
    if (grdFilms->Col() == kFilmCount && row >= 1 && KeyAscii >= '0' && KeyAscii <= '9') {
        grdFilms->setTextMatrix(row, kFilmCount, QString(QChar(KeyAscii)));
    }
    // Each key is used up here, whether it changed a count or not, so the grid gets no character
    // to handle itself.
    KeyAscii = 0;
}

void frmFilmType::cmdOk_Click()
{
    QStringList chosen;
    for (int r = 1; r < grdFilms->Rows(); ++r) {
        const QString count = grdFilms->TextMatrix(r, kFilmCount);
        // With counts 2, 0 and 1 for films A, B and C the text becomes "(2)A;(1)C". With every
        // count at "0" it stays empty, the same as after Close.
        if (count != u"0"_s) {
            chosen.append(u'(' + count + u')' + grdFilms->TextMatrix(r, kFilmDescription));
        }
    }
    // The text is stored before the window unloads, so that Films() can give it to the caller
    // afterwards.
    m_films = chosen.join(u';');
    unload();
}

void frmFilmType::cmdClose_Click()
{
    m_films.clear();
    unload();
}
