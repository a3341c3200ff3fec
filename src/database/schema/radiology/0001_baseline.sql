-- RADIOLOGY: the department's own tables.

CREATE TABLE IF NOT EXISTS radiology.tbRisSchemaVersion (
    Version   INTEGER NOT NULL,
    AppliedAt TIMESTAMP
);

-- The sections (modalities) of the department, one row each.
CREATE TABLE IF NOT EXISTS radiology.tbRadiologyRevenues (
    RevenueID        VARCHAR(10) NOT NULL PRIMARY KEY,
    Gtype            INTEGER,
    Description      VARCHAR(100),
    Form             VARCHAR(20),
    SectionName      VARCHAR(100),
    RefNumSuffix     VARCHAR(10),
    RequestTableName VARCHAR(60),
    resultTableName  VARCHAR(60),
    HistoryTableName VARCHAR(60),
    Active           VARCHAR(1),
    Common           VARCHAR(1),
    DeptNum          VARCHAR(10),
    LocationID       VARCHAR(10),
    ChargeSlipNum    INTEGER
);

-- The numbered feature settings.
CREATE TABLE IF NOT EXISTS radiology.tbrissettings (
    SettingID    INTEGER NOT NULL PRIMARY KEY,
    SettingName  VARCHAR(100),
    SettingValue VARCHAR(255)
);

-- Set-up row of each section, keyed by the section's revenue code. Flags hold
-- '1' or '0' as text, FileNoSetup 'True' or 'False'; mark-up values are kept as
-- the text typed in the set-up window and read as numbers by the pricing.
CREATE TABLE IF NOT EXISTS radiology.tbRadioSetup (
    Department                    VARCHAR(10) NOT NULL PRIMARY KEY,
    ChargeSlipSetup               VARCHAR(20),
    CashBasis                     VARCHAR(5),
    Markup                        VARCHAR(20),
    PMarkUp                       VARCHAR(20),
    Operator                      VARCHAR(5),
    Pacs                          VARCHAR(5),
    company                       VARCHAR(5),
    CompanyMarkUp                 VARCHAR(20),
    FileNoSetup                   VARCHAR(5),
    FileNumber                    VARCHAR(20),
    FileNoPrefix                  VARCHAR(20),
    Bonzi                         VARCHAR(5),
    Merlin                        VARCHAR(5),
    Dictation                     VARCHAR(5),
    BeyondRegHrsMarkUp            VARCHAR(20),
    BeyondRegHrsMarkUpOperator    VARCHAR(5),
    HighestMarkUpLimit            VARCHAR(20),
    HMarkUpLimitOperator          VARCHAR(5),
    BeyondRegHrsFrom              TIMESTAMP,
    BeyondRegHrsTo                TIMESTAMP,
    MarkUpOperator                VARCHAR(5),
    ERPatientMarkUp               VARCHAR(20),
    ERPatientOperator             VARCHAR(5),
    HolidayMarkUp                 VARCHAR(20),
    HolidayOperator               VARCHAR(5),
    ResultDLL                     VARCHAR(5),
    ResultFormatted               VARCHAR(5),
    Signature                     VARCHAR(5),
    ImagingReason                 VARCHAR(5),
    VerifyByFingerPrint           VARCHAR(5),
    VerifyByPassword              VARCHAR(5),
    AddNurseRequests              VARCHAR(5),
    CompanyRates                  VARCHAR(5),
    OPDRequestForm                VARCHAR(5),
    CashRequestForm               VARCHAR(5),
    UnifiedSections               VARCHAR(5),
    AdmRequestForm                VARCHAR(5),
    AutoPrintForms                VARCHAR(5),
    MultipleFormat                VARCHAR(5),
    SelectFormat                  VARCHAR(5),
    Film                          VARCHAR(5),
    FilmStockCard                 VARCHAR(5),
    CorvaleIn                     VARCHAR(5),
    CorvaleOut                    VARCHAR(5),
    CorvaleCash                   VARCHAR(5),
    ERIn                          VARCHAR(5),
    EROut                         VARCHAR(5),
    ERCash                        VARCHAR(5),
    OutsideDoctors                VARCHAR(5),
    SupplyNoPrice                 VARCHAR(5),
    ColorScheme                   VARCHAR(5),
    ClientForm                    VARCHAR(5),
    LoginID                       VARCHAR(5),
    ExStat                        VARCHAR(5),
    ExPortable                    VARCHAR(5),
    ExBeyond                      VARCHAR(5),
    ExER                          VARCHAR(5),
    ExHoliday                     VARCHAR(5),
    HMOFileNum                    VARCHAR(20),
    CashFileNum                   VARCHAR(20),
    CorvaleFileNum                VARCHAR(20),
    ResultEdit                    VARCHAR(10),
    BGImage                       VARCHAR(5),
    ZeroSupply                    VARCHAR(5),
    ItemPF                        VARCHAR(5),
    ItemReader                    VARCHAR(5),
    ReasonEdit                    VARCHAR(5),
    ResultUpdateOnlyByRadiologist VARCHAR(5),
    EditResultSameUser            VARCHAR(5),
    DraftBySameUser               VARCHAR(5),
    WalkIn                        VARCHAR(5),
    cancelRequestby               VARCHAR(5),
    AllowZeroOnHand               VARCHAR(5),
    CancelRequestByStatus         VARCHAR(5),
    EvaluCashBaseWalkIn           VARCHAR(5),
    EvaluCashBaseOPD              VARCHAR(5),
    EvaluCashBaseIPD              VARCHAR(5),
    PACSProvider                  VARCHAR(20),
    AllowOPDRequest               VARCHAR(5),
    AllowPrepaidRequest           VARCHAR(5),
    AllowICURate                  VARCHAR(5),
    AllowERRate                   VARCHAR(5),
    UpdatedBy                     VARCHAR(20)
);

