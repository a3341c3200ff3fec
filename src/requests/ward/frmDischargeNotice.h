// frmDischargeNotice: the discharge notices the wards sent to the section; the
// user picks one admission to clear for discharge.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QIcon>

class QLabel;
class QPushButton;

namespace forms {
class ListView;
class OptionButton;
} // namespace forms

class frmDischargeNotice : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum)
    Q_PROPERTY(bool Valid READ Valid)
public:
    explicit frmDischargeNotice(QWidget *parent = nullptr);

    // The admission of the chosen notice ("" after Close); Valid only after
    // Select accepted it.
    QString IdNum() const { return m_idNum; }
    bool Valid() const { return m_valid; }

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    void loadList();
    // True when the patient still has pending requests in the section.
    bool CheckPending(const QString &idNum);

    void cmdSelect_Click();
    void lvwRequest_DblClick();
    void cmdClose_Click();
    void optDepartment_Click(int Index);

    // The status image key of a listed notice (1-based): "clear" or "open".
    QString statusKey(int index) const;

    QLabel *Label6 = nullptr;
    forms::ListView *lvwRequest = nullptr;
    QLabel *imgClear = nullptr;
    QLabel *imgOpen = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;
    forms::ControlArray<forms::OptionButton> optDepartment;

private:
    void buildLayout();

    QString m_idNum;
    bool m_valid = false;
    // The image list imlStatus: "clear" and "open".
    QIcon m_clearIcon;
    QIcon m_openIcon;
};
