// The out-patient registration component ("Yarrowby.InitDLL"): the hospital's
// registration of a new out-patient, opened from the pick lists. The program
// hands it its connection, a user and the typed search text and reads nothing
// back. Until the hospital's component is installed a stand-in answers for it.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

class clsOutpatientRegistration
{
public:
    virtual ~clsOutpatientRegistration() = default;
    // The connection the registration works on; it must outlive the component.
    virtual void setInitDLLConnection(db::Connection &connection) = 0;
    virtual void setUserID(const QString &userId) = 0;
    virtual void setSearchCriteria(const QString &criteria) = 0;
    // Opens the registration.
    virtual void initsetup() = 0;
};

// Creates a component by its ProgID. Throws std::runtime_error when nothing is
// installed under it.
using OutpatientRegistrationFactory = std::function<std::unique_ptr<clsOutpatientRegistration>()>;
std::unique_ptr<clsOutpatientRegistration> createOutpatientRegistration(const QString &progId);
// Installs the factory of "Yarrowby.InitDLL" (tests, the hospital's component);
// an empty one restores the stand-in. Gives the one it replaces.
OutpatientRegistrationFactory setOutpatientRegistrationFactory(OutpatientRegistrationFactory f);

// The component last created by a registration button; kept until the program ends.
extern std::unique_ptr<clsOutpatientRegistration> gYarrowbyInit;
