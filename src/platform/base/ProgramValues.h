// Program-wide values. Each area lists its values once, in its own header, as an
// X-macro of (type, name, start value), an empty start value being the type's
// own empty value:
//
//     #define RIS_SESSION_VALUES(X) X(QString, gSiteCode, ) X(int, gSortColumn, -1)
//     RIS_DECLARE_PROGRAM_VALUES(RIS_SESSION_VALUES)
//
// and defines them in one .cpp with RIS_DEFINE_PROGRAM_VALUES(session,
// RIS_SESSION_VALUES). That one line defines each value with its start value and
// registers the area's reset, which puts every value back to it; resetting the
// program resets every area that is linked in, so a new area edits no central
// file.
#pragma once

#include <memory>

namespace ris {

// Adds an area's reset to those resetProgramValues runs. Called during static
// initialisation by RIS_DEFINE_PROGRAM_VALUES; it reads no value.
bool registerProgramValuesReset(const char *area, void (*reset)());
// Puts every program-wide value of every registered area back to its start value
// (program start; tests between cases).
void resetProgramValues();
// The areas registered, for tests.
int programValueAreaCount();

} // namespace ris

#define RIS_PROGRAM_VALUE_EXTERN(type, name, ...) extern type name;
#define RIS_PROGRAM_VALUE_DEFINE(type, name, ...) type name{__VA_ARGS__};
#define RIS_PROGRAM_VALUE_RESET(type, name, ...) name = type{__VA_ARGS__};

#define RIS_DECLARE_PROGRAM_VALUES(list) list(RIS_PROGRAM_VALUE_EXTERN)

#define RIS_DEFINE_PROGRAM_VALUES(area, list)                                                      \
    list(RIS_PROGRAM_VALUE_DEFINE) void reset_##area##_programValues()                             \
    {                                                                                              \
        list(RIS_PROGRAM_VALUE_RESET)                                                              \
    }                                                                                              \
    namespace {                                                                                    \
    [[maybe_unused]] const bool area##_programValuesRegistered                                     \
        = ::ris::registerProgramValuesReset(#area, reset_##area##_programValues);                  \
    }

// For an area whose state is not a list of plain values (a set of replaceable
// services, a loaded document): registers its own reset function.
#define RIS_REGISTER_PROGRAM_RESET(area, function)                                                 \
    namespace {                                                                                    \
    [[maybe_unused]] const bool area##_programResetRegistered                                      \
        = ::ris::registerProgramValuesReset(#area, function);                                      \
    }

// Defines `type &accessor()`: the program's one instance of a class, created on
// first use and kept until the program ends; the program reset drops it, so the
// next use after a reset starts from a new instance.
#define RIS_DEFINE_SHARED_INSTANCE(type, accessor)                                                 \
    namespace {                                                                                    \
    std::unique_ptr<type> &accessor##_sharedInstance()                                             \
    {                                                                                              \
        static std::unique_ptr<type> instance;                                                     \
        return instance;                                                                           \
    }                                                                                              \
    void accessor##_dropSharedInstance()                                                           \
    {                                                                                              \
        accessor##_sharedInstance().reset();                                                       \
    }                                                                                              \
    }                                                                                              \
    RIS_REGISTER_PROGRAM_RESET(accessor, accessor##_dropSharedInstance)                            \
    type &accessor()                                                                               \
    {                                                                                              \
        auto &instance = accessor##_sharedInstance();                                              \
        if (!instance) {                                                                           \
            instance = std::make_unique<type>();                                                   \
        }                                                                                          \
        return *instance;                                                                          \
    }
