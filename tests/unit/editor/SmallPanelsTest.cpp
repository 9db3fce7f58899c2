/*
 * Checks the panels that have no modulation slots, the output, controller, glide and voicing
 * panels, together with the controllers container and the information panel. From construction
 * through their timer ticks, and after the host writes random values, none of them notifies the
 * host or changes a stored value. Each one's paint draws or leaves out the right-edge divider, and
 * sets the shared look-and-feel's label colour or leaves it alone. The fixture lists the four
 * single panels as factories with their size and parameter group, so the tests can build a fresh
 * instance of each and pair it with the group it edits.
 */
#include "editor/PanelTestSupport.h"
#include "editor/controllers/ControllerComponent.h"
#include "editor/controllers/ControllersComponent.h"
#include "editor/controllers/GlideComponent.h"
#include "editor/controllers/VoicingComponent.h"
#include "editor/panels/InformationComponent.h"
#include "editor/panels/OutputComponent.h"
#include "support/ProcessorSnapshot.h"

namespace ostrel::test
{
namespace
{

// What the panels without slots share: the host hears nothing from them while nobody touches
// a widget, whatever values the host itself has written, on the widgets' grid or off it; and
// each paints its row's divider and sets its row's caption colour.
class SmallPanelsTest : public PanelFixture
{
protected:
    // One panel under test: a name for failure messages, a factory, the size to lay it out at, and
    // the group it edits.
    struct Panel
    {
        const char* name;
        std::function<std::unique_ptr<juce::Component>()> make;
        juce::Rectangle<int> size;
        ParameterGroup* group;
    };

