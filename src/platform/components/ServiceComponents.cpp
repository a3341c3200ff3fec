#include "platform/components/ServiceComponents.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/components/StockOnHand.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace components {

namespace {

QHash<QString, Factory> &factories()
{
    static QHash<QString, Factory> all;
    return all;
}

// Every look-up of a minimal component: the caller's handler shows this.
[[noreturn]] void notAvailable(const QString &service)
{
    throw db::Error(-1, service, service + u" is not available on this installation."_s);
}

class MinimalListDrugs : public clsListDrugs
{
public:
    bool InitConnection(ConnectionSource connection) override
    {
        m_connection = std::move(connection);
        return bool(m_connection);
    }
    QString ShowList(const QString &, bool, const QString &) override
    {
        notAvailable(u"The supplies list"_s);
    }

private:
    ConnectionSource m_connection;
};

} // namespace

// One line of the inventory's stock card (inventory.tbInvStockCard) from the
// values a posting hands the component, on the program's connection, so the
// line stands or falls with the caller's transaction. The lists it takes: 22
// values (an issue to a patient), 21 (a pharmacy or supply issue that also
// names the section at 18 and the request at 21) and 31 (a return, with its
// remark at 22); an issue or a return may name its request at 21 too.
// Positions 1 to 17 are common: hospital number, visit, item, moment,
// reference, quantity, 0, amount, employee, transaction type, requested by,
// location, -, room, 0, inventory code twice. A 22-value list with "A" at 22
// is a physical-count adjustment. Every line takes its quantity off the stock
// on hand of the item at the location (inventory.tbinvent), which the windows
// show; an adjustment fails when the location keeps no stock row for the item.
void writeStockCardLine(db::Connection &c, const QVariantList &v)
{
    const auto size = v.size();
    if (size != 21 && size != 22 && size != 31) {
        throw db::Error(ris::kErrRaised,
                        u"AppendStockCard"_s,
                        u"A stock-card line takes 21, 22 or 31 values, not "_s
                            + QString::number(size) + u'.');
    }
    const bool isReturn = size == 31;
    const bool namesRequest = size == 21;
    const bool isAdjustment = size == 22 && v[21].toString() == u"A"_s;
    c.execute(u"INSERT INTO inventory.tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum,"
              u" Quantity, Amount, UserID, TransType, RequestedBy, LocationID, RoomID,"
              u" InventoryCode, RevenueID, RequestNum, EntryKind, Remarks, PostedAt)"
              u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              {v[0],
               v[1],
               v[2],
               v[3],
               v[4],
               v[5],
               v[7],
               v[8],
               v[9],
               v[10],
               v[11],
               v[13],
               v[15],
               namesRequest ? v[17] : QVariant(),
               v[20],
               isReturn ? u"R"_s : (isAdjustment ? u"A"_s : u"I"_s),
               isReturn ? v[21] : QVariant(),
               c.serverDateTime()});
    if (!moveStockOnHand(c, v[2], v[11], v[5]) && isAdjustment) {
        throw db::Error(ris::kErrRaised,
                        u"AppendStockCard"_s,
                        u"The location keeps no stock of the item to adjust."_s);
    }
}

