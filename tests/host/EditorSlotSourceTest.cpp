// While the editor is open, a panel that has loaded a modulation slot holds that slot's source and writes
// it into the source parameter at every tick (every 100 ms): a host that changes a loaded source sees its
// change undone within about two ticks. A restored state is different: it tells the panels to load their
// sources again, so what the state brought in stays. One slot of every panel family, hidden pages
// included, since pages tick while hidden.

#include "EditorOnScreen.h"
#include "HostTestSupport.h"
#include "PluginDocument.h"
#include "SlotSources.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

using slotSource::controller1;
using slotSource::envelope3;
using slotSource::lfo1;

// Two ticks make about 200 ms; the rest is room for a busy machine.
constexpr int revertMilliseconds = 600;

struct Slot
{
    const char* sourceId;
    const char* where;
};

// The first slot of each panel family's first modulatable control.
constexpr Slot slots[]{
    {"14", "oscillator 1"},           {"134", "oscillator 4 (a hidden page)"},
    {"163", "filter drive"},          {"296", "envelope 3 (a hidden page)"},
    {"360", "LFO 2 (a hidden page)"},
};

void PrintTo (const Slot& slot, std::ostream* out)
{
    *out << "source " << slot.sourceId << " (" << slot.where << ")";
}

class EditorSlotSource : public testing::TestWithParam<Slot>
{
protected:
    void SetUp() override
    {
        OSTREL_SKIP_WITHOUT_EDITOR_SCREEN();
        instance = loadOstrel();
        ASSERT_NE (instance, nullptr);
        source = host::ParameterIds::find (*instance, GetParam().sourceId);
        ASSERT_NE (source, nullptr) << GetParam().sourceId;

        // Loaded before the editor opens, so its first tick loads it.
        source->setValueNotifyingHost (slotSource::normalised (controller1));
    }

    int savedSource()
    {
        const auto document = savedDocument (*instance);
        return document != nullptr ? document->getIntAttribute (GetParam().sourceId, -1) : -1;
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::AudioProcessorParameter* source = nullptr;
};

TEST_P (EditorSlotSource, HostChangeOfALoadedSourceIsUndoneWhileTheEditorIsOpen)
{
    const EditorOnScreen editor (*instance);
    ASSERT_TRUE (editor.isOpen());

    source->setValueNotifyingHost (slotSource::normalised (lfo1));
    const auto changed = juce::Time::getMillisecondCounter();
    const bool undone = host::MessageLoop::runUntil (
        [this] { return slotSource::of (*source) == controller1; }, revertMilliseconds);

    EXPECT_TRUE (undone) << GetParam().where << ": the host's source " << slotSource::of (*source)
                         << " still stands after " << (juce::Time::getMillisecondCounter() - changed)
                         << " ms";
    EXPECT_EQ (savedSource(), controller1);
}

TEST_P (EditorSlotSource, RestoredSourceStaysWhileTheEditorIsOpen)
{
    const EditorOnScreen editor (*instance);
    ASSERT_TRUE (editor.isOpen());

    restoreWithAttributes (*instance, {{GetParam().sourceId, envelope3}});
    host::MessageLoop::runFor (editorSettleMilliseconds);

    EXPECT_EQ (slotSource::of (*source), envelope3) << GetParam().where;
    EXPECT_EQ (savedSource(), envelope3) << GetParam().where;
}

INSTANTIATE_TEST_SUITE_P (PanelFamilies, EditorSlotSource, testing::ValuesIn (slots),
                          [] (const testing::TestParamInfo<Slot>& info)
                          { return "source" + std::string (info.param.sourceId); });

} // namespace
} // namespace ostrel::test
