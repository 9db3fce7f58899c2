/*
 * Shows one of several pages at a time inside viewports and steps between neighbouring pages with
 * arrow buttons. addPage fills pageViewports and pageNames in page order; finishPages must follow
 * the last addPage, since it builds the arrows from the page count and starts the tick. A click
 * stores the chosen page in the processor and sets pageShown to 0, and the next tick or layout
 * then shows that page.
 */
#include "editor/kit/PageContainer.h"

#include "editor/kit/Icon.h"
#include "editor/kit/IconButton.h"
#include "processor/OstrelAudioProcessor.h"
#include "processor/StateBlock.h"

namespace ostrel
{

namespace
{
constexpr int tickMilliseconds = 100;
constexpr int arrowSize = 20;
constexpr int arrowInset = 16;
constexpr int arrowTop = 10;
constexpr float dividerTop = 0.25f;
constexpr float dividerHeight = 0.5f;
} // namespace

PageContainer::PageContainer (OstrelAudioProcessor& owner, Style containerStyle)
    : processor (owner)
    , style (containerStyle)
{
}

PageContainer::~PageContainer()
{
    stopTimer();
}

void PageContainer::addPage (std::unique_ptr<juce::Component> newPage, const juce::String& name)
{
    // The viewport is owned by pageViewports, and with true it deletes the page when done with it,
    // so a page's index is both its viewport's and its name's index.
    auto* viewport = pageViewports.add (new juce::Viewport());
    addAndMakeVisible (viewport);
    viewport->setSize (style.width, pageHeight);

    auto* shown = newPage.release();
    viewport->setViewedComponent (shown, true);
    shown->setSize (style.width, pageHeight);
    pageNames.add (name);
}

void PageContainer::finishPages()
{
    const auto& colours = rowColours (style.row);
    juce::DrawableImage left, leftOver, right, rightOver;
    icons::leftArrow().showIn (left, colours.toggleOff);
    icons::leftArrow().showIn (leftOver, colours.toggleOn);
    icons::rightArrow().showIn (right, colours.toggleOff);
    icons::rightArrow().showIn (rightOver, colours.toggleOn);

    // Each pair of neighbours gets a right arrow on the first and a left arrow on the second.
    for (int from = 0; from + 1 < getNumPages(); ++from)
    {
        // With three pages this gives (0 to 1), (1 to 0), (1 to 2), (2 to 1): the middle page
        // carries both arrows, and a single page gets none.
        arrows.push_back ({from, from + 1});
        arrows.push_back ({from + 1, from});
    }

    for (const auto& arrow : arrows)
    {
        const bool pointsRight = arrow.leadsTo > arrow.shownOnPage;
        // switchButtons[i] belongs to arrows[i]; resized, buttonClicked and showPage all rely on
        // this shared index.
        auto* button = switchButtons.add (new IconButton());
        button->setImages (pointsRight ? &right : &left, pointsRight ? &rightOver : &leftOver);
        button->setClickingTogglesState (true);
        button->setTooltip ("Switch display -> Switch the display to " + pageNames[arrow.leadsTo] + ".");
        button->addListener (this);
        addAndMakeVisible (button);
    }

    startTimer (tickMilliseconds);
}

int PageContainer::getPageShown() const noexcept
{
    // With three pages a stored 5 gives 2 and a stored -1 gives 0.
    return juce::jlimit (0, getNumPages() - 1, page);
}

void PageContainer::paint (juce::Graphics& g)
{
    if (!style.hasDivider)
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    g.setColour (rowColours (style.row).divider);
    g.fillRoundedRectangle (width - 1.0f, height * dividerTop, 1.0f, height * dividerHeight, 0.0f);
}

void PageContainer::resized()
{
    for (size_t i = 0; i < arrows.size(); ++i)
    {
        const bool pointsRight = arrows[i].leadsTo > arrows[i].shownOnPage;
        // With a width of 240, a right arrow sits at x = 240 - 16 - 20 = 204 and a left arrow at x
        // = 16.
        const int x = pointsRight ? style.width - arrowInset - arrowSize : arrowInset;
        switchButtons[(int) i]->setBounds (x, arrowTop, arrowSize, arrowSize);
    }

    // pageShown is 0 before the first layout and after a click the tick has not yet applied;
    // either way the page is read back from the processor's state before it is shown.
    if (pageShown == 0)
        loadPageFromState();

    showPage();
}

void PageContainer::timerCallback()
{
    // Only a pending change is shown, so up to one tick passes between a click and the new page
    // appearing.
    if (pageShown != 0)
        return;

    showPage();
    pageShown = 1;
}

void PageContainer::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < switchButtons.size(); ++i)
        if (button == switchButtons[i])
            page = arrows[(size_t) i].leadsTo;

    pageShown = 0;
    processor.setSelectedPage (style.section, page);
}

void PageContainer::loadPageFromState()
{
    // The processor keeps its page indices only in its saved state. It is read without the
    // framework's XML element, whose name check would log a line for every parameter attribute.
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    juce::String tag;
    StateAttributes attributes;
    const bool hasPage = StateBlock::read (state.getData(), (int) state.getSize(), tag, attributes)
                         && attributes.has (style.stateKey);
    // A missing key or an unreadable state gives page 0; getIntValue also gives 0 for text that is
    // not a number.
    page = hasPage ? attributes.getText (style.stateKey).getIntValue() : 0;
    pageShown = 1;
}

void PageContainer::showPage()
{
    // A stored page outside the container's pages (an old or foreign state) stays stored as it
    // is, but the container stands on the nearest page it has.
    const int shown = getPageShown();

    for (size_t i = 0; i < arrows.size(); ++i)
        switchButtons[(int) i]->setVisible (arrows[i].shownOnPage == shown);

    for (int i = 0; i < getNumPages(); ++i)
        pageViewports[i]->setVisible (i == shown);
}

} // namespace ostrel
