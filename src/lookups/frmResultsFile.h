// frmResultsFile: the results of one patient in the current section, each row
// coloured by its stage; Select hands back the result's request number. Second
// step of the result pick.
#pragma once

#include "lookups/PatientFilePicker.h"

class QFrame;

namespace forms {
class CheckBox;
}

class frmResultsFile : public lookups::PatientFilePicker
{
    Q_OBJECT
    Q_PROPERTY(QString RadCode READ RadCode WRITE setRadCode)
    Q_PROPERTY(QString FormTitle READ FormTitle WRITE setFormTitle)
public:
    explicit frmResultsFile(QWidget *parent = nullptr);

    // Empty for the results of every radiologist.
    QString RadCode() const { return m_radCode; }
    void setRadCode(const QString &radCode) { m_radCode = radCode; }
    // Kept for the caller; the caption stays "Results File".
    QString FormTitle() const { return m_formTitle; }
    void setFormTitle(const QString &title) { m_formTitle = title; }

    void Form_Load() override;
    // Colours each result row by its code in column 11: 1 light orange, 2
    // orange, 3 and above black with white text; other codes leave the row. A
    // code that is no number stops the colouring with a message.
    void ColorRows();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::CheckBox *chkCurrent = nullptr;

private:
    void setColumnWidths();

    QString m_radCode;
    QString m_formTitle;
};
