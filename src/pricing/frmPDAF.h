// frmPDAF ("Viewing"): a patient's sponsor-fund figures beside the bill at the
// current section, read afresh at every load. The opener sets HospNum and
// IdNum (and may set the caption) and shows it modally; nothing is read back.
#pragma once

#include "pricing/CdfDetailsWindow.h"

class frmPDAF : public CdfDetailsWindow
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum MEMBER IdNum)
    Q_PROPERTY(QString HospNum MEMBER HospNum)
public:
    explicit frmPDAF(QWidget *parent = nullptr);

    QString IdNum;
    QString HospNum;

    // A failed balance read shows its text under the window's caption.
    void Form_Load() override;
};
