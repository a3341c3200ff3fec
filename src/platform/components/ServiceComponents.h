// The service components that the program creates by name at start-up (drug
// lists and information, radiology search, ICD-10 search, patient-master
// search, code search, result-entry library, inventory, shared classes). Each
// is an interface with the members the program calls; the registry creates an
// implementation by the component's name (its ProgID), so a component missing
// from an installation fails at creation as the original's did.
//
// The implementations registered here are the minimal ones: they accept their
// set-up and refuse every look-up with a db::Error saying the service is not
// available, which the calling window's handler shows. The drug component's
// stock-card postings are the exception: they write the inventory's stock card
// on the program's connection.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <stdexcept>

class clsCurrentUser;

namespace db {
class Connection;
}

namespace components {

// How a component reaches the program's connection: always through the current
// user, so the new connection of a log-off reaches it too.
using ConnectionSource = std::function<db::Connection &()>;
// How a component reaches the current-user object: the object of the moment, so
// a log-off's new user reaches it too.
using UserSource = std::function<clsCurrentUser &()>;

class Component
{
public:
    virtual ~Component() = default;
};

// A component that cannot be created (not installed, or refused to start).
class CreationError : public std::runtime_error
{
public:
    CreationError(int number, const QString &text);
    int number() const { return m_number; }
    QString text() const { return QString::fromUtf8(what()); }

private:
    int m_number;
};

// The registry of component factories by ProgID (any case).
using Factory = std::function<std::unique_ptr<Component>()>;
void registerFactory(const QString &progId, Factory factory);
// Takes a factory out (tests: a component missing from the installation).
void unregisterFactory(const QString &progId);
// Puts back every minimal implementation of this file (program start, tests).
void registerMinimalFactories();

class clsDrug;
// The drug component of this file, whose stock-card postings the working drug
// information hands its lines to, so there is one posting path.
std::unique_ptr<clsDrug> makeStockCardPoster();

// Creates the component of the ProgID as T. Throws CreationError (429, "ActiveX
// component can't create object") when none is registered or it is not a T,
// and passes on a factory's own failure as a CreationError.
std::unique_ptr<Component> createObject(const QString &progId);
template <class T> std::unique_ptr<T> CreateObject(const QString &progId)
{
    std::unique_ptr<Component> made = createObject(progId);
    if (auto *typed = dynamic_cast<T *>(made.get())) {
        made.release();
        return std::unique_ptr<T>(typed);
    }
    throw CreationError(429, QStringLiteral("ActiveX component can't create object"));
}

// prjPillrow.clsListDrugs: drug and supply pick lists of request entry.
class clsListDrugs : public Component
{
public:
    QString ListTitle;
    bool DrugsORCSR = false;
    virtual bool InitConnection(ConnectionSource connection) = 0;
    // Shows the component's pick list for the text at the location; the item
    // code chosen, empty when none.
    virtual QString ShowList(const QString &text, bool drugs, const QString &location) = 0;
};

// The drug record of the drug-information component.
class clsDrugRecord
{
public:
    virtual ~clsDrugRecord() = default;
    virtual bool SearchDrug(const QString &itemCode, const QString &location) = 0;
    // The item loaded by the last SearchDrug that found one.
    virtual QString DrugCode() const { return {}; }
    virtual QString DrugName() const = 0;
    // True when the loaded item is inactive and may not be requested.
    virtual bool Status() const { return false; }
    virtual double StockOnHand() const = 0;
    virtual double SellingPriceIn() const = 0;
    virtual double SellingPriceOut() const = 0;
    // Posts one stock-card line (issue or return) with the caller's values.
    virtual void AppendStockCard(const QVariantList &values) = 0;
};

// PrjPestleDll.clsDrug: drug look-up, prices and stock-card postings.
class clsDrug : public Component
{
public:
    virtual bool InitConnect(ConnectionSource connection) = 0;
    virtual clsDrugRecord &Drug() = 0;
};

// Dirodov.clsRadioSearch: section, employee, patient and file-number searches.
class clsRadioSearch : public Component
{
public:
    struct FileNumRecord
    {
        QString FileNum, HospNum, LastName, FirstName, MiddleName;
        double ControlNum = 0;
    };
    struct SectionRecord
    {
        QString SectionID, SectionName;
    };
    // A coded interpretation (kind 201): the sub-section with its name, the rich
    // text as stored (apostrophes as back-ticks), the exam it belongs to, and
    // Normal 1 for a normal-findings text, 0 complicated.
    struct InterpretationRecord
    {
        QString Code, Description, SectionID, SectionName, Interpretation, ExamCode;
        int Normal = 0;
    };
    struct EmployeeRecord
    {
        QString EmployeeID, LastName, FirstName, MiddleName;
    };
    // A registered out-patient (kind 204) or an admitted patient (kind 205);
    // dates as "MM/dd/yyyy" text, empty when there is none.
    struct PatientRecord
    {
        QString Idnumber, HospitalNumber, LastName, FirstName, MiddleName, BirthDate, Age, Sex,
            CivilStatus, HouseStreet, Barangay, Town, Province, AccountNum, company, AdmDate,
            BillingDate, CompanyClassID;
    };
    struct InpatientRecord : PatientRecord
    {
        QString RoomID, AttendingDrID, AttendingDr;
    };
    // The kind of PatientListing that picks an out-patient registration.
    static constexpr int kOutpatientRegistrations = 204;
    ConnectionSource InitConnection;
    QString Hospital;
    QString RevenueID;
    QString SectionID;
    FileNumRecord FileNum;
    InterpretationRecord Interpretation;
    SectionRecord Section;
    EmployeeRecord Employee;
    PatientRecord Outpatient;
    InpatientRecord Inpatient;
    virtual void Initialize_Classes() = 0;
    // The component's own list of the kind for the criteria; True when the user
    // picked an entry, which the kind's record then holds. Without view only an
    // exact code is taken.
    virtual bool PatientListing(const QString &criteria, int kind, bool view) = 0;
    virtual bool SearchListing(const QString &criteria, int kind, bool view) = 0;
    virtual bool FileNumFound(const QString &fileNumber) = 0;
};

// Nuvex.ICDCodeSearch: the ICD-10 search.
class ICDCodeSearch : public Component
{
public:
    ConnectionSource ActiveConnection;
};

// Caddow.clsPatientSearch: patient-master look-ups of supply requests.
class clsPatientSearch : public Component
{
public:
    struct AdmissionRecord
    {
        QString IdNum, HospNum;
        struct
        {
            QString Code, Name;
        } AttendingDoctor1;
    };
    // The admission (or out-patient visit) loaded by the last SearchAdmission.
    AdmissionRecord Admission;
    virtual bool InitConnection(const QString &server, ConnectionSource connection) = 0;
    // Loads the admission or visit of the number into Admission; False (and
    // Admission emptied) when there is none.
    virtual bool SearchAdmission(const QString &) { return false; }
    // The first attending doctor's code of the loaded admission.
    virtual QString AttendingDoctorCode() = 0;
};

// The records of the code search, one per search kind; the search fills the
// record of the kind it ran.
namespace codesearch {
struct Address // kind 0
{
    QString ResultCode, Town, Province;
};
struct Doctor // kind 1
{
    QString ResultCode, DoctorID, LastName, FirstName, MiddleName;
};
struct Company // kind 3
{
    QString ResultCode, CompanyName;
};
struct Dosage // kind 16
{
    QString ResultCode, Description;
    double Frequency = 0;
};
// What the exam masters share: the rates by class and whether the price is
// fixed ("N": it may be changed); Classification may be empty.
struct ExamRates
{
    QString ResultCode;
    double RateA = 0, RateB = 0, RateC = 0, RateD = 0, RateE = 0, RateF = 0, RateG = 0, RateH = 0,
           RateI = 0;
    QString FixRate, Classification;
};
struct CTExam : ExamRates // kind 14
{
    QString CTExam;
};
struct NuclearExam : ExamRates // kind 20
{
    QString NuclearExam;
};
struct OtherRevenue : ExamRates // kind 21
{
    QString otherrevenue;
};
struct UltraSound : ExamRates // kind 27
{
    QString ULTRAExam;
};
struct XRayExam : ExamRates // kind 29
{
    QString XRAYExam;
};
struct Records
{
    Address AddressRecord;
    Doctor DoctorRecord;
    Company CompanyRecord;
    Dosage DosageRecord;
    CTExam CTExamRecord;
    NuclearExam NuclearExamRecord;
    OtherRevenue OtherRevenueRecord;
    UltraSound UltraSoundRecord;
    XRayExam XRayExamRecord;
};
} // namespace codesearch

// Ostrel.clsCodeSearch: code searches of addresses, doctors, companies, dosages
// and exams. The records are members of the component (gCodeSearch->DoctorRecord)
// and are reached through clsSearch() as well.
class clsCodeSearch : public Component, public codesearch::Records
{
public:
    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;
    ConnectionSource Connection;
    QString OtherSectionID;
    bool Cancelled = false;
    const codesearch::Records &clsSearch() const { return *this; }
    virtual void Initialize_Classes() = 0;
    // The component's search list of the kind for the criteria (which it may
    // rewrite); True when an item was chosen.
    virtual bool SearchListing(QString &criteria, int kind) = 0;
};

// Pimlow.clsResultEntry: result entry through result formats.
class clsResultEntry : public Component
{
public:
    UserSource DataConnection;
    QString UserID;
    QString RevenueID;
    QString HospitalName;
    QString HospitalAddress;
    QString RequestNum;
    QString Gtype;
    QString PropHospNum;
    // True when the library has no result form for the exam's result format.
    virtual bool ShowResultEntry() = 0;
};

// prjStockwin.clsInventory: the inventory command of the main window.
class clsInventory : public Component
{
public:
    virtual void setconnection(UserSource user) = 0;
    // Shows the component's physical-count adjustment.
    virtual void Adjust() = 0;
};

// TORVIKClasses.clsTORVIK: report opening for result printing and e-mail.
class clsTORVIK : public Component
{
public:
    QString EXEPath;
    UserSource TORVIKUser;
    bool UseDefaultDatabase = false;
    // The caller's tag of what the next mail is about (request, visit, patient,
    // section). Kept for the caller; it is not sent, logged or shown, as it
    // names the patient.
    QString Remarks;
    // The statement run on the program's connection once the server has
    // accepted the next mail, with its values bound; empty: none.
    QString QueryAfterEmailSent;
    QVariantList QueryAfterEmailSentValues;
    virtual void OpenMainReport(const QStringList &arguments) = 0;
    // Attaches a file to the next mail; text is not read.
    virtual void AddAttachement(const QString &path, QString &text) = 0;
    // Sends the mail to the recipients (separated by ";" or ","), then runs the
    // follow-up statement. Throws when the mail is refused or cannot be sent
    // (the follow-up then does not run) and when the follow-up fails.
    virtual void EMAIL(QString &sender, QString &recipients, QString &subject, QString &body) = 0;
};

} // namespace components
