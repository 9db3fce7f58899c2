/*
 * Builds one gallery row from the slider and combo looks passed in, which the widgets point at and
 * the destructor detaches. The constructor adds a caption before each group of widgets: four
 * knobs, the bar, the combo box, the popup list, then the icons. resized hands out captions in
 * that same order, so the two must be changed together. Each icon from the resource table is shown
 * twice, in the off tint above and the on tint below.
 */
#include "LookGalleryRow.h"

#include "resources/IconResources.h"

namespace ostrel::snapshot
{
namespace
{

// Horizontal step between the knob, bar and combo columns. widgetY puts each widget just below its
// 16 px caption.
constexpr int column = 72;
constexpr int captionY = 40;
constexpr int widgetY = captionY + 16;
constexpr int iconsY = 140;
constexpr int iconStep = 28;
constexpr int popupX = 520;

// Looks up the resource at that position in the named list and decodes it through the image cache.
juce::Image icon (int index)
{
    int size = 0;
    const auto* data = IconResources::getResource (IconResources::namedResourceList[index], size);
    return juce::ImageCache::getFromMemory (data, size);
}

} // namespace

// The colour scheme comes from the slider look. Both looks are held by reference, so they must
// outlive the row.
LookGalleryRow::LookGalleryRow (const juce::String& titleText, FlatSliderLook& sliders,
                                FlatComboBoxLook& combos, const Tints& tints)
    : scheme (sliders.getScheme())
    , sliderLook (sliders)
    , comboLook (combos)
{
    title.setText (titleText, juce::dontSendNotification);
    title.setFont (juce::Font (16.0f));
    title.setColour (juce::Label::textColourId, juce::Colour (scheme.labelText));
    addAndMakeVisible (title);

    // Values and captions line up with numKnobs: bottom, middle and top of the 0–100 range, and a
    // mid-range knob that is disabled below.
    const double values[numKnobs]{0.0, 50.0, 100.0, 50.0};
    const char* knobCaptions[numKnobs]{"Bottom", "Middle", "Top", "Disabled"};
    for (int i = 0; i < numKnobs; ++i)
    {
        addCaption (knobCaptions[i]);
        setUpKnob (knobs[(size_t) i], values[i], tints);
    }
    knobs[numKnobs - 1].setEnabled (false);

    addCaption ("Bar");
    setUpBar (tints);

    addCaption ("Combo box");
    setUpComboBox();

    addCaption ("Popup list");
    // Row fields in order: text, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu,
    // ownColour. So {"LP 24dB", false, true, false, true} is active and ticked, {"", true} is a
    // separator, and {"Inactive item", false, false} is inactive.
    popupList = std::make_unique<PopupListPreview> (
        comboLook, std::vector<PopupListPreview::Row>{
                       {"LP 12dB"},
                       {"LP 24dB", false, true, false, true},
                       {"BP 12dB", false, true, true},
                       {"", true},
                       {"Inactive item", false, false},
                       {"Own colour", false, true, false, false, false, tints.accent},
                       {"Sub-menu", false, true, false, false, true},
                   });
    addAndMakeVisible (*popupList);

    addCaption ("Icons, off and on");
    addIcons (tints);
}

// Detaches the looks from every widget given one, so none keeps a pointer to a look that may be
// destroyed later.
LookGalleryRow::~LookGalleryRow()
{
    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);
    bar.setLookAndFeel (nullptr);
    comboBox.setLookAndFeel (nullptr);
}

juce::Label& LookGalleryRow::addCaption (const juce::String& text)
{
    // The captions array owns each label. Its order is the order of calls, and resized relies on
    // that order.
    auto* caption = captions.add (std::make_unique<juce::Label>());
    caption->setText (text, juce::dontSendNotification);
    caption->setFont (juce::Font (10.0f));
    caption->setJustificationType (juce::Justification::centred);
    caption->setColour (juce::Label::textColourId, juce::Colour (scheme.labelText));
    addAndMakeVisible (caption);
    return *caption;
}

void LookGalleryRow::setUpKnob (juce::Slider& knob, double value, const Tints& tints)
{
    knob.setLookAndFeel (&sliderLook);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setRange (0.0, 100.0, 0.01);
    knob.setValue (value, juce::dontSendNotification);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 64, 16);
    knob.setTextValueSuffix (" %");
    knob.setColour (juce::Slider::thumbColourId, juce::Colour (0x01001300));
    knob.setColour (juce::Slider::rotarySliderFillColourId, tints.accent);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, tints.knobOutline);
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (scheme.labelText));
    knob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (scheme.sliderTextBoxBackground));
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x01001700));
    addAndMakeVisible (knob);
}

