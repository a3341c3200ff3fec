#include "requests/chargeentry/SidePanels.h"

#include "platform/forms/Controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace chargeentry {

namespace {

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

FileNumberFrame::FileNumberFrame(QWidget *parent)
    : QGroupBox(u"File Number"_s, parent)
{
    setObjectName(u"Frame9"_s);
    auto *layout = new QHBoxLayout(this);
    txtFileNumber = new forms::TextBox(this);
    txtFileNumber->setObjectName(u"txtFileNumber"_s);
    cmdFileNum = button(this, u"cmdFileNum"_s, u"..."_s);
    cmdFileNum->setMaximumWidth(30);
    CmdNewFileNo = button(this, u"CmdNewFileNo"_s, u"*New"_s);
    cmdSaveFileNum = button(this, u"cmdSaveFileNum"_s, u"Save"_s);
    layout->addWidget(txtFileNumber);
    layout->addWidget(cmdFileNum);
    layout->addWidget(CmdNewFileNo);
    layout->addWidget(cmdSaveFileNum);
}

EmailPanel::EmailPanel(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(u"fraEmail"_s);
    auto *layout = new QVBoxLayout(this);
    auto *slipFrame = new QGroupBox(this);
    auto *slip = new QFormLayout(slipFrame);
    txtEmailChargeSlip = new forms::TextBox(slipFrame);
    txtEmailChargeSlip->setObjectName(u"txtEmailChargeSlip"_s);
    slip->addRow(u"Use ChargeSlip"_s, txtEmailChargeSlip);
    layout->addWidget(slipFrame);
    auto *fields = new QFormLayout;
    const QString labels[] = {u"E-mail :"_s, u"Alternate E-mail1 :"_s, u"Alternate E-mail2 :"_s};
    for (int i = 0; i < 3; ++i) {
        auto *box = txtEmailAdd.add(new forms::TextBox(this), i);
        box->setObjectName(u"txtEmailAdd"_s);
        fields->addRow(labels[i], box);
    }
    txtCPNum = new forms::TextBox(this);
    txtCPNum->setObjectName(u"txtCPNum"_s);
    fields->addRow(u"Mobile Number :"_s, txtCPNum);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOkEmailAdds = button(this, u"cmdOkEmailAdds"_s, u"OK"_s);
    cmdCancelOK = button(this, u"cmdCancelOK"_s, u"Cancel"_s);
    buttons->addWidget(cmdOkEmailAdds);
    buttons->addWidget(cmdCancelOK);
    layout->addLayout(buttons);
}

} // namespace chargeentry
