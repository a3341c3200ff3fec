// frmColorScheme: the user's three colours (background, bands, band text),
// picked on swatches, previewed on the window and kept in the settings store.
#pragma once

#include "platform/forms/Form.h"

#include <array>

class QLabel;
class QPushButton;

namespace forms {
class CommonDialog;
}

class frmColorScheme : public forms::Form
{
    Q_OBJECT
public:
    explicit frmColorScheme(QWidget *parent = nullptr);

    void Form_Load() override;
    void lblBackColor_Click();
    void lblBandColor_Click();
    void lblOther_Click();
    void cmdApply_Click();
    void cmdClose_Click();

    // The colour number a swatch holds (a system colour stays negative).
    qint64 swatchNumber(const QLabel *swatch) const;

    QLabel *Label1 = nullptr;
    QLabel *lblBackColor = nullptr;
    QLabel *lblBandColor = nullptr;
    QLabel *lblOther = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdClose = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setSwatch(QLabel *swatch, qint64 number);
    // Opens the colour dialog; the picked colour's number, or none on cancel.
    std::optional<qint64> pickColor();
    std::array<qint64, 3> m_numbers{};
};
