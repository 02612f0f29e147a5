#include "support/Office.h"

#include <gtest/gtest.h>

namespace gv::test {

namespace {

class SuiteEnvironment : public testing::Environment
{
public:
    void TearDown() override
    {
        suite.reset();
        bridged.reset();
    }
    std::unique_ptr<office::Suite> suite;
    std::unique_ptr<office::Suite> bridged;
};

SuiteEnvironment* const environment =
    static_cast<SuiteEnvironment*>(testing::AddGlobalTestEnvironment(new SuiteEnvironment));

} // namespace

office::Suite& sharedSuite()
{
    if (!environment->suite)
        environment->suite = std::make_unique<office::Suite>();
    return *environment->suite;
}

office::Suite& bridgedSuite()
{
    if (!environment->bridged)
        environment->bridged = std::make_unique<office::Suite>(office::SuiteOptions{.fillInSuite = false});
    return *environment->bridged;
}

} // namespace gv::test
