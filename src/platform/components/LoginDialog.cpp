/*
 * Shows a sign-in form and leaves the decision to a callback given at construction. OK passes the
 * typed code and password to it; the outcome either keeps the form open or unloads it, with
 * m_accepted holding the result for the owner to read. Form_Load empties the fields and the flag,
 * which readies the dialog for another use.
 */
#include "platform/components/LoginDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace components {

LoginDialog::LoginDialog(const QString &title, Submit submit, QWidget *parent)
    : forms::Form(parent)
    , m_submit(std::move(submit))
{
    setObjectName(u"LoginDialog"_s);
    setCaption(title);
    // A dialog: a title and a close box, nothing to minimise or maximise (the
    // window manager honours the hints only with CustomizeWindowHint).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Creates the buttons that the lines below connect and register, so it has to run first.
    buildLayout();
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
}

void LoginDialog::buildLayout()
{
    lblSubject = new QLabel(this);
    lblSubject->setObjectName(u"lblSubject"_s);
    // Shows the subject literally; by default a label would render text that looks like HTML.
    lblSubject->setTextFormat(Qt::PlainText);
    lblSubject->setWordWrap(true);
    lblSubject->hide();
    lblEmployeeCode = new QLabel(u"&Employee Code:"_s, this);
    txtEmployeeCode = new QLineEdit(this);
    txtEmployeeCode->setObjectName(u"txtEmployeeCode"_s);
    // The same limit credentials::saveEmployee sets for an employee code.
    txtEmployeeCode->setMaxLength(20);
    // The buddy makes the label's Alt shortcut move the focus to the field.
    lblEmployeeCode->setBuddy(txtEmployeeCode);

    lblPassword = new QLabel(u"&Password:"_s, this);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(u"txtPassword"_s);
    txtPassword->setEchoMode(QLineEdit::Password);
    lblPassword->setBuddy(txtPassword);

    cmdOK = new QPushButton(u"&OK"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdCancel = new QPushButton(u"&Cancel"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);

    auto *fields = new QFormLayout;
    fields->addRow(lblEmployeeCode, txtEmployeeCode);
    fields->addRow(lblPassword, txtPassword);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSubject);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

void LoginDialog::setSubject(const QString &text)
{
    lblSubject->setText(text);
    lblSubject->setVisible(!text.isEmpty());
}

void LoginDialog::Form_Load()
{
    // Closing the form without a successful OK then leaves this false.
    m_accepted = false;
    txtEmployeeCode->clear();
    txtPassword->clear();
    txtEmployeeCode->setFocus();
}

// OK hands the typed values to the owner; the password box is emptied whatever
// the outcome, so a typed password stays on screen no longer than needed.
void LoginDialog::cmdOK_Click()
{
    const QString code = txtEmployeeCode->text();
    const QString password = txtPassword->text();
    txtPassword->clear();
    Outcome outcome = Outcome::TryAgain;
    // When the callback fails, the form stays open and m_accepted is unchanged.
    if (!runHandler([&] { outcome = m_submit(code, password); })) {
        return;
    }
    if (outcome == Outcome::TryAgain) {
        // The code is kept, so only the password has to be typed again.
        txtPassword->setFocus();
        return;
    }
    // Refused closes the form just as SignedIn does; this flag is the only difference the owner
    // sees.
    m_accepted = outcome == Outcome::SignedIn;
    unload();
}

void LoginDialog::cmdCancel_Click()
{
    m_accepted = false;
    unload();
}

} // namespace components
