#include "requests/chargeentry/SidePanels.h"

#include "platform/forms/Controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace chargeentry {

FileNumberFrame::FileNumberFrame(QWidget *parent)
    : QGroupBox(u"File Number"_s, parent)
{
    setObjectName(u"Frame9"_s);
    auto *layout = new QHBoxLayout(this);
    txtFileNumber = new forms::TextBox(this);
    txtFileNumber->setObjectName(u"txtFileNumber"_s);
    cmdFileNumber = new QPushButton(u"..."_s, this);
    cmdFileNumber->setObjectName(u"cmdFileNumber"_s);
    cmdFileNumber->setMaximumWidth(30);
    layout->addWidget(txtFileNumber);
    layout->addWidget(cmdFileNumber);
}

EmailPanel::EmailPanel(QWidget *parent)
    : QGroupBox(u"E-mail Address"_s, parent)
{
    setObjectName(u"fraEmail"_s);
    auto *layout = new QFormLayout(this);
    for (int i = 0; i < 3; ++i) {
        txtEmail[i] = new forms::TextBox(this);
        txtEmail[i]->setObjectName(u"txtEmail(%1)"_s.arg(i));
        layout->addRow(u"E-mail %1"_s.arg(i + 1), txtEmail[i]);
    }
}

} // namespace chargeentry
