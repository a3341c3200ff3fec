// frmUserRights: one employee's numbered rights and radiology sections.
#pragma once

#include "settings/RightsWindow.h"

class QLabel;
class QFrame;

class frmUserRights : public RightsWindow
{
    Q_OBJECT
public:
    explicit frmUserRights(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    void grdUsers_KeyPress(int &KeyAscii);
    void cmdClose_Click();
    void txtEmployeeID_GotFocus();
    void txtEmployeeID_LostFocus();

    // Each fills its list with the entries the catalogue offers and, marked,
    // the codes of the stored list held that it does not offer.
    void LoadRightsCatalogue(const QString &held = QString());
    void LoadSections(const QString &held = QString());

    QGroupBox *Frame3 = nullptr;
    QListWidget *lstSection = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;
    QFrame *Shape1 = nullptr;

protected:
    void loadSaved(const QString &employee) override;
    void setPicked(bool picked) override;
    void clearTicks() override;
    void save(const QString &employee, const QString &acting) override;

private:
    void buildLayout();
};
