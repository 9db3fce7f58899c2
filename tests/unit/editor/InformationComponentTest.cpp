/*
 * Tests the information panel: where its four children sit and how they look, what Init does to
 * every parameter, the reload flags, the program name and host notifications, that its timer tick
 * changes nothing, and how the information button opens, reuses and closes a modal about box. The
 * fixture builds the panel from the processor's parameter groups at 192 x 184. Helpers press Init,
 * read or zero the processor's reload flags through ProcessorSnapshot, and collect an about box's
 * text buttons. Tests that open desktop windows skip themselves when no display is available.
 */
#include "editor/panels/InformationComponent.h"
#include "editor/PanelTestSupport.h"
#include "editor/panels/FilterComponent.h"
#include "support/ExpectedCatalogue.h"
#include "support/ProcessorSnapshot.h"

#include <algorithm>
#include <set>

namespace ostrel::test
{
namespace
{

class InformationComponentTest : public PanelFixture
{
protected:
    // Built in a member initialiser, which runs after the base fixture is constructed, so
    // makePanel can read the processor.
    std::unique_ptr<InformationComponent> panel = makePanel();

    std::unique_ptr<InformationComponent> makePanel()
    {
        auto& p = processor;
        auto made = std::make_unique<InformationComponent> (
            p, p.oscillator1Parameters, p.oscillator2Parameters, p.oscillator3Parameters,
            p.oscillator4Parameters, p.filterParameters, p.outputParameters, p.controllerParameters,
            p.glideParameters, p.voicingParameters, p.envelope1Parameters, p.envelope2Parameters,
            p.envelope3Parameters, p.lfo1Parameters, p.lfo2Parameters, p.lfo3Parameters);
        // The child bounds checked in ChildrenInTheirOrderAndPlaces are expected under this size.
        made->setSize (192, 184);
        return made;
    }

    // Every Init test presses the button through this helper, with the panel as the component the
    // click is made in.
    void pressInit() { click (panel->initButton, *panel); }

    // Copies each flag's value in the order ProcessorSnapshot::reloadFlags gives them, so the
    // result can be compared with a vector such as eleven ones.
    std::vector<int> reloadFlags()
    {
        std::vector<int> flags;
        for (auto* flag : ProcessorSnapshot::reloadFlags (processor))
            flags.push_back (*flag);
        return flags;
    }

    // Zeroes each flag through its pointer, so a later check for all ones sees only what Init set.
    void clearReloadFlags()
    {
        for (auto* flag : ProcessorSnapshot::reloadFlags (processor))
            *flag = 0;
    }

