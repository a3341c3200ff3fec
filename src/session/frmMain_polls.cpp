// The main window's polls: the minute's poll of waiting work (pending ward
// requests, prepaid requests, today's schedules, package requests, unprinted
// out-patient requests, the noon holiday re-check), the discharge-notice and
// appointment polls, the blinkers of the buttons they show, and the holiday
// banner's fade.
#include "data/PatientLookups.h"
#include "data/RequestLookups.h"
#include "data/ServerClock.h"
#include "platform/devices/Assistant.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Form.h"
#include "platform/forms/Views.h"
#include "platform/store/Settings.h"
#include "session/PollData.h"
#include "session/frmMain.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QColor kBlinkGrey(224, 224, 224);
const QColor kWhite(255, 255, 255);
// The appointment button's colours, in the order the blinker steps through them.
const QColor kAppointmentCycle[] = {
    QColor(255, 128, 0),
    QColor(255, 192, 128),
    QColor(255, 192, 192),
    QColor(255, 128, 128),
};
// The holiday banner's grey level for each fade step.
constexpr int kHolidayFade[12] = {64, 128, 192, 224, 255, 255, 255, 255, 224, 192, 128, 64};

QColor backColor(const QWidget *w)
{
    return w->palette().color(QPalette::Button);
}

void setBackColor(QWidget *w, const QColor &color)
{
    forms::colorscheme::paintBackground(w, color);
}

void setTimer(QTimer *timer, bool on)
{
    if (on) {
        timer->start();
    } else {
        timer->stop();
    }
}

// A step of the minute's poll: its failure is recorded with the step's text and
// ends the tick (the steps after it wait for the next minute).
struct PollStepFailed
{
};

template <class Step> void pollStep(const QString &failureText, Step step)
{
    try {
        step();
    } catch (...) {
        gPollErrorText = forms::errorText(std::current_exception()) + failureText;
        throw PollStepFailed{};
    }
}

} // namespace

// The minute's poll

void frmMain::tmrTimer_Timer()
{
    gPollErrorText.clear();
    try {
        pollPendingRequests();
        pollPrepaidRequests();
        pollScheduledRequests();
        pollPackageRequests();
        pollOPDRequests();
        pollNoonHoliday();
    } catch (const PollStepFailed &) {
        // Recorded in gPollErrorText; nothing is shown to the user.
    }
}

// The pending ward requests. The button follows the user's right and the
// count: a poll that finds no row hides it and rests the menu command, and the
// next poll that finds requests shows both again while the user holds the right.
void frmMain::pollPendingRequests()
{
    pollStep(u"error loading pending requests. "_s, [this] {
        const db::Rows rows
            = StoredProcs::GetPendingRequestsSQL().run(Session::currentConnection());
        if (rows.isEmpty()) {
            tmrLight->stop();
            cmdPendingReq->setVisible(false);
            mnuPendingRequest->setEnabled(false);
            if (Bonzi) {
                Bonzi->Hide();
            }
            return;
        }
        if (rows.first()[u"TotalPending"_s].toText() != u"0" && gRightPendingRequests) {
            tmrLight->start();
            cmdPendingReq->setVisible(true);
            mnuPendingRequest->setEnabled(true);
            if (noticesEnabled() && gBonzi) {
                AnnouncePendingRequests();
            } else if (Bonzi) {
                Bonzi->Hide();
            }
            return;
        }
        cmdPendingReq->setVisible(false);
        if (Bonzi) {
            Bonzi->Hide();
        }
    });
}

void frmMain::pollPrepaidRequests()
{
    if (!gAllowPrepaidRequest) {
        return;
    }
    pollStep(u"error loading  requests from Prepaid Module. "_s, [this] {
        cmdPrepaid->setVisible(false);
        if (PollData::HasPrepaidRequests(Session::currentConnection())) {
            cmdPrepaid->setVisible(true);
        }
    });
}

void frmMain::pollScheduledRequests()
{
    pollStep(u"error loading  scheduled requests. "_s, [this] {
        cmdScheduledRequests->setVisible(false);
        db::Connection &c = Session::currentConnection();
        const QDate today = StoredProcs::GetServerDateTime(c).date();
        if (PollData::HasScheduleToday(c, gRevenueID, today)) {
            cmdScheduledRequests->setVisible(true);
        }
    });
}

void frmMain::pollPackageRequests()
{
    if (!gPollPackageRequests) {
        return;
    }
    pollStep(u"error loading  package requests. "_s, [this] {
        const db::Rows rows
            = StoredProcs::GetUnprintedPackageRequestsSQL().run(Session::currentConnection());
        if (!rows.isEmpty()) {
            cmdPackage->setVisible(rows.first()[u"TotalRequests"_s].toText() != u"0");
        }
    });
}

