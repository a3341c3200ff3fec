// frmNucBuildResult: adds reference values (minimum, maximum, normal value,
// units, gender, guide) for a nuclear-medicine exam and lists the exam's
// stored ones.
#pragma once

#include "platform/forms/Form.h"

class QPlainTextEdit;
class QPushButton;

namespace forms {
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

// The form has no state beyond its widgets: the chosen exam and the values being entered live in
// the boxes until cmdAdd_Click reads them.
class frmNucBuildResult : public forms::Form
{
    Q_OBJECT
public:
    explicit frmNucBuildResult(QWidget *parent = nullptr);

    void Form_Load() override;
    void cmdSearchExam_Click();
    void txtExamName_Click();
    void txtMinValue_Change();
    void txtMaxValue_Change();
    void cmdAdd_Click();
    // Replaces the whole list with the stored values of the given exam. It does not touch the exam
    // boxes, so callers set those themselves.
    void LoadReferenceValues(const QString &examCode);

    // The widget pointers are null until buildLayout runs in the constructor. Qt's parent-child
    // ownership deletes the widgets, so they must not be deleted here.
    forms::TextBox *txtExamID = nullptr;
    forms::TextBox *txtExamName = nullptr;
    QPushButton *cmdSearchExam = nullptr;
    forms::TextBox *txtMinValue = nullptr;
    forms::TextBox *txtMaxValue = nullptr;
    QPlainTextEdit *txtNormalValue = nullptr;
    forms::TextBox *txtUnits = nullptr;
    forms::OptionButton *Option1 = nullptr;
    forms::OptionButton *Option2 = nullptr;
    forms::TextBox *txtGuide = nullptr;
    QPushButton *cmdAdd = nullptr;
    forms::FlexGrid *MSHFlexGrid1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void clearValues();
};