    // Only direct children that are TextButtons are gathered; deeper descendants are not searched.
    std::vector<juce::TextButton*> buttonsOf (juce::Component& window)
    {
        std::vector<juce::TextButton*> found;
        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                found.push_back (button);
        return found;
    }
};

TEST_F (InformationComponentTest, ChildrenInTheirOrderAndPlaces)
{
    auto& p = *panel;
    // Each child is checked against its bounds inside the 192 x 184 panel, in the order the
    // children are expected.
    expectChildren (p, {{&p.initButton, {116, 93, 56, 18}},
                        {&p.subtitleLabel, {16, 116, 160, 16}},
                        {&p.productLabel, {48, 132, 128, 24}},
                        {&p.informationButton, {156, 156, 20, 20}}});

    EXPECT_EQ (p.initButton.getButtonText(), ">> Init");
    EXPECT_EQ (p.initButton.getTooltip(), "Init -> Restore state to factory default.");
    // Init is a momentary button, while the information button below toggles on click.
    EXPECT_FALSE (p.initButton.getClickingTogglesState());
    expectColours (p.initButton, {{juce::TextButton::buttonColourId, 0x01000100},
                                  {juce::TextButton::textColourOffId, 0xff9f9f9f}});

    EXPECT_EQ (p.subtitleLabel.getText(), "- Virtual Analog Synthesizer -");
    EXPECT_EQ (p.subtitleLabel.getFont().getHeight(), 12.0f);
    EXPECT_EQ (p.subtitleLabel.getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (p.productLabel.getText(), "Ostrel");
    EXPECT_EQ (p.productLabel.getFont().getHeight(), 20.0f);
    EXPECT_EQ (p.productLabel.getJustificationType(), juce::Justification::centredRight);

    EXPECT_EQ (p.informationButton.getTooltip(), "Information -> About Ostrel ...");
    EXPECT_TRUE (p.informationButton.getClickingTogglesState());
    EXPECT_EQ (shownTint (p.informationButton), juce::Colours::white.withAlpha (0.4f));
    auto* over = dynamic_cast<juce::DrawableImage*> (p.informationButton.getOverImage());
    ASSERT_NE (over, nullptr);
    EXPECT_EQ (over->getOverlayColour(), juce::Colours::white);
}

TEST_F (InformationComponentTest, InitWritesEveryCatalogueDefaultExactly)
{
    // Seed 15 moves parameters away from their defaults, and the program name and flags are set,
    // so every effect of Init shows.
    scrambleParameters (processor, 15);
    processor.changeProgramName (0, "A patch");
    clearReloadFlags();
    HostNotifications host (processor);

    pressInit();

    const auto& parameters = processor.getParameters();
    // Each catalogue row's id is used as an index into getParameters, so the sizes must match
    // first.
    ASSERT_EQ (parameters.size(), (int) expectedCatalogue().size());
    for (const auto& row : expectedCatalogue())
        EXPECT_EQ (plainValue (parameters[row.id]), row.defaultValue) << "ID " << row.id << " " << row.name;

    // One press sets all eleven reload flags to 1.
    EXPECT_EQ (reloadFlags(), std::vector<int> (11, 1));
    EXPECT_EQ (processor.getProgramName (0), "");
    ASSERT_EQ (host.displayRefreshes.size(), 1u); // the emptied program name
    // The single refresh reports both a program change and a change to parameter information.
    EXPECT_TRUE (host.displayRefreshes[0].programChanged);
    EXPECT_TRUE (host.displayRefreshes[0].parameterInfoChanged);
}

TEST_F (InformationComponentTest, InitTellsTheHostOfEachChangeOnceInGroupAndIdOrder)
{
    scrambleParameters (processor, 16);
    // Make sure the filter's backward and drive both move.
    hostSets (*processor.filterParameters.backward, 1.0f);
    hostSets (*processor.filterParameters.drive, 20.0f);

    // Only parameters that start away from their default are expected to notify the host, since
    // writing an unchanged value sends nothing (see ASecondInitTellsTheHostOfNoParameter).
    std::set<int> awayFromDefault;
    for (const auto& row : expectedCatalogue())
        if (plainValue (processor.getParameters()[row.id]) != row.defaultValue)
            awayFromDefault.insert (row.id);

    HostNotifications host (processor);
    pressInit();

    // ID order, but for the filter's drive (157), written ahead of its backward switch (156).
    std::vector<int> expected;
    for (int id = 0; id < (int) expectedCatalogue().size(); ++id)
    {
        // Swaps 156 and 157 during the walk, so if both moved the expected list reads ..., 157,
        // 156, ... in the order Init writes them.
        const int written = id == 156 ? 157 : id == 157 ? 156 : id;
        if (awayFromDefault.count (written) != 0)
            expected.push_back (written);
    }
    EXPECT_EQ (host.changedIndices, expected);
}

TEST_F (InformationComponentTest, ASecondInitTellsTheHostOfNoParameter)
{
    scrambleParameters (processor, 17);
    pressInit();
    // The flags are cleared after the first Init, so the check below sees the second Init set them
    // again.
    clearReloadFlags();

    HostNotifications host (processor);
    pressInit();

    // Every parameter already holds its default, so no parameter change reaches the host.
    EXPECT_EQ (host.count(), 0);
    EXPECT_EQ (host.displayRefreshes.size(), 1u); // the program name is emptied all the same
    EXPECT_EQ (reloadFlags(), std::vector<int> (11, 1));
}

TEST_F (InformationComponentTest, AnAssignmentMadeBeforeInitIsGoneAfterIt)
{
    FilterComponent filter (processor, processor.filterParameters);
    auto& cutoff2 = *processor.filterParameters.slots[6].source; // cutoff, slot #2
    tick (filter);

    PopupSlider::assignMenuCallback (21, &filter.cutoffSlider); // Assign #2 > LFO 2
    tick (filter);
    // The menu choice reaches the slot's source parameter by the second tick, as index 10.
    ASSERT_EQ (cutoff2.getIndex(), 10);

    pressInit();
    // Init sets the source back to 12 and raises the filter's reload flag, but the filter page has
    // not reacted yet.
    EXPECT_EQ (cutoff2.getIndex(), 12);
    EXPECT_EQ (processor.filterNeedsReload, 1);

    // The next tick consumes the flag, copies 12 into the slider's second assigned source and
    // empties slot 6's label.
    tick (filter);
    EXPECT_EQ (processor.filterNeedsReload, 0);
    EXPECT_EQ (filter.cutoffSlider.assignedSource2, 12);
    EXPECT_EQ (filter.getSlotBank()->label (6).getText(), "");
    // A later tick must not write the old assignment back into the parameter.
    tick (filter);
    EXPECT_EQ (cutoff2.getIndex(), 12);
}

TEST_F (InformationComponentTest, TheTickDoesNothing)
{
    scrambleParameters (processor, 18);
    const ProcessorSnapshot before (processor);
    HostNotifications host (processor);

    // Three ticks in a row, to catch anything a tick would write only after the first.
    for (int i = 0; i < 3; ++i)
        tick (*panel);

    // The whole processor state must compare equal to the snapshot taken before the ticks.
    EXPECT_TRUE (ProcessorSnapshot (processor) == before);
    EXPECT_EQ (host.count(), 0);
}

//==============================================================================
TEST_F (InformationComponentTest, TheInformationButtonOpensTheAboutBoxWithOneCloseButton)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "no display";

    click (panel->informationButton, *panel);
    auto* box = panel->getAboutBox();
    ASSERT_NE (box, nullptr);
    // Runs the message loop so the box can reach the desktop and enter modal state before the
    // checks below.
    runMessageLoop (50);

    EXPECT_EQ (box->getName(), "Ostrel 0.9.3");
    EXPECT_EQ (box->getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (box->getDescription(),
               "Ostrel 0.9.3. Designed and developed by Vorhan 26 - Idra Moll. " OSTREL_COMPANY_WEBSITE);
    EXPECT_TRUE (box->isOnDesktop());
    EXPECT_TRUE (box->isCurrentlyModal());
    // The box's own count and a search of its child components must each find just one button.
    ASSERT_EQ (box->getNumButtons(), 1);
    const auto buttons = buttonsOf (*box);
    ASSERT_EQ (buttons.size(), 1u);
    EXPECT_EQ (buttons[0]->getButtonText(), "Close");

    // A second click brings the same box forward rather than stacking another.
    click (panel->informationButton, *panel);
    EXPECT_EQ (panel->getAboutBox(), box);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);

    // Close shuts it, and the panel lets go of it.
    buttons[0]->triggerClick();
    // The close finishes on the message loop, so the loop runs before the panel's pointer is
    // checked.
    runMessageLoop (100);
    EXPECT_EQ (panel->getAboutBox(), nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // And it opens again.
    click (panel->informationButton, *panel);
    EXPECT_NE (panel->getAboutBox(), nullptr);
    // Destroys the panel with the box open, then runs the loop so the box's teardown finishes
    // before the fixture goes.
    panel.reset();
    runMessageLoop (50);
}

TEST_F (InformationComponentTest, ClosingThePanelWithTheAboutBoxOpenIsClean)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "no display";

    // Counted first, so windows that already exist do not affect the comparison.
    const int windowsBefore = juce::TopLevelWindow::getNumTopLevelWindows();
    click (panel->informationButton, *panel);
    ASSERT_NE (panel->getAboutBox(), nullptr);
    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), windowsBefore + 1);
    // A SafePointer turns null when its component is deleted, which is how the test sees the panel
    // delete the box.
    juce::Component::SafePointer<juce::Component> box (panel->getAboutBox());
    runMessageLoop (50);

    panel.reset(); // the editor closes
    // The box is gone as soon as the panel is, before any message loop runs.
    EXPECT_EQ (box, nullptr);

    // The box's pending end of modal state finds neither the box nor the panel.
    runMessageLoop (100);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    // The count of top-level windows is back to what it was before the box opened.
    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), windowsBefore);
}

} // namespace
} // namespace ostrel::test
