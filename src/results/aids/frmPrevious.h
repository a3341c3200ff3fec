// frmPrevious: the patient's previous results beside any open result window;
// one shared window, modeless, listing all sections or the one chosen.
#pragma once

#include "results/aids/ResultViewerBase.h"

class frmPrevious : public ResultViewerBase
{
    Q_OBJECT
public:
    explicit frmPrevious(QWidget *parent = nullptr);

    // Shows the window for the patient: loads it, or, when it is open already,
    // lists the new patient's results under the caption of the new name and
    // brings it to the front.
    void openFor(const QString &hospNum, const QString &patientName);

    void Form_Load() override;
    void ShowPrevious() override;
    void optDepartment_Click(int Index) override;
    void grdList_DblClick() override;

    // The section listed; empty for all.
    QString Filter;

private:
    void setPatientCaption();
};
