// The numbered feature settings of the hospital (radiology.tbrissettings, 1 to
// 48), read once at start-up into program-wide values; a change takes effect at
// the next start.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The settings as read, in the order of their numbers (feature 14,
// gChargeSlipPerSection, lives with the slip counters).
// clang-format off
#define RIS_FEATURE_VALUES(X)                                                                      \
    X(bool, gEmailResultsEnabled, false)     /*  2 patient e-mail */                               \
    X(bool, gUseFileNumbers, false)          /*  3 film file numbers */                            \
    X(bool, gEmailInPatients, false)         /*  4 in-patient e-mail (with 2) */                   \
    X(bool, gManualPostingEnabled, false)    /*  6 "Manual Posting" with right 43 */               \
    X(bool, gPEMEFilterEnabled, false)       /*  7 the worklist's PEME filter */                   \
    X(bool, gDraftHistoryEnabled, false)     /*  9 result entry's draft history */                 \
    X(bool, gQueueNumbersEnabled, false)     /* 10 queue numbers */                                \
    X(bool, gAcceptRevenueCodes, false)      /* 11 hospital revenue codes in request grids */      \
    X(bool, gShowWardRequestReason, false)   /* 12 reasons of pending ward requests */             \
    X(bool, gRequestFormItemCode, false)     /* 13 item code on request forms */                   \
    X(bool, gChargeSlipPerSection, false)    /* 14 charge-slip numbers per section */             \
    X(QString, gQueueNumberDefault, )        /* 15 the queue-number argument: always "0" */        \
    X(QString, gEmailBodyText, )             /* 17 opening of a result e-mail's body */            \
    X(QString, gEmailSender, )               /* 18 sender of a result e-mail */                    \
    X(bool, gRequireExamDate, false)         /* 20 results need an exam date */                    \
    X(bool, gRequireEmailCharge, false)      /* 21 e-mail needs an e-mail charge */                \
    X(bool, gResultOngoingStatus, false)     /* 22 ONGOING status of requests being read */        \
    X(bool, gRequestFormPhoto, false)        /* 23 patient photo on request forms */               \
    X(bool, gICURoomClassRule, false)        /* 24 room class "G" in ICU */                        \
    X(bool, gUsePACSExamList, false)         /* 25 image status from the PACS exam list */         \
    X(bool, gFilmsEnabled, false)            /* 26 the films panel and buttons */                  \
    X(bool, gRefusePersonalAccounts, false)  /* 27 account number equal to hospital number */      \
    X(bool, gInPatientDrugPrice, false)      /* 28 in-patient price of out-patient supplies */     \
    X(bool, gPrintPhysicianSignature, false) /* 29 physician's signature on results */             \
    X(bool, gPrintTechSignature, false)      /* 30 technologist's signature on results */          \
    X(bool, gLoadAllWardItems, false)        /* 31 every pending item of the patient */            \
    X(bool, gPollPackageRequests, false)     /* 32 the poll checks package requests */             \
    X(bool, gShowCurrentRegistration, false) /* 34 the pick list's CURRENT REGISTRATION box */     \
    X(bool, gWardSendForPayment, false)      /* 35 "Send for Payment" of ward requests */          \
    X(bool, gUseResultEntryLib, false)       /* 36 the result-entry library */                     \
    X(bool, gVerifyRightsEnabled, false)     /* 37 verify rights */                                \
    X(qint16, gResultPrintMode, 0)           /* 38 print path of result entry (0 to 4) */          \
    X(bool, gInventoryEnabled, false)        /* 42 inventory */                                    \
    X(bool, gSpellCheckEnabled, false)       /* 43 spell check */                                  \
    X(bool, gInsertTableEnabled, false)      /* 44 "&Insert Table" */                              \
    X(bool, gInsertImageEnabled, false)      /* 45 images in results */                            \
    X(bool, gProcedureTiming, false)         /* 46 exam start and end times */                     \
    X(bool, gMSSClassification, false)       /* 47 classification and case number */               \
    X(bool, gDefaultReaderIsUser, false)     /* 48 the signed-in doctor reads */
// clang-format on
RIS_DECLARE_PROGRAM_VALUES(RIS_FEATURE_VALUES)

namespace Features {

// The feature table as read: parallel lists in the order of SettingID.
struct RisSettings
{
    QList<qint16> ids;
    QStringList names;
    QStringList values;
};
// The settings read at start-up.
extern RisSettings gRisSettings;

// frmMain.ReadRISSettings: reads the table into gRisSettings. A failing
// statement, a null field or a number outside 16 bits throws db::Error.
void ReadRISSettings(db::Connection &c);
// frmMain.GetRISSetting: the stored text of the setting (the first row with the
// number); the empty text when absent, "0" for an absent or empty setting
// numbered 39 or more.
QString GetRISSetting(qint16 settingId);

// frmMain.LoadRISSettings: reads the table, sets the values above (a value that
// cannot be converted keeps what it had) and the visibility of the menus that
// settings 39 to 42 switch: the main window's cmdPF, DoctorPF, DoctorPFReport,
// cmbTools, cmbModifyRP, cmbCathAdd and inv, and the report browser's inventory
// button btnMenu1(4) and its label lblLabel(13) (CommandStates).
void LoadRISSettings(db::Connection &c);

} // namespace Features