    // Each call builds new factories; the panels made from them all share the fixture's single
    // processor.
    std::vector<Panel> panels()
    {
        auto& p = processor;
        return {
            {"output",
             [&] { return std::make_unique<OutputComponent> (p.outputParameters); },
             {96, 184},
             &p.outputParameters},
            {"controller",
             [&] { return std::make_unique<ControllerComponent> (p.controllerParameters); },
             {480, 192},
             &p.controllerParameters},
            {"glide",
             [&] { return std::make_unique<GlideComponent> (p.glideParameters); },
             {480, 192},
             &p.glideParameters},
            {"voicing",
             [&] { return std::make_unique<VoicingComponent> (p.voicingParameters); },
             {480, 192},
             &p.voicingParameters},
        };
    }
};

TEST_F (SmallPanelsTest, ConstructionLayoutAndTicksSendNothingAndKeepTheHostsValues)
{
    // A fixed seed makes the random host writes the same on every run.
    juce::Random random (183);

    // Each panel gets its own listener, while the processor carries values left by earlier panels
    // into the next.
    for (const auto& entry : panels())
    {
        HostNotifications host (processor);
        auto panel = entry.make();
        panel->setSize (entry.size.getWidth(), entry.size.getHeight());
        // Every listed panel is also a Timer; the reference cast throws std::bad_cast if one is
        // not.
        auto& timer = dynamic_cast<juce::Timer&> (*panel);
        // Three quiet ticks load the parameters and give any write-back a chance to show.
        for (int i = 0; i < 3; ++i)
            tick (timer);
        EXPECT_EQ (host.count(), 0) << entry.name << ", quiet";

        // The host moves every parameter of the group, most of them off any widget's grid.
        auto& group = *entry.group;
        for (int k = 0; k < group.size(); ++k)
            group[k]->setValueNotifyingHost (random.nextFloat());
        // The snapshot and the cleared count cover only what happens after the host's own writes.
        const ProcessorSnapshot written (processor);
        host.clear();

        tick (timer);
        tick (timer);
        EXPECT_EQ (host.count(), 0) << entry.name << ", after the host's writes";
        // Equal snapshots show that the ticks displayed the host's values without rounding any
        // back into the processor.
        EXPECT_TRUE (ProcessorSnapshot (processor) == written) << entry.name;
    }
}

TEST_F (SmallPanelsTest, TheControllersContainerSendsNothing)
{
    HostNotifications host (processor);
    ControllersComponent container (processor, processor.controllerParameters, processor.glideParameters,
                                    processor.voicingParameters);
    container.setSize (480, 184);
    // Each page is ticked twice and the container once, so every timer in the container has run.
    for (int page = 0; page < container.getNumPages(); ++page)
        for (int i = 0; i < 2; ++i)
            tick (dynamic_cast<juce::Timer&> (*container.getPage (page)));
    tick (container);

    EXPECT_EQ (host.count(), 0);
}

TEST_F (SmallPanelsTest, PaintDrawsTheRowsDividerAndSetsTheRowsCaptionColour)
{
    auto& p = processor;
    // One paint case; the panel is held by unique_ptr, so cases move into the vector.
    struct Case
    {
        const char* name;
        std::unique_ptr<juce::Component> panel;
        juce::Rectangle<int> size;
        bool hasDivider;
        std::optional<juce::uint32> labelColour; // none: paint leaves the shared look alone
    };

    std::vector<Case> cases;
    // Every single panel draws a divider; the output panel expects one caption colour and the
    // other three another.
    for (auto& entry : panels())
        cases.push_back ({entry.name, entry.make(), entry.size, true,
                          entry.group == &p.outputParameters ? 0xff9f9f9f : 0xff292f37});
    // The information panel expects no divider but still sets a caption colour.
    cases.push_back (
        {"information",
         std::make_unique<InformationComponent> (
             p, p.oscillator1Parameters, p.oscillator2Parameters, p.oscillator3Parameters,
             p.oscillator4Parameters, p.filterParameters, p.outputParameters, p.controllerParameters,
             p.glideParameters, p.voicingParameters, p.envelope1Parameters, p.envelope2Parameters,
             p.envelope3Parameters, p.lfo1Parameters, p.lfo2Parameters, p.lfo3Parameters),
         {192, 184},
         false,
         0xff9f9f9f});
    // The container draws a divider but leaves the caption colour unchanged.
    cases.push_back ({"controllers container",
                      std::make_unique<ControllersComponent> (p, p.controllerParameters, p.glideParameters,
                                                              p.voicingParameters),
                      {480, 184},
                      true,
                      std::nullopt});

    // Paint sets the caption colour on the shared default look-and-feel, so the test marks it
    // before each paint and restores it at the end.
    auto& shared = juce::LookAndFeel::getDefaultLookAndFeel();
    const juce::Colour unset (0xff123456), before = shared.findColour (juce::Label::textColourId);

    for (auto& c : cases)
    {
        const int width = c.size.getWidth(), height = c.size.getHeight();
        c.panel->setSize (width, height);
        // The marker is reset for each case, so a colour the previous case set cannot pass for
        // this one.
        shared.setColour (juce::Label::textColourId, unset);

        auto image = clearImage (width, height);
        juce::Graphics g (image);
        // Only the panel's own paint runs, not its children's, so every pixel comes from this
        // call.
        c.panel->paint (g);

        // With no expected colour the marker itself must remain, showing that paint did not touch
        // it.
        EXPECT_EQ (shared.findColour (juce::Label::textColourId),
                   juce::Colour (c.labelColour.value_or (0xff123456)))
            << c.name;
        // The divider: one unit at the right edge over the middle half, at alpha 0x10.
        EXPECT_NEAR (image.getPixelAt (width - 1, height / 2).getAlpha(), c.hasDivider ? 0x10 : 0, 1)
            << c.name;
        // For a height of 184 the middle half starts at row 46, so row 44 lies above the divider;
        // the next check looks one column left of it.
        EXPECT_EQ (image.getPixelAt (width - 1, height / 4 - 2).getAlpha(), 0) << c.name;
        EXPECT_EQ (image.getPixelAt (width - 2, height / 2).getAlpha(), 0) << c.name;
        if (!c.hasDivider)
        {
            // Without a divider, paint must draw nothing at all.
            EXPECT_TRUE (isFullyTransparent (image)) << c.name;
        }
    }
    shared.setColour (juce::Label::textColourId, before);
}

} // namespace
} // namespace ostrel::test
