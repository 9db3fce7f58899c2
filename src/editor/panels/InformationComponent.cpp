/*
 * Builds the information panel and acts on its two buttons. Init resets the fifteen parameter
 * groups in a fixed order, resets the filter by index with drive and backward exchanged, empties
 * the program name and raises eleven reload flags on the processor. The about box is owned through
 * aboutBox: showAbout builds it and enters it modally without auto-deletion, and either the close
 * callback or the destructor destroys it.
 */
#include "editor/panels/InformationComponent.h"

#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

namespace
{
constexpr int panelWidth = 192;

// The rectangles are x, y, width, height within the panel; subtitle, product and information
// button all end at x = 176 (16 + 160, 48 + 128, 156 + 20), so the right-justified names line up
// with the button's right edge.
const juce::Rectangle<int> initBounds{116, 93, 56, 18};
const juce::Rectangle<int> subtitleBounds{16, 116, 160, 16};
const juce::Rectangle<int> productBounds{48, 132, 128, 24};
const juce::Rectangle<int> informationBounds{156, 156, 20, 20};

constexpr float subtitleHeight = 12.0f;
constexpr float productHeight = 20.0f;

// Practically no fill of its own: the Init button shows only its text.
const juce::Colour initButtonFill (0x01000100);

// Joined at compile time from the plugin's name and version macros by literal concatenation.
const juce::String aboutTitle (JucePlugin_Name " " JucePlugin_VersionString);
const juce::String aboutMessage ("Designed and developed by Vorhan 26 - Idra Moll. " OSTREL_COMPANY_WEBSITE);

// Sets the text without notifying listeners, with a plain font of the given height and right
// justification, which keeps both name labels flush against their shared right edge.
void setUpNameLabel (juce::Label& label, const juce::String& text, float height)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (height, juce::Font::plain));
    label.setJustificationType (juce::Justification::centredRight);
}

// The filter's controls in the order Init writes them: as everywhere, by ID, except that drive
// goes ahead of backward. The host hears of the two in that order.
constexpr int filterBackwardIndex = 6;
constexpr int filterDriveIndex = 7;
} // namespace

// Each group is held by address in a const pointer, so the panel works on the groups passed in and
// must not outlive them.
InformationComponent::InformationComponent (
    OstrelAudioProcessor& owner, Oscillator1Parameters& oscillator1, Oscillator2Parameters& oscillator2,
    Oscillator3Parameters& oscillator3, Oscillator4Parameters& oscillator4, FilterParameters& filter,
    OutputParameters& output, ControllerParameters& controller, GlideParameters& glide,
    VoicingParameters& voicing, Envelope1Parameters& envelope1, Envelope2Parameters& envelope2,
    Envelope3Parameters& envelope3, LFO1Parameters& lfo1, LFO2Parameters& lfo2, LFO3Parameters& lfo3)
    : ParameterPanel ({EditorRow::upper, panelWidth, false})
    , processor (owner)
    , oscillator1Parameters (&oscillator1)
    , oscillator2Parameters (&oscillator2)
    , oscillator3Parameters (&oscillator3)
    , oscillator4Parameters (&oscillator4)
    , filterParameters (&filter)
    , outputParameters (&output)
    , controllerParameters (&controller)
    , glideParameters (&glide)
    , voicingParameters (&voicing)
    , envelope1Parameters (&envelope1)
    , envelope2Parameters (&envelope2)
    , envelope3Parameters (&envelope3)
    , lfo1Parameters (&lfo1)
    , lfo2Parameters (&lfo2)
    , lfo3Parameters (&lfo3)
{
    initButton.setButtonText (">> Init");
    initButton.setColour (juce::TextButton::buttonColourId, initButtonFill);
    initButton.setColour (juce::TextButton::textColourOffId, sharedColours::grey);
    // A momentary button: Init acts on each click and keeps no on or off state.
    initButton.setClickingTogglesState (false);
    initButton.setTooltip ("Init -> Restore state to factory default.");
    initButton.addListener (this);
    addAndMakeVisible (initButton);
    place (initButton, initBounds);

    setUpNameLabel (subtitleLabel, "- Virtual Analog Synthesizer -", subtitleHeight);
    addAndMakeVisible (subtitleLabel);
    place (subtitleLabel, subtitleBounds);

    setUpNameLabel (productLabel, JucePlugin_Name, productHeight);
    addAndMakeVisible (productLabel);
    place (productLabel, productBounds);

    juce::DrawableImage dimmed, lit;
    // The same icon is drawn twice, in the toggle-off and toggle-on colours, to give the button
    // its two images.
    icons::information().showIn (dimmed, colours().toggleOff);
    icons::information().showIn (lit, colours().toggleOn);
    informationButton.setImages (&dimmed, &lit);
    informationButton.setClickingTogglesState (true);
    informationButton.setTooltip ("Information -> About " JucePlugin_Name " ...");
    informationButton.addListener (this);
    addAndMakeVisible (informationButton);
    place (informationButton, informationBounds);

    startTicking();
}

