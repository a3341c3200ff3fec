// The shape both consignment item windows share: an item code, a second text,
// "ADD ITEM" and the list. Each window gives its caption, the second text's
// label, its list, its add and the list's column widths.
#pragma once

#include "platform/db/Row.h"
#include "platform/forms/Form.h"

#include <QList>

class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class ConsignListForm : public forms::Form
{
    Q_OBJECT
public:
    void Form_Load() override;
    void cmdSave_Click();

    forms::TextBox *Text1 = nullptr;
    forms::TextBox *Text2 = nullptr;
    QPushButton *cmdSave = nullptr;
    forms::FlexGrid *grdDetails = nullptr;

protected:
    struct Shape
    {
        QString name;
        QString caption;
        QString secondLabel;
        QList<int> widths; // of the list's first columns, in twips
        bool clearAfterAdd = false;
        QString table;        // the list's table in the radiology database
        QString secondColumn; // the column the second text is saved to
    };
    ConsignListForm(const Shape &shape, QWidget *parent);

    virtual db::Rows listRows() = 0;
    virtual bool listed(const QString &itemCode) = 0;
    // Adds the item; false when its code is listed already.
    virtual bool addItem(const QString &itemCode, const QString &second) = 0;

private:
    void fillList();

    Shape m_shape;
};
