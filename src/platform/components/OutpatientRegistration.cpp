#include "platform/components/OutpatientRegistration.h"

#include "platform/base/ProgramValues.h"
#include "platform/forms/MsgBox.h"

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

std::unique_ptr<clsOutpatientRegistration> gYarrowbyInit;

namespace {
void resetRegistrationComponent()
{
    gYarrowbyInit.reset();
}
} // namespace
RIS_REGISTER_PROGRAM_RESET(outpatientRegistration, resetRegistrationComponent)

namespace {

// Stands in for the hospital's registration until it is installed: it keeps
// what it is given and tells the user where new patients are registered.
class StandInRegistration : public clsOutpatientRegistration
{
public:
    // The setters drop their arguments, since the message in initsetup needs none of them.
    void setInitDLLConnection(db::Connection & /*connection*/) override {}
    void setUserID(const QString & /*userId*/) override {}
    void setSearchCriteria(const QString & /*criteria*/) override {}
    void initsetup() override
    {
        forms::MsgBox(u"New out-patients are registered in the hospital's registration module."_s,
                      forms::vbInformation);
    }
};

// Returned by reference, so the setter below can replace the factory in place.
OutpatientRegistrationFactory &installedFactory()
{
    static OutpatientRegistrationFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<clsOutpatientRegistration> createOutpatientRegistration(const QString &progId)
{
    // Upper and lower case are treated alike; any other name throws.
    if (progId.compare(u"Yarrowby.InitDLL"_s, Qt::CaseInsensitive) != 0) {
        throw std::runtime_error("No component is installed as " + progId.toStdString() + ".");
    }
    if (const auto &factory = installedFactory()) {
        return factory();
    }
    return std::make_unique<StandInRegistration>();
}

OutpatientRegistrationFactory setOutpatientRegistrationFactory(OutpatientRegistrationFactory f)
{
    // Handing back the previous factory lets a test restore it afterwards.
    return std::exchange(installedFactory(), std::move(f));
}