-- Further options of a section.
CREATE TABLE IF NOT EXISTS radiology.tbRadioOptions (
    RevenueID       VARCHAR(10) NOT NULL PRIMARY KEY,
    DischargeNotice VARCHAR(5),
    EnableRadioPF   VARCHAR(5)
);

-- Charge-slip counters of the seven standard sections: each holds, as text, the
-- number the next slip gets. Only the row with the lowest CounterID is used.
CREATE TABLE IF NOT EXISTS radiology.tbXROpd (
    CounterID {{IDENTITY}},
    CSlip     VARCHAR(20)
);
CREATE TABLE IF NOT EXISTS radiology.tbCTOpd (
    CounterID {{IDENTITY}},
    CSlip     VARCHAR(20)
);
CREATE TABLE IF NOT EXISTS radiology.tbULOpd (
    CounterID {{IDENTITY}},
    CSlip     VARCHAR(20)
);
CREATE TABLE IF NOT EXISTS radiology.tbmriopd (
    CounterID {{IDENTITY}},
    CSlip     VARCHAR(20)
);
CREATE TABLE IF NOT EXISTS radiology.tbMammoSlip (
    CounterID {{IDENTITY}},
    RefNum    VARCHAR(20)
);
CREATE TABLE IF NOT EXISTS radiology.tbOBULOPD (
    CounterID {{IDENTITY}},
    CSlip     VARCHAR(20)
);
CREATE TABLE IF NOT EXISTS radiology.tbNucSlip (
    CounterID  {{IDENTITY}},
    ChargeSlip VARCHAR(20)
);

-- One row per sign-in; Remarks is the login's activity trail, notes appended in
-- the order they were written. LogOutDate stays null while the login is open.
CREATE TABLE IF NOT EXISTS radiology.tbRadiology_UserLogin (
    LogSequence {{IDENTITY}},
    EmployeeID  VARCHAR(20) NOT NULL,
    LogInDate   TIMESTAMP,
    LogOutDate  TIMESTAMP,
    Remarks     TEXT,
    RevenueID   VARCHAR(10),
    Module      VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixUserLoginEmployee ON radiology.tbRadiology_UserLogin (EmployeeID, LogOutDate);

-- Request-activity entries: one row about one request.
CREATE TABLE IF NOT EXISTS radiology.tbRadiology_LogRemarks (
    LogID        {{IDENTITY}},
    EmployeeCode VARCHAR(20),
    RequestNum   VARCHAR(20),
    IdNum        VARCHAR(20),
    HospNum      VARCHAR(20),
    RevenueID    VARCHAR(10),
    ItemID       VARCHAR(20),
    Remarks      TEXT,
    LogDate      TIMESTAMP
);
