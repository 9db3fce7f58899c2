#pragma once

// The information panel at the right end of the upper row: the Init button, which puts every
// parameter back to its factory value, the product's name, and the button that opens the
// about box. It shows no parameter, so its tick has nothing to do.
//
// The about box is a window of the panel's own: it closes with its Close button, and a box
// still open when the panel goes (the editor closing) goes with it.

#include "editor/kit/IconButton.h"
#include "editor/kit/ParameterPanel.h"
#include "parameters/ControllerParameters.h"
#include "parameters/Envelope1Parameters.h"
#include "parameters/Envelope2Parameters.h"
#include "parameters/Envelope3Parameters.h"
#include "parameters/FilterParameters.h"
#include "parameters/GlideParameters.h"
#include "parameters/LFO1Parameters.h"
#include "parameters/LFO2Parameters.h"
#include "parameters/LFO3Parameters.h"
#include "parameters/Oscillator1Parameters.h"
#include "parameters/Oscillator2Parameters.h"
#include "parameters/Oscillator3Parameters.h"
#include "parameters/Oscillator4Parameters.h"
#include "parameters/OutputParameters.h"
#include "parameters/VoicingParameters.h"

#include <memory>

namespace ostrel
{

class OstrelAudioProcessor;

class InformationComponent : public ParameterPanel
{
public:
    InformationComponent (OstrelAudioProcessor& processor, Oscillator1Parameters& oscillator1Parameters,
                          Oscillator2Parameters& oscillator2Parameters,
                          Oscillator3Parameters& oscillator3Parameters,
                          Oscillator4Parameters& oscillator4Parameters, FilterParameters& filterParameters,
                          OutputParameters& outputParameters, ControllerParameters& controllerParameters,
                          GlideParameters& glideParameters, VoicingParameters& voicingParameters,
                          Envelope1Parameters& envelope1Parameters, Envelope2Parameters& envelope2Parameters,
                          Envelope3Parameters& envelope3Parameters, LFO1Parameters& lfo1Parameters,
                          LFO2Parameters& lfo2Parameters, LFO3Parameters& lfo3Parameters);
    ~InformationComponent() override;

    /** Opens the about box, or brings the open one to the front. */
    void showAbout();

    /** Writes every parameter's factory value (the host hears only of real changes), empties
        the program name and makes every modulatable page read its sources back. */
    void restoreFactoryDefaults();

    /** The about box while it is open, else null. */
    juce::AlertWindow* getAboutBox() const noexcept { return aboutBox.get(); }

    OstrelAudioProcessor& processor;
    Oscillator1Parameters* const oscillator1Parameters;
    Oscillator2Parameters* const oscillator2Parameters;
    Oscillator3Parameters* const oscillator3Parameters;
    Oscillator4Parameters* const oscillator4Parameters;
    FilterParameters* const filterParameters;
    OutputParameters* const outputParameters;
    ControllerParameters* const controllerParameters;
    GlideParameters* const glideParameters;
    VoicingParameters* const voicingParameters;
    Envelope1Parameters* const envelope1Parameters;
    Envelope2Parameters* const envelope2Parameters;
    Envelope3Parameters* const envelope3Parameters;
    LFO1Parameters* const lfo1Parameters;
    LFO2Parameters* const lfo2Parameters;
    LFO3Parameters* const lfo3Parameters;

    juce::TextButton initButton;
    juce::Label subtitleLabel;
    juce::Label productLabel;
    IconButton informationButton;

protected:
    void otherButtonClicked (juce::Button& button) override;

private:
    static void aboutBoxClosed (int result, InformationComponent* panel);
    void resetFilterDefaults();

    std::unique_ptr<juce::AlertWindow> aboutBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InformationComponent)
};

} // namespace ostrel
