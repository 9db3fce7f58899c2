/*
 * Tests the assignment menu that PopupSlider, StringToValueSlider and StringToValueSlider2 each
 * carry. It checks the menu's layout, how each static callback maps a menu result into the two
 * source slots, that a null slider is ignored, and that a right press opens the menu without
 * moving the value. entriesOf flattens one menu level into Entry records, and pressOn builds a
 * synthetic press. The tests that open real menus dismiss them and run the message loop, so no
 * menu outlives its test.
 */
#include "editor/PanelTestSupport.h"
#include "editor/widgets/PopupSlider.h"
#include "editor/widgets/StringToValueSlider.h"
#include "editor/widgets/StringToValueSlider2.h"

namespace ostrel::test
{
namespace
{

// The eleven source names in submenu order; within a submenu the item ids run up by one from that
// submenu's first id.
const juce::StringArray sourceTexts{"Velocity",     "Aftertouch",      "Controller 1", "Controller 2",
                                    "Controller 3", "Output Envelope", "Envelope 2",   "Envelope 3",
                                    "LFO 1",        "LFO 2",           "LFO 3"};

struct Entry
{
    juce::String text;
    int itemId;
    bool isSeparator;
    bool hasSubMenu;
};

// Walks one menu level only, without entering submenus, and also expects each item to be enabled
// and unticked, so every caller checks those states too.
std::vector<Entry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({item.text, item.itemID, item.isSeparator, item.subMenu != nullptr});
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
    }
    return entries;
}

// Submenu #1 is expected to hold ids 1 to 11 and submenu #2 ids 12 to 22, so one id gives both
// slot and source: id 15 is slot 2, entry k = 3 ("Controller 2"), stored as 15 - 11 = 4.
void expectSourceItems (const juce::PopupMenu& menu, int firstId)
{
    const auto entries = entriesOf (menu);
    ASSERT_EQ (entries.size(), 11u);
    for (int k = 0; k < 11; ++k)
    {
        EXPECT_EQ (entries[(size_t) k].text, sourceTexts[k]);
        EXPECT_EQ (entries[(size_t) k].itemId, firstId + k);
    }
}

// Templated because it only touches assignedSource1, assignedSource2 and assignMenu, which each of
// the three slider classes has. A fresh slider must have both slots at 0 and a five-entry top menu
// whose delete items use ids 23 and 24.
template <class SliderWithMenu>
void expectAssignmentMenu (SliderWithMenu& slider)
{
    EXPECT_EQ (slider.assignedSource1, 0);
    EXPECT_EQ (slider.assignedSource2, 0);

    const auto top = entriesOf (slider.assignMenu);
    ASSERT_EQ (top.size(), 5u);
    EXPECT_EQ (top[0].text, "Assign #1 ...");
    EXPECT_TRUE (top[0].hasSubMenu);
    EXPECT_EQ (top[1].text, "Assign #2 ...");
    EXPECT_TRUE (top[1].hasSubMenu);
    EXPECT_TRUE (top[2].isSeparator);
    EXPECT_EQ (top[3].text, "Delete Assigned #1");
    EXPECT_EQ (top[3].itemId, 23);
    EXPECT_EQ (top[4].text, "Delete Assigned #2");
    EXPECT_EQ (top[4].itemId, 24);

    // A second walk is needed to reach the submenu pointers, since entriesOf keeps only whether a
    // submenu exists.
    juce::PopupMenu::MenuItemIterator it (slider.assignMenu);
    ASSERT_TRUE (it.next());
    expectSourceItems (*it.getItem().subMenu, 1);
    ASSERT_TRUE (it.next());
    expectSourceItems (*it.getItem().subMenu, 12);
}

class AssignmentMenuTest : public EditorFixture
{
};

TEST_F (AssignmentMenuTest, EverySliderWithSlotsCarriesTheSameMenu)
{
    PopupSlider popup;
    StringToValueSlider frequency;
    StringToValueSlider2 rise;
    expectAssignmentMenu (popup);
    expectAssignmentMenu (frequency);
    expectAssignmentMenu (rise);
}