InformationComponent::~InformationComponent()
{
    // Destroying the box takes it out of the modal stack; its pending callback then finds no panel.
    aboutBox.reset();
}

void InformationComponent::otherButtonClicked (juce::Button& button)
{
    // Buttons are told apart by address; a click from any other button does nothing.
    if (&button == &informationButton)
        showAbout();
    else if (&button == &initButton)
        restoreFactoryDefaults();
}

//==============================================================================
void InformationComponent::showAbout()
{
    // At most one box exists: a second click raises the open box instead of building another.
    if (aboutBox != nullptr)
    {
        aboutBox->toFront (true);
        return;
    }

    // The framework's own message box, made by the look that makes every alert window, but held
    // here instead of deleting itself, so that the panel can close it when it goes.
    aboutBox.reset (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        aboutTitle, aboutMessage, "Close", {}, {}, juce::MessageBoxIconType::NoIcon, 1, nullptr));
    // The last false keeps the window from deleting itself when dismissed, so aboutBox stays its
    // only owner; forComponent hands the callback a null panel if the panel is gone by then.
    aboutBox->enterModalState (true, juce::ModalCallbackFunction::forComponent (aboutBoxClosed, this), false);
}

void InformationComponent::aboutBoxClosed (int, InformationComponent* panel)
{
    // Destroying the box leaves aboutBox null, so the next click builds a fresh one; the result is
    // ignored, as the box has only Close.
    if (panel != nullptr)
        panel->aboutBox.reset();
}

//==============================================================================
void InformationComponent::restoreFactoryDefaults()
{
    const std::array<ParameterGroup*, 15> groupsInOrder{
        oscillator1Parameters, oscillator2Parameters, oscillator3Parameters, oscillator4Parameters,
        filterParameters,      outputParameters,      controllerParameters,  glideParameters,
        voicingParameters,     envelope1Parameters,   envelope2Parameters,   envelope3Parameters,
        lfo1Parameters,        lfo2Parameters,        lfo3Parameters};

    for (auto* group : groupsInOrder)
    {
        // The filter alone is reset parameter by parameter, to keep drive ahead of backward.
        if (group == filterParameters)
            resetFilterDefaults();
        else
            group->resetToDefaults();
    }

    processor.changeProgramName (0, {});

    // Every modulatable page reads the sources just written instead of writing its own back.
    for (int* flag :
         {&processor.oscillator1NeedsReload, &processor.oscillator2NeedsReload,
          &processor.oscillator3NeedsReload, &processor.oscillator4NeedsReload, &processor.filterNeedsReload,
          &processor.envelope1NeedsReload, &processor.envelope2NeedsReload, &processor.envelope3NeedsReload,
          &processor.lfo1NeedsReload, &processor.lfo2NeedsReload, &processor.lfo3NeedsReload})
        *flag = 1;
}

// Trace: indices 0 to 5 reset themselves, index 6 resets 7 (drive), index 7 resets 6 (backward),
// and from 8 on each resets itself, so with eight or more parameters each one is reset once.
void InformationComponent::resetFilterDefaults()
{
    auto& filter = *filterParameters;

    for (int index = 0; index < filter.size(); ++index)
    {
        if (index == filterBackwardIndex)
            filter.resetToDefault (filterDriveIndex);
        else if (index == filterDriveIndex)
            filter.resetToDefault (filterBackwardIndex);
        else
            filter.resetToDefault (index);
    }
}

} // namespace ostrel