void frmMain::pollOPDRequests()
{
    if (!gAllowOPDRequest) {
        return;
    }
    pollStep(u"error loading  OPD requests. "_s, [this] {
        const bool waiting
            = PollData::HasUnprintedOPDRequests(Session::currentConnection(), gRevenueID);
        lblRequest->setVisible(waiting);
        setTimer(tmrLightRequest, waiting);
    });
}

// Once a day, on the tick in the server's minute 12:00.
void frmMain::pollNoonHoliday()
{
    const QString lastStep = gAllowOPDRequest       ? u"error loading  OPD requests. "_s
                             : gPollPackageRequests ? u"error loading  package requests. "_s
                                                    : u"error loading  scheduled requests. "_s;
    pollStep(lastStep, [this] {
        const QDateTime now = StoredProcs::GetServerDateTime(Session::currentConnection());
        if (now.time().toString(u"HH:mm"_s) == u"12:00") {
            CheckHoliday();
        }
    });
}

bool frmMain::noticesEnabled() const
{
    return store::GetSetting(
               u"TORVIKRADIOLOGY"_s, u"DISABLENOTICEMERLINBONZI"_s, u"ISENABLED"_s, u"0"_s)
           == u"1";
}

devices::AssistantCharacter *frmMain::merlin() const
{
    if (!Agent1 || !Agent1->isLoaded(u"merlin"_s)) {
        return nullptr;
    }
    return &Agent1->Characters(u"merlin"_s);
}

// The discharge notices

// A failing count is treated as the 60-second poll treats its steps: the
// announcement stays as it was and the next minute tries again.
void frmMain::tmrNotice_Timer()
{
    tmrNotice->stop();
    int count = 0;
    bool read = false;
    try {
        count = PollData::DischargeNoticeCount(Session::currentConnection(), gRevenueID);
        read = true;
    } catch (...) {
        read = false;
    }
    devices::AssistantCharacter *character = merlin();
    if (read && count > 0) {
        tmrMerlin->stop();
        if (noticesEnabled() && gMerlin) {
            AnnounceDischargeNotice();
        } else if (character) {
            character->Hide();
        }
        tmrMerlin->start();
    } else if (read) {
        tmrMerlin->stop();
        if (character) {
            character->Hide();
        }
    }
    tmrNotice->start();
}

void frmMain::AnnounceDischargeNotice()
{
    devices::AssistantCharacter *character = merlin();
    if (!character) {
        return;
    }
    character->Show();
    character->MoveTo(330, 1);
    character->Play(u"announce"_s);
    character->Speak(u"You have a discharge notice!"_s);
    character->Speak(u"Double Click on the wizard."_s);
}

// Appointments

// A failing read leaves the button as it was until the next minute.
void frmMain::tmrAppointment_Timer()
{
    bool waiting = false;
    try {
        waiting = PollData::HasAppointments(Session::currentConnection(), gRevenueID);
    } catch (...) {
        return;
    }
    setTimer(TimerLightAppt, waiting);
    cmdAppoint->setVisible(waiting);
    tmrAppointment->start();
}

// The blinkers

void frmMain::tmrLight_Timer()
{
    for (QPushButton *b : {cmdPendingReq, cmdScheduledRequests}) {
        setBackColor(b, backColor(b) == kBlinkGrey ? kWhite : kBlinkGrey);
    }
}

void frmMain::tmrLightRequest_Timer()
{
    m_printBlinkStep = (m_printBlinkStep + 1) % 4;
    setBackColor(lblRequest, m_printBlinkStep % 2 == 0 ? kBlinkGrey : kWhite);
}

// The button starts in the cycle's first colour (see the layout), so it blinks;
// a colour outside the cycle is kept.
void frmMain::TimerLightAppt_Timer()
{
    const QColor current = backColor(cmdAppoint);
    constexpr int n = int(std::size(kAppointmentCycle));
    for (int i = 0; i < n; ++i) {
        if (kAppointmentCycle[i] == current) {
            setBackColor(cmdAppoint, kAppointmentCycle[(i + 1) % n]);
            return;
        }
    }
}

void frmMain::tmrHolidayNotice_Timer()
{
    const int grey = kHolidayFade[m_holidayFadeStep];
    setBackColor(lblHoliday, QColor(grey, grey, grey));
    m_holidayFadeStep = (m_holidayFadeStep + 1) % 12;
}
