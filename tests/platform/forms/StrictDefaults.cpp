// Every box or modal window of these tests goes through a script; one shown
// without a script fails the test rather than waiting for a user.
#include "support/forms/PromptScript.h"

#include <gtest/gtest.h>

namespace {

class StrictDefaults : public ::testing::Environment
{
public:
    void SetUp() override { forms::test::installStrictDefaults(); }
};

const auto *const kStrictDefaults = ::testing::AddGlobalTestEnvironment(new StrictDefaults);

} // namespace
