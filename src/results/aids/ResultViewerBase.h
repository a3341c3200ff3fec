// The read-only result viewer that the previous-results window and the draft
// history window share: a row of section buttons, the list of stored readings
// on the left and the chosen reading on the right. A window built on it says
// what it lists and how it reads one reading.
#pragma once

#include "platform/db/Row.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <initializer_list>
#include <utility>

class QFrame;
class QLabel;

namespace forms {
class FlexGrid;
class OptionButton;
} // namespace forms

namespace richtext {
class RichTextBox;
}

class ResultViewerBase : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ hospNum WRITE setHospNum)
    Q_PROPERTY(QString PatientName READ patientName WRITE setPatientName)

public:
    // withButtonZero: the window also has a section button 0, never used.
    ResultViewerBase(bool withButtonZero, QWidget *parent = nullptr);

    QString hospNum() const { return m_hospNum; }
    void setHospNum(const QString &v) { m_hospNum = v; }
    QString patientName() const { return m_patientName; }
    void setPatientName(const QString &v) { m_patientName = v; }

    // Reads the list again; a failure is shown and the list stays as it was.
    virtual void ShowPrevious() = 0;
    virtual void optDepartment_Click(int Index) = 0;
    virtual void grdList_DblClick() = 0;
    // Escape closes the window.
    void Form_KeyDown(int &KeyCode, int Shift);

    forms::ControlArray<forms::OptionButton> optDepartment;
    forms::FlexGrid *grdList = nullptr;
    richtext::RichTextBox *txtInterpretation = nullptr;
    QLabel *lblViewResult = nullptr;
    QFrame *shapeHeader = nullptr;
    QFrame *ShapeGrid = nullptr;
    QFrame *ShapeInterpretation = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    // With unified sections: paints the window by the colour scheme, gives a
    // button to each of the user's sections (at most eleven) and selects the
    // section's button (of the section type given, else of the program's
    // current section), whose Click reads the list. A section past the
    // eleventh button selects none: the caller lists every section. True when
    // a button was selected.
    bool showSectionButtons(const QString &gtype = {});
    // Puts rows into the list: no rows leave the header and emptyRows - 1
    // empty rows. Then empties the viewer and sets every column's width to 0
    // but the given ones (columns the list lacks are skipped).
    void showList(const db::Rows &rows,
                  int emptyRows,
                  std::initializer_list<std::pair<int, int>> widths);
    // The trimmed text of a cell of the current row; empty for a column the
    // list lacks.
    QString currentCell(int col) const;
    // Shows the reading of a detail call's first row; none keeps the viewer.
    void showReading(const db::Rows &rows);

private:
    void paintSections();

    QString m_hospNum;
    QString m_patientName;
};
