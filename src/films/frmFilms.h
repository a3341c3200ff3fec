// frmFilms: the films entry dialog of the request-entry windows: the counts of
// an exam line by the section's film sizes, handed in and read back as Film1 ..
// Film8.
#pragma once

#include "films/FilmCountsForm.h"

#include <optional>

class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

namespace films {
class FilmCellEditor;
}

class frmFilms : public films::FilmCountsForm
{
    Q_OBJECT
public:
    explicit frmFilms(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void cmdSave_Click();
    void cmdClose_Click();

    // Set when the section has no film master row; the dialog then hands back
    // the counts it was given.
    bool filmListFailed() const { return m_filmListFailed; }

    forms::FlexGrid *grdTable = nullptr;
    forms::TextBox *txtEntry = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    films::FilmCellEditor *editor = nullptr;

private:
    void buildLayout();
    // True when a count cell of rows 1 to 8 begins with a number above 0.
    bool anyFilmEntered() const;
    // The counts of rows 1 to 8; none, after saying so, when one does not fit.
    std::optional<std::array<int, 8>> typedCounts();

    bool m_filmListFailed = false;
};
