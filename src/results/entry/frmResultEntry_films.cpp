// frmResultEntry: the film commands of the button bar, which record the films
// of the window's request without leaving the result.
#include "results/entry/frmResultEntry.h"

#include "data/PatientPickers.h"
#include "films/FilmRoutes.h"
#include "platform/forms/Controls.h"
#include "platform/forms/WindowLauncher.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

void frmResultEntry::wireFilmEvents()
{
    on(cmdFilms, &QPushButton::clicked, &frmResultEntry::cmdFilms_Click);
    on(cmdFilmsReleased, &QPushButton::clicked, &frmResultEntry::cmdFilmsReleased_Click);
}

void frmResultEntry::cmdFilms_Click()
{
    FilmAdjustOrWaste = 2;
    AdjustFilms();
    imgCloseOptions_Click();
}

// The inventory route records the window's own request; mode 1 lets the user
// pick one. Either way the dialogs write what they record themselves.
void frmResultEntry::AdjustFilms()
{
    const QString requestNum
        = FilmAdjustOrWaste == 1 ? ModFunc::SelectPatientRequest() : txtTransNo->Text();
    films::AdjustFilms(FilmAdjustOrWaste, filmSection(), requestNum);
}

// The film dialogs record under the window's own section, whichever section
// the program moved to since the window opened.
films::FilmSection frmResultEntry::filmSection() const
{
    return {m_gtype, m_revenueID, Setup.sectionForm};
}

void frmResultEntry::cmdFilmsReleased_Click()
{
    forms::showWindowModal(u"frmFilmsReleased"_s,
                           films::dialogInputs(filmSection(), txtTransNo->Text()));
    imgCloseOptions_Click();
}
