// The main window's captions: the hospital and section in the title, the
// site's request-button captions and panels, the holiday check and its label,
// the pending-request announcement, and the picture of the site.
#include "platform/db/Connection.h"
#include "platform/devices/Assistant.h"
#include "platform/forms/Views.h"
#include "session/MainWindowData.h"
#include "session/frmMain.h"
#include "state/UserRights.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kCaptionsTitle = forms::systemTitle();
// The program's version as the caption shows it.
constexpr int kVersionMajor = 6;
constexpr int kVersionMinor = 2;
constexpr int kVersionRevision = 234;

// The fixed titles of the standard sections, by form code.
QString sectionTitle(const QString &form)
{
    static const QHash<QString, QString> titles{
        {u"CTSCAN"_s, u"C.T. SCAN SECTION"_s},
        {u"XRAY"_s, u"X-RAY SECTION"_s},
        {u"ULTRA"_s, u"ULTRASOUND SECTION"_s},
        {u"MRI"_s, u"MRI SECTION"_s},
        {u"MAMMO"_s, u"MAMMOGRAPHY SECTION"_s},
        {u"OBULTRA"_s, u"OB ULTRASOUND SECTION"_s},
        {u"NUCLEAR"_s, u"NUCLEAR SECTION"_s},
    };
    return titles.value(form);
}

// The revenue code a site gives a section in place of its department list's.
QString siteRevenueCode(const QString &site, const QString &form)
{
    struct SiteCode
    {
        const char16_t *site;
        const char16_t *form;
        const char16_t *revenueID;
    };
    static const SiteCode codes[] = {
        {u"DOVRAN", u"MRI", u"MS"},
        {u"DOVRAN", u"MAMMO", u"MG"},
        {u"DOVRAN", u"OBULTRA", u"O1"},
        {u"TYV", u"OBULTRA", u"PG"},
    };
    for (const auto &c : codes) {
        if (site == QStringView(c.site) && form == QStringView(c.form)) {
            return QString::fromUtf16(c.revenueID);
        }
    }
    return {};
}

} // namespace

// Section caption

void frmMain::SetSectionCaption()
{
    const QString title = sectionTitle(gSectionForm);
    if (!title.isEmpty()) {
        gSectionName = title;
    }
    SetMainCaption();
    const QString siteCode = siteRevenueCode(gSiteCode, gSectionForm);
    if (!siteCode.isEmpty()) {
        gRevenueID = siteCode;
    }
    // The minute's poll shows them again while there are pending ward requests.
    cmdPendingReq->setVisible(false);
    mnuPendingRequest->setEnabled(false);
}

void frmMain::SetMainCaption()
{
    QString text = u"Diagnostic Imaging - "_s + gCompanyName;
    if (!gUnifiedSections) {
        text += u" : "_s + gSectionName;
    }
    text += u" v."_s + QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor) + u'.'
            + QString::number(kVersionRevision);
    setCaption(text);
}

// The panels' places are the layout's; only the pointer's memory is reset.
void frmMain::ResetCommandPanels()
{
    m_hoveredPanel = -1;
}

// The start-up captions and panels of the site and the features.
void frmMain::ApplySiteCaptions()
{
    if (gSiteCode != u"OSTRA") {
        btnInRequest->setText(u"InPatient Request (F4)"_s);
        cmdCharge->setText(u"OutPatient Request (F5)"_s);
        btnAssessment->setText(u"Assessment (F6)"_s);
    }
    for (QWidget *films : {static_cast<QWidget *>(Frame3),
                           static_cast<QWidget *>(&Label1(1)),
                           static_cast<QWidget *>(&Label1(2)),
                           static_cast<QWidget *>(&Label1(8)),
                           static_cast<QWidget *>(btnAdjust),
                           static_cast<QWidget *>(btnWaste),
                           static_cast<QWidget *>(btnFilms)}) {
        films->setVisible(gFilmsEnabled);
    }
    cmdVerifyRights->setVisible(gVerifyRightsEnabled);
    Label1(12).setVisible(gVerifyRightsEnabled);
    unsetCursor();

    // The report browser's differences, kept until it opens.
    ModFunc::ApplyReportBrowserSiteRules(gSiteCode);
}

// Holiday

// Marks today a holiday when exactly one holiday row is dated today. The
// check never clears the mark: only the user does, on the label.
void frmMain::CheckHoliday()
{
    const db::Rows rows = MainWindowData::HolidaysToday(Session::currentConnection());
    if (rows.size() == 1) {
        gHolidayMarkUp = true;
    }
    if (gHolidayMarkUp && !rows.isEmpty()) {
        lblHoliday->setVisible(true);
        lblHoliday->setText(u"Today is "_s + rows.first()[u"HolidayName"_s].toText() + u'.');
        tmrHolidayNotice->start();
    }
}

void frmMain::lblHoliday_DblClick()
{
    if (forms::MsgBox(u"Do you want to disable Holiday Mark-up?"_s,
                      forms::vbYesNo | forms::vbQuestion,
                      kCaptionsTitle)
        != forms::vbYes) {
        return;
    }
    gHolidayMarkUp = false;
    lblHoliday->setVisible(false);
    tmrHolidayNotice->stop();
}

// The Bonzi character's announcement of pending ward requests.
void frmMain::AnnouncePendingRequests()
{
    if (!Bonzi) {
        return;
    }
    const QString pending = u"You have a pending request!"_s;
    const QString check = u"Check your pending request list!"_s;
    Bonzi->Play(u"Wave"_s);
    Bonzi->Hide();
    Bonzi->MoveTo(640, 125);
    Bonzi->Show();
    Bonzi->Play(u"MailCheckFull"_s);
    Bonzi->Speak(pending);
    Bonzi->Play(u"MailNext"_s);
    Bonzi->Speak(pending);
    Bonzi->Speak(pending);
    Bonzi->Play(u"MailReturn"_s);
    Bonzi->Play(u"GetAttention"_s);
    for (const QString &text : {pending, check, pending, check}) {
        Bonzi->Speak(text);
    }
    Bonzi->setIdleOn(true);
}

// The site picture

// The site's picture, read from the database into memory and shown. Nothing is
// written beside the program: the database holds the one picture every
// workstation shows, and the program's folder need not be writable.
void frmMain::GetPhoto()
{
    const auto bytes = MainWindowData::BackgroundPicture(Session::currentConnection());
    if (!bytes) {
        return;
    }
    QPixmap picture;
    if (!picture.loadFromData(*bytes)) {
        return;
    }
    imgPhoto->setPixmap(picture);
    imgPhoto->setVisible(true);
}
