// frmResultFormat: the list of result formats. A double-click takes the row's
// code as the choice, which the caller reads after the window closes; the window
// stays open.
#pragma once

#include "platform/forms/Form.h"

class QLabel;

namespace forms {
class FlexGrid;
}

class frmResultFormat : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedResultFormat READ SelectedResultFormat)
public:
    explicit frmResultFormat(QWidget *parent = nullptr);

    QString SelectedResultFormat() const { return m_selected; }

    void Form_Load() override;
    void grdResultFormat_DblClick();

    QLabel *lblBand = nullptr;
    forms::FlexGrid *grdResultFormat = nullptr;

private:
    QString m_selected;
};