TEST_F (AssignmentMenuTest, EachResultLandsInItsSlotAndNothingEverWritesZero)
{
    // Fields start at 5 and 7 so that any write shows.
    for (int result = -1; result <= 26; ++result)
    {
        // Slot 1: results 1 to 11 are stored as they are, 23 writes 12, and every other result
        // (-1, 0, 12 to 22, 24 to 26) leaves the 5; so result 23 gives 12 and 7.
        const int expected1 = result >= 1 && result <= 11 ? result : result == 23 ? 12 : 5;
        // Slot 2 mirrors this: 12 to 22 store result - 11 (22 stores 11), 24 writes 12, and the
        // rest keep the 7.
        const int expected2 = result >= 12 && result <= 22 ? result - 11 : result == 24 ? 12 : 7;

        // Calls the callback directly with the slider's address, the way the menu would, so no
        // window is opened.
        auto check = [&] (auto& slider, auto callback)
        {
            slider.assignedSource1 = 5;
            slider.assignedSource2 = 7;
            callback (result, &slider);
            EXPECT_EQ (slider.assignedSource1, expected1) << "result " << result;
            EXPECT_EQ (slider.assignedSource2, expected2) << "result " << result;
        };

        // New sliders for each result keep one result's writes from leaking into the next check.
        PopupSlider popup;
        StringToValueSlider frequency;
        StringToValueSlider2 rise;
        check (popup, &PopupSlider::assignMenuCallback);
        check (frequency, &StringToValueSlider::assignMenuCallback);
        check (rise, &StringToValueSlider2::assignMenuCallback);
    }
}

TEST_F (AssignmentMenuTest, ACallbackForADeletedSliderDoesNothing)
{
    // Covers a dismissal (0), a pick from each submenu and both deletes; the test passes if none
    // of these calls touches the null slider.
    for (int result : {0, 3, 15, 23, 24})
    {
        PopupSlider::assignMenuCallback (result, nullptr);
        StringToValueSlider::assignMenuCallback (result, nullptr);
        StringToValueSlider2::assignMenuCallback (result, nullptr);
    }
}

// Builds a single-click press at (32, 32), the middle of the 64-unit sliders used below. The
// component is both event and originator, and the mouse-down time equals the event time.
juce::MouseEvent pressOn (juce::Component& component, juce::ModifierKeys mods)
{
    const juce::Point<float> centre (32.0f, 32.0f);
    const auto now = juce::Time::getCurrentTime();
    return {juce::Desktop::getInstance().getMainMouseSource(),
            centre,
            mods,
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &component,
            &component,
            now,
            centre,
            now,
            1,
            false};
}

TEST_F (AssignmentMenuTest, ARightClickOpensTheMenuWithoutMovingTheKnob)
{
    // Skipped where no window can be created, because the assignment menu only appears as a
    // desktop window.
    if (!canOpenWindows())
        GTEST_SKIP() << "the menu is a desktop window";

    PopupSlider slider;
    slider.setSliderStyle (juce::Slider::LinearBarVertical);
    slider.setRange (0.0, 1.0, 0.01);
    slider.setValue (0.25, juce::dontSendNotification);
    slider.setBounds (0, 0, 64, 64);

    for (auto mods :
         {juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
          juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::shiftModifier)})
    {
        // dismissAllActiveMenus returns true only if a menu was open. So it both proves the right
        // press opened one and closes it before the next modifier set is tried.
        slider.mouseDown (pressOn (slider, mods));
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        EXPECT_EQ (slider.getValue(), 0.25);
    }

    // Lets the message loop handle whatever the dismissals queued before the slider is set up
    // again.
    runMessageLoop (20);

    // A left press is the slider's own: the knob follows it, and no menu opens.
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    // With no text box and snapping on, a left press at x = 32 moves the knob to about the middle
    // of the track, away from 0.25.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setSliderSnapsToMousePosition (true);
    slider.mouseDown (pressOn (slider, juce::ModifierKeys::leftButtonModifier));
    slider.mouseUp (pressOn (slider, juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_NE (slider.getValue(), 0.25);

    // A right drag after that still moves nothing.
    const double before = slider.getValue();
    auto rightPress = pressOn (slider, juce::ModifierKeys::rightButtonModifier);
    slider.mouseDown (rightPress);
    // The drag ends near the left edge, which would pull a horizontal slider towards its minimum
    // if the right button were handled as a drag.
    slider.mouseDrag (rightPress.withNewPosition (juce::Point<float> (2.0f, 60.0f)));
    slider.mouseUp (rightPress.withNewPosition (juce::Point<float> (2.0f, 60.0f)));
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (slider.getValue(), before);
    runMessageLoop (20);
}

TEST_F (AssignmentMenuTest, ASliderDeletedWhileItsMenuIsOpenReceivesNothing)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "the menu is a desktop window";

    auto slider = std::make_unique<PopupSlider>();
    slider->setBounds (0, 0, 64, 64);
    slider->mouseDown (pressOn (*slider, juce::ModifierKeys::rightButtonModifier));
    // The slider is destroyed while its menu is still open. Dismissing the menu and then running
    // the loop gives any queued result a chance to arrive while the test still runs.
    slider.reset();

    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    runMessageLoop (50);
}

} // namespace
} // namespace ostrel::test