void LookGalleryRow::setUpBar (const Tints& tints)
{
    bar.setLookAndFeel (&sliderLook);
    // A range of -24 to 24 in steps of 1, shown at 7. The track colour is made fully transparent.
    bar.setRange (-24.0, 24.0, 1.0);
    bar.setValue (7.0, juce::dontSendNotification);
    bar.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 64, 16);
    // A click does not jump the value to the mouse position; dragging moves it from where it is.
    bar.setSliderSnapsToMousePosition (false);
    bar.setColour (juce::Slider::trackColourId, juce::Colour (scheme.background).withAlpha ((juce::uint8) 0));
    bar.setColour (juce::Slider::textBoxTextColourId, juce::Colour (scheme.labelText));
    bar.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (scheme.sliderTextBoxBackground));
    bar.setColour (juce::Slider::textBoxOutlineColourId, tints.barOutline);
    addAndMakeVisible (bar);
}

void LookGalleryRow::setUpComboBox()
{
    comboBox.setLookAndFeel (&comboLook);
    // Item IDs start at 1, so the five items get IDs 1 to 5. Index 1 selects "LP 24dB".
    comboBox.addItemList ({"LP 12dB", "LP 24dB", "BP 12dB", "BP 24dB", "HP 12dB"}, 1);
    comboBox.setSelectedItemIndex (1, juce::dontSendNotification);
    comboBox.setJustificationType (juce::Justification::centred);
    comboBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x01000b00));
    comboBox.setColour (juce::ComboBox::textColourId, juce::Colour (scheme.labelText));
    comboBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (scheme.labelText));
    addAndMakeVisible (comboBox);
}

void LookGalleryRow::addIcons (const Tints& tints)
{
    // Adds one off and one on drawable per resource, at the same index in both arrays, for resized
    // to pair them.
    for (int i = 0; i < IconResources::namedResourceListSize; ++i)
    {
        auto* off = iconsOff.add (std::make_unique<juce::DrawableImage>());
        off->setImage (icon (i));
        off->setOverlayColour (tints.iconOff);
        addAndMakeVisible (off);

        auto* on = iconsOn.add (std::make_unique<juce::DrawableImage>());
        on->setImage (icon (i));
        // Without an on tint, no overlay is set.
        if (tints.iconOn.has_value())
            on->setOverlayColour (*tints.iconOn);
        addAndMakeVisible (on);
    }
}

void LookGalleryRow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (scheme.background));
}

void LookGalleryRow::resized()
{
    title.setBounds (16, 8, getWidth() - 32, 24);

    // next counts the captions handed out so far. Each placeCaption call takes the next one in the
    // order the constructor added them.
    int next = 0;
    auto placeCaption = [this, &next] (int x, int width)
    { captions[next++]->setBounds (x, captionY, width, 16); };

    for (int i = 0; i < numKnobs; ++i)
    {
        // Knob i starts at 16 + 72i: 16, 88, 160 and 232. The bar then falls at 304 and the combo
        // box at 376.
        const int x = 16 + i * column;
        placeCaption (x, 64);
        knobs[(size_t) i].setBounds (x, widgetY, 64, 64);
    }

    const int barX = 16 + numKnobs * column;
    placeCaption (barX, 64);
    // The bar sits 4 px inside its 64 px column and is 56 px wide.
    bar.setBounds (barX + 4, widgetY, 56, 16);

    const int comboX = barX + column;
    placeCaption (comboX, 128);
    comboBox.setBounds (comboX + 4, widgetY, 120, 20);

    placeCaption (popupX, 160);
    // The height comes from the list's own rows and border.
    popupList->setBounds (popupX, widgetY, 160, popupList->getIdealHeight());

    // The icons caption is placed like the others, then moved to 16 px above the first icon row
    // and aligned left.
    placeCaption (16, 160);
    captions.getLast()->setBounds (16, iconsY - 16, 200, 16);
    captions.getLast()->setJustificationType (juce::Justification::centredLeft);
    for (int i = 0; i < iconsOff.size(); ++i)
    {
        // Icon i sits at x = 16 + 28i, fitted and centred in a 20 px square: off at y 140 and on
        // at y 168. Icon 2, for example, is at x 72.
        iconsOff[i]->setTransformToFit (
            juce::Rectangle<float> ((float) (16 + i * iconStep), (float) iconsY, 20, 20),
            juce::RectanglePlacement::centred);
        iconsOn[i]->setTransformToFit (
            juce::Rectangle<float> ((float) (16 + i * iconStep), (float) (iconsY + iconStep), 20, 20),
            juce::RectanglePlacement::centred);
    }
}

} // namespace ostrel::snapshot
