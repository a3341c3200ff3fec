// frmVerifyRights: the sections (section types) whose results one employee may
// verify.
#pragma once

#include "settings/RightsWindow.h"

class frmVerifyRights : public RightsWindow
{
    Q_OBJECT
public:
    explicit frmVerifyRights(QWidget *parent = nullptr);

    void Form_Load() override;
    void Command2_Click();

    void LoadSectionTypes();

    QPushButton *Command2 = nullptr;

protected:
    void loadSaved(const QString &employee) override;
    void save(const QString &employee, const QString &acting) override;

private:
    void buildLayout();
};
