#include "EditorTestSupport.h"

#include "VanishedWindows.h"
#include "WindowManagerAtoms.h"

namespace ostrel::test
{
namespace
{

// Owns the framework's GUI once an editor test has asked for it, and shuts it down after the last
// test, while the framework's singletons can still be torn down in order.
class FrameworkGuiEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { gui.reset(); }

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

FrameworkGuiEnvironment& environment()
{
    static auto* const instance = static_cast<FrameworkGuiEnvironment*> (
        ::testing::AddGlobalTestEnvironment (new FrameworkGuiEnvironment));
    return *instance;
}

// Registered before the tests run, so its tear-down is called.
[[maybe_unused]] const auto& registered = environment();

} // namespace

void setUpFrameworkGui()
{
    if (environment().gui == nullptr)
    {
        internWindowManagerAtoms();
        tolerateVanishedWindows();
        environment().gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
}

} // namespace ostrel::test