namespace {

class MinimalDrugRecord : public clsDrugRecord
{
public:
    bool SearchDrug(const QString &, const QString &) override
    {
        notAvailable(u"The supplies information"_s);
    }
    QString DrugName() const override { return {}; }
    double StockOnHand() const override { return 0; }
    double SellingPriceIn() const override { return 0; }
    double SellingPriceOut() const override { return 0; }
    // Writes the line into the inventory's stock card.
    void AppendStockCard(const QVariantList &values) override
    {
        if (!m_connection) {
            notAvailable(u"The stock card"_s);
        }
        writeStockCardLine(m_connection(), values);
    }
    ConnectionSource m_connection;
};

class MinimalDrug : public clsDrug
{
public:
    bool InitConnect(ConnectionSource connection) override
    {
        m_drug.m_connection = std::move(connection);
        return bool(m_drug.m_connection);
    }
    clsDrugRecord &Drug() override { return m_drug; }

private:
    MinimalDrugRecord m_drug;
};

class MinimalRadioSearch : public clsRadioSearch
{
public:
    void Initialize_Classes() override {}
    bool PatientListing(const QString &, int, bool) override
    {
        notAvailable(u"The radiology search"_s);
    }
    bool SearchListing(const QString &, int, bool) override
    {
        notAvailable(u"The radiology search"_s);
    }
    bool FileNumFound(const QString &) override { notAvailable(u"The radiology search"_s); }
};

class MinimalPatientSearch : public clsPatientSearch
{
public:
    bool InitConnection(const QString &, ConnectionSource connection) override
    {
        m_connection = std::move(connection);
        return bool(m_connection);
    }
    QString AttendingDoctorCode() override { notAvailable(u"The patient-master search"_s); }

private:
    ConnectionSource m_connection;
};

class MinimalCodeSearch : public clsCodeSearch
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(QString &, int) override { notAvailable(u"The code search"_s); }
};

class MinimalResultEntry : public clsResultEntry
{
public:
    bool ShowResultEntry() override { notAvailable(u"The result-entry library"_s); }
};

class MinimalInventory : public clsInventory
{
public:
    void setconnection(UserSource user) override { m_user = std::move(user); }
    void Adjust() override { notAvailable(u"The inventory"_s); }

private:
    UserSource m_user;
};

class MinimalSharedClasses : public clsTORVIK
{
public:
    void OpenMainReport(const QStringList &) override { notAvailable(u"The shared classes"_s); }
    void AddAttachement(const QString &, QString &) override
    {
        notAvailable(u"The shared classes"_s);
    }
    void EMAIL(QString &, QString &, QString &, QString &) override
    {
        notAvailable(u"The shared classes"_s);
    }
};

template <class T> Factory factoryOf()
{
    return [] { return std::make_unique<T>(); };
}

} // namespace

CreationError::CreationError(int number, const QString &text)
    : std::runtime_error(text.toStdString())
    , m_number(number)
{}

void registerFactory(const QString &progId, Factory factory)
{
    factories().insert(progId.toLower(), std::move(factory));
}

void unregisterFactory(const QString &progId)
{
    factories().remove(progId.toLower());
}

std::unique_ptr<clsDrug> makeStockCardPoster()
{
    return std::make_unique<MinimalDrug>();
}

void registerMinimalFactories()
{
    registerFactory(u"prjPillrow.clsListDrugs"_s, factoryOf<MinimalListDrugs>());
    registerFactory(u"PrjPestleDll.clsDrug"_s, factoryOf<MinimalDrug>());
    registerFactory(u"Dirodov.clsRadioSearch"_s, factoryOf<MinimalRadioSearch>());
    registerFactory(u"Nuvex.ICDCodeSearch"_s, factoryOf<ICDCodeSearch>());
    registerFactory(u"Caddow.clsPatientSearch"_s, factoryOf<MinimalPatientSearch>());
    registerFactory(u"Ostrel.clsCodeSearch"_s, factoryOf<MinimalCodeSearch>());
    registerFactory(u"Pimlow.clsResultEntry"_s, factoryOf<MinimalResultEntry>());
    registerFactory(u"prjStockwin.clsInventory"_s, factoryOf<MinimalInventory>());
    registerFactory(u"TORVIKClasses.clsTORVIK"_s, factoryOf<MinimalSharedClasses>());
}

std::unique_ptr<Component> createObject(const QString &progId)
{
    const auto it = factories().constFind(progId.toLower());
    if (it == factories().constEnd()) {
        throw CreationError(429, u"ActiveX component can't create object"_s);
    }
    try {
        auto made = it.value()();
        if (!made) {
            throw CreationError(429, u"ActiveX component can't create object"_s);
        }
        return made;
    } catch (const CreationError &) {
        throw;
    } catch (const std::exception &e) {
        throw CreationError(429, QString::fromUtf8(e.what()));
    }
}

} // namespace components
