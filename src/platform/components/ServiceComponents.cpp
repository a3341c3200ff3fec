#include "platform/components/ServiceComponents.h"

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
    void AppendStockCard(const QVariantList &) override { notAvailable(u"The stock card"_s); }
};

class MinimalDrug : public clsDrug
{
public:
    bool InitConnect(ConnectionSource connection) override
    {
        m_connection = std::move(connection);
        return bool(m_connection);
    }
    clsDrugRecord &Drug() override { return m_drug; }

private:
    ConnectionSource m_connection;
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
    void ShowInventory() override { notAvailable(u"The inventory"_s); }

private:
    UserSource m_user;
};

class MinimalSharedClasses : public clsTORVIK
{
public:
    void OpenMainReport(const QStringList &) override { notAvailable(u"The shared classes"_s); }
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
