/*
 * Drives the voices from MIDI. renderNextBlock renders audio between the events of a block and
 * passes each event through handleMidiEvent, which decodes the status byte and calls the note,
 * controller, wheel, pressure and program handlers. Per-channel memory of the pitch wheel and the
 * last controller, a pressed-key count and a list of held notes are passed to each voice's
 * startNote; in monophonic mode 1 the list also brings back the newest held key on release. One
 * re-entrant lock guards the voices and sounds. A new note takes the first free voice, or else
 * steals one by age while sparing the lowest and highest held notes.
 */
#include "Synthesiser.h"

#include <algorithm>

namespace ostrel
{

namespace
{
// Reserved for the steal list up front, so the first steal search does not allocate for up to this
// many voices. addVoice and reserveVoices raise it when there are more voices.
constexpr int typicalMaxVoices = 128;
// A pedal controller value of 64 to 127 counts as down; 0 to 63 counts as up.
constexpr int pedalDownThreshold = 64;
constexpr float fullVelocity = 1.0f;
constexpr float noVelocity = 0.0f;

namespace MidiKind
{
// These are upper-nibble values of the status byte; the low nibble holds the channel.
constexpr int noteOff = 0x80;
constexpr int noteOn = 0x90;
constexpr int polyAftertouch = 0xa0;
constexpr int controller = 0xb0;
constexpr int programChange = 0xc0;
constexpr int channelPressure = 0xd0;
constexpr int pitchWheel = 0xe0;
constexpr int system = 0xf0;
} // namespace MidiKind

namespace Controller
{
// These are controller numbers carried in the first data byte of a controller message.
constexpr int sustainPedal = 64;
constexpr int sostenutoPedal = 66;
constexpr int softPedal = 67;
constexpr int allSoundOff = 120;
constexpr int allNotesOff = 123;
} // namespace Controller

bool isValidChannel (int midiChannel) noexcept
{
    return midiChannel >= 1 && midiChannel <= Synthesiser::numMidiChannels;
}

// Per-channel memory of the given channel, or the fallback for a channel outside 1 to 16.
int channelMemory (const std::array<int, Synthesiser::numMidiChannels>& memory, int midiChannel,
                   int fallback) noexcept
{
    // Channel 3 reads index 2. Channel 0, or any channel above numMidiChannels, returns the
    // fallback instead of reading outside the array.
    return isValidChannel (midiChannel) ? memory[static_cast<size_t> (midiChannel - 1)] : fallback;
}
} // namespace

Synthesiser::Synthesiser()
{
    lastPitchWheelValues.fill (pitchWheelCentre);
    lastControllerNumbers.fill (noControllerNumber);
    lastControllerValues.fill (0);
    // Reserving maxHeldNotes matters because appendHeldNote never lets the list grow beyond this,
    // so push_back never allocates on the audio thread.
    heldNotes.reserve (static_cast<size_t> (maxHeldNotes));
    stealCandidates.reserve (static_cast<size_t> (typicalMaxVoices));
}

Synthesiser::~Synthesiser() = default;

//==============================================================================
void Synthesiser::clearVoices()
{
    const juce::ScopedLock sl (lock);
    voices.clear();
}

SynthesiserVoice* Synthesiser::getVoice (int index) const
{
    const juce::ScopedLock sl (lock);
    return voices[index];
}

SynthesiserVoice* Synthesiser::addVoice (SynthesiserVoice* newVoice)
{
    const juce::ScopedLock sl (lock);
    // The voice gets the current rate before it joins the list, so it never renders at a rate it
    // was not told.
    newVoice->setCurrentPlaybackSampleRate (sampleRate);
    voices.add (newVoice);
    // The steal list must hold at least one slot per voice, so that findVoiceToSteal's inserts
    // never allocate during a note-on.
    reserveStealCandidates();
    return newVoice;
}

void Synthesiser::removeVoice (int index)
{
    const juce::ScopedLock sl (lock);
    voices.remove (index);
}

SynthesiserVoice* Synthesiser::takeVoice (int index)
{
    const juce::ScopedLock sl (lock);
    return voices.removeAndReturn (index);
}

void Synthesiser::reserveVoices (int numVoices)
{
    const juce::ScopedLock sl (lock);
    voices.ensureStorageAllocated (numVoices);
    if (stealCandidates.capacity() < static_cast<size_t> (numVoices))
        stealCandidates.reserve (static_cast<size_t> (numVoices));
}

void Synthesiser::reserveStealCandidates()
{
    if (stealCandidates.capacity() < static_cast<size_t> (voices.size()))
        stealCandidates.reserve (static_cast<size_t> (voices.size()));
}

void Synthesiser::clearSounds()
{
    const juce::ScopedLock sl (lock);
    sounds.clear();
}

SynthesiserSound* Synthesiser::addSound (const SynthesiserSound::Ptr& newSound)
{
    const juce::ScopedLock sl (lock);
    return sounds.add (newSound);
}

void Synthesiser::setCurrentPlaybackSampleRate (double newRate)
{
    // Setting the same rate again returns before the lock, so playing notes are not cut.
    if (sampleRate == newRate)
        return;

    const juce::ScopedLock sl (lock);
    // Channel 0 matches every voice, and no tail-off is allowed, so every voice is silenced before
    // it sees the new rate.
    allNotesOff (0, false);
    sampleRate = newRate;

    for (auto* voice : voices)
        voice->setCurrentPlaybackSampleRate (newRate);
}

//==============================================================================
void Synthesiser::renderNextBlock (juce::AudioBuffer<float>& outputAudio, const juce::MidiBuffer& midiData,
                                   int startSample, int numSamples)
{
    // The rate must be set before rendering.
    jassert (sampleRate != 0.0);

    // With no output channels the voices are not rendered, but every event is still dispatched.
    const bool hasChannels = outputAudio.getNumChannels() > 0;
    const auto end = midiData.cend();
    // This is the first event at or after startSample, so samplesToEvent below is never negative.
    auto event = midiData.findNextSamplePosition (startSample);
    bool firstEvent = true;

    // The lock is held for the whole block. The handlers lock again, which works because
    // juce::CriticalSection is re-entrant.
    const juce::ScopedLock sl (lock);

    while (numSamples > 0)
    {
        if (event == end)
        {
            // When no events remain, the rest of the range is rendered and the method returns
            // without reaching the trailing loop.
            if (hasChannels)
                renderVoices (outputAudio, startSample, numSamples);

            return;
        }

        const auto metadata = *event;
        const int samplesToEvent = metadata.samplePosition - startSample;

        // An event at or past the end of the range is dispatched only after all the audio is
        // rendered. So are any events after it. They affect the next block.
        if (samplesToEvent >= numSamples)
        {
            // At or past the block's end: render the rest, then let the loop below dispatch it with the
            // others.
            if (hasChannels)
                renderVoices (outputAudio, startSample, numSamples);

            break;
        }

        // The block's first event splits it wherever it lies; later ones only once a whole sub-block has
        // passed.
        const int minimumDistance = firstEvent ? 1 : minimumSubBlockSize;

        // firstEvent is cleared only when a split happens. An event at distance 0 is dispatched
        // before anything renders, and the next event may still split at any distance. Example:
        // events at samples 5 and 7 with a minimum sub-block larger than 2. The block renders 0 to
        // 5, dispatches both events at sample 5, then renders on.
        if (samplesToEvent >= minimumDistance)
        {
            firstEvent = false;

            if (hasChannels)
                renderVoices (outputAudio, startSample, samplesToEvent);

            startSample += samplesToEvent;
            numSamples -= samplesToEvent;
        }

        dispatch (metadata);
        ++event;
    }

    // These are the events that the break above left at or after the end of the range.
    for (; event != end; ++event)
        dispatch (*event);
}

void Synthesiser::dispatch (const juce::MidiMessageMetadata& event)
{
    // System messages are ignored by the dispatch, and a long system-exclusive message would need the heap to
    // be turned into a MidiMessage, so they stop here.
    if (event.numBytes <= 0 || (event.data[0] & 0xf0) == MidiKind::system)
        return;

    handleMidiEvent (event.getMessage());
}

void Synthesiser::renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    for (auto* voice : voices)
        voice->renderNextBlock (outputAudio, startSample, numSamples);
}

//==============================================================================
float Synthesiser::velocityFromByte (int velocityByte) noexcept
{
    // 127 maps to 1.0, 64 to about 0.504, and 0 to 0.
    return static_cast<float> (velocityByte) * (1.0f / 127.0f);
}

void Synthesiser::handleMidiEvent (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();

    if (size <= 0)
        return;

    const int status = data[0];
    const int kind = status & 0xf0;

    if (kind == MidiKind::system)
        return;

    // Status 0x93 gives channel 4, so channel is always 1 to 16 and channel - 1 is a valid array
    // index below.
    const int channel = (status & 0x0f) + 1;
    // A data byte the message lacks reads as 0.
    const int data1 = size > 1 ? data[1] : 0;
    const int data2 = size > 2 ? data[2] : 0;

    // A note-on with velocity 0 is a release with no velocity. A real note-off passes on its
    // release velocity.
    if (kind == MidiKind::noteOff || (kind == MidiKind::noteOn && data2 == 0))
    {
        handleNoteRelease (channel, data1, kind == MidiKind::noteOff ? velocityFromByte (data2) : noVelocity);
    }
    else if (kind == MidiKind::controller)
    {
        // Both controllers silence the channel with tail-off. They are neither stored as the
        // channel's last controller nor passed to the voices.
        if (data1 == Controller::allNotesOff || data1 == Controller::allSoundOff)
        {
            allNotesOff (channel, true);
            // Keys let go while everything was silenced must not come back through the held-key list.
            forgetHeldNotesOfChannel (channel);
            return;
        }

        // Only the most recent controller number and value are kept per channel; new voices
        // receive them in startNote.
        lastControllerNumbers[static_cast<size_t> (channel - 1)] = data1;
        lastControllerValues[static_cast<size_t> (channel - 1)] = data2;
        handleController (channel, data1, data2);
    }
    else if (kind == MidiKind::noteOn)
    {
        // The count and the held list are updated before noteOn, so startNote sees this key
        // counted. lastNoteOnNumber is updated after, so startNote receives the previous note's
        // number.
        ++pressedKeyCount;
        appendHeldNote ({channel, data1, data2});
        noteOn (channel, data1, velocityFromByte (data2));
        lastNoteOnNumber = data1;
    }
    else if (kind == MidiKind::pitchWheel)
    {
        // The first data byte is the low seven bits and the second the high seven. Bytes 0x00,
        // 0x40 give 64 * 128 = 8192.
        const int value = data2 * 128 + data1;
        lastPitchWheelValues[static_cast<size_t> (channel - 1)] = value;
        handlePitchWheel (channel, value);
    }
    else if (kind == MidiKind::polyAftertouch)
    {
        handleAftertouch (channel, data1, data2);
    }
    else if (kind == MidiKind::channelPressure)
    {
        handleChannelPressure (channel, data1);
    }
    else if (kind == MidiKind::programChange)
    {
        handleProgramChange (channel, data1);
    }
}

void Synthesiser::handleNoteRelease (int midiChannel, int midiNoteNumber, float velocity)
{
    // The held-key list goes first, so that a monophonic re-trigger still counts the released key and takes
    // the voice over before the note-off below looks for it.
    releaseHeldNote (midiNoteNumber);
    // The release is matched against voices by note and channel. A pedal may keep the voice
    // sounding.
    noteOff (midiChannel, midiNoteNumber, velocity, true);

    // Stray note-offs (keys pressed before the plug-in started) must not drive the count negative, or legato
    // decisions would stay off for good.
    pressedKeyCount = std::max (0, pressedKeyCount - 1);
}

// Matches by note number only, not channel. When the newest entry holds the released note, that
// entry is removed, whichever index matched. Only then, in monophonic mode 1, is the key now
// newest started again with its stored velocity byte.
void Synthesiser::releaseHeldNote (int midiNoteNumber)
{
    for (size_t i = 0; i < heldNotes.size(); ++i)
    {
        if (heldNotes[i].note != midiNoteNumber)
            continue;

        if (heldNotes.back().note == midiNoteNumber)
        {
            heldNotes.pop_back();

            if (!heldNotes.empty() && monophonic == 1)
            {
                const auto newest = heldNotes.back();
                // This re-trigger leaves pressedKeyCount and lastNoteOnNumber as they are. The
                // caller lowers the count only after it.
                noteOn (newest.channel, newest.note, velocityFromByte (newest.velocityByte));
            }
        }
        else
        {
            // An older entry is removed where it stands, and the newer ones keep their order.
            heldNotes.erase (heldNotes.begin() + static_cast<std::ptrdiff_t> (i));
        }
    }
}

void Synthesiser::appendHeldNote (const HeldNote& note)
{
    // Only note-ons that never got their note-off can fill the list; forget the oldest rather than grow on
    // the audio thread.
    if (heldNotes.size() >= static_cast<size_t> (maxHeldNotes))
        heldNotes.erase (heldNotes.begin());

    // Oldest first, newest at the back; releaseHeldNote relies on this order.
    heldNotes.push_back (note);
}

void Synthesiser::forgetHeldNotesOfChannel (int midiChannel)
{
    // Only this channel's entries are removed, in the usual remove_if and erase pattern.
    heldNotes.erase (std::remove_if (heldNotes.begin(), heldNotes.end(),
                                     [midiChannel] (const HeldNote& note)
                                     { return note.channel == midiChannel; }),
                     heldNotes.end());
}

//==============================================================================
void Synthesiser::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    const juce::ScopedLock sl (lock);

    for (auto* sound : sounds)
    {
        // Each sound that answers both the note and the channel starts its own voice.
        if (!(sound->appliesToNote (midiNoteNumber) && sound->appliesToChannel (midiChannel)))
            continue;

        // A note still ringing through a pedal or its release is let go before it sounds again.
        for (auto* voice : voices)
            if (voice->getCurrentlyPlayingNote() == midiNoteNumber && voice->isPlayingChannel (midiChannel))
                stopVoice (voice, fullVelocity, true);

        // A voice stopped just above may still be tailing off and so not free. In that case the
        // steal search prefers it, since it plays the same note.
        startVoice (findFreeVoice (sound, midiChannel, midiNoteNumber, true), sound, midiChannel,
                    midiNoteNumber, velocity);
    }
}

void Synthesiser::startVoice (SynthesiserVoice* voice, SynthesiserSound* sound, int midiChannel,
                              int midiNoteNumber, float velocity)
{
    // A failed voice search returns null, and the note is then dropped here.
    if (voice == nullptr || sound == nullptr)
        return;

    jassert (isValidChannel (midiChannel));

    // A stolen voice is cut without tail-off before it takes the new note.
    if (voice->currentlyPlayingSound != nullptr)
        voice->stopNote (noVelocity, false);

    voice->currentlyPlayingNote = midiNoteNumber;
    voice->currentPlayingMidiChannel = midiChannel;
    // The counter only grows, so a larger noteOnTime marks a later start.
    voice->noteOnTime = ++lastNoteOnCounter;
    voice->currentlyPlayingSound = sound;
    voice->keyIsDown = true;
    // Sostenuto catches only notes already sounding when the pedal goes down, so a new note starts
    // without it.
    voice->sostenutoPedalDown = false;
    // A note started while the sustain pedal is down is held by it, as a key pressed before the
    // pedal would be.
    voice->sustainPedalDown = sustainPedalsDown[midiChannel];

    voice->startNote (
        midiNoteNumber, velocity, sound, channelMemory (lastPitchWheelValues, midiChannel, pitchWheelCentre),
        channelMemory (lastControllerNumbers, midiChannel, noControllerNumber),
        channelMemory (lastControllerValues, midiChannel, 0), pressedKeyCount, lastNoteOnNumber);
}

void Synthesiser::noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    const juce::ScopedLock sl (lock);

    for (auto* voice : voices)
    {
        // Only voices playing this note on this channel, with a sound that still answers both, are
        // released.
        if (voice->getCurrentlyPlayingNote() != midiNoteNumber || !voice->isPlayingChannel (midiChannel))
            continue;

        auto sound = voice->getCurrentlyPlayingSound();

        if (sound == nullptr
            || !(sound->appliesToNote (midiNoteNumber) && sound->appliesToChannel (midiChannel)))
            continue;

        jassert (!voice->keyIsDown || voice->sustainPedalDown == sustainPedalsDown[midiChannel]);

        // The key is marked up even when a pedal keeps the voice sounding. A later pedal release
        // then stops it.
        voice->keyIsDown = false;

        if (!(voice->sustainPedalDown || voice->sostenutoPedalDown))
            stopVoice (voice, velocity, allowTailOff);
    }
}

void Synthesiser::stopVoice (SynthesiserVoice* voice, float velocity, bool allowTailOff)
{
    jassert (voice != nullptr);

    // The voice decides how it stops. The assertion checks that a stop without tail-off leaves it
    // free at once.
    voice->stopNote (velocity, allowTailOff);

    // Without tail-off the voice must have freed itself.
    jassert (allowTailOff
             || (voice->getCurrentlyPlayingNote() < 0 && voice->currentlyPlayingSound == nullptr));
}

void Synthesiser::allNotesOff (int midiChannel, bool allowTailOff)
{
    const juce::ScopedLock sl (lock);

    // Channel 0 or below matches every voice.
    for (auto* voice : voices)
        if (midiChannel <= 0 || voice->isPlayingChannel (midiChannel))
            voice->stopNote (fullVelocity, allowTailOff);

    // The sustain bits of every channel are cleared, even when only one channel was given.
    sustainPedalsDown.clear();
}

//==============================================================================
void Synthesiser::handlePitchWheel (int midiChannel, int wheelValue)
{
    const juce::ScopedLock sl (lock);

    // Channel 0 or below sends the wheel to every voice.
    for (auto* voice : voices)
        if (midiChannel <= 0 || voice->isPlayingChannel (midiChannel))
            voice->pitchWheelMoved (wheelValue);
}

void Synthesiser::handleController (int midiChannel, int controllerNumber, int controllerValue)
{
    // Pedal state is updated first. Every voice on the channel then also gets the controller
    // itself, pedal numbers included.
    switch (controllerNumber)
    {
        case Controller::sustainPedal:
            handleSustainPedal (midiChannel, controllerValue >= pedalDownThreshold);
            break;
        case Controller::sostenutoPedal:
            handleSostenutoPedal (midiChannel, controllerValue >= pedalDownThreshold);
            break;
        case Controller::softPedal:
            handleSoftPedal (midiChannel, controllerValue >= pedalDownThreshold);
            break;
        default:
            break;
    }

    const juce::ScopedLock sl (lock);

    for (auto* voice : voices)
        if (midiChannel <= 0 || voice->isPlayingChannel (midiChannel))
            voice->controllerMoved (controllerNumber, controllerValue);
}

void Synthesiser::handleAftertouch (int midiChannel, int midiNoteNumber, int aftertouchValue)
{
    const juce::ScopedLock sl (lock);

    for (auto* voice : voices)
        if (voice->getCurrentlyPlayingNote() == midiNoteNumber
            && (midiChannel <= 0 || voice->isPlayingChannel (midiChannel)))
            voice->aftertouchChanged (aftertouchValue);
}

void Synthesiser::handleChannelPressure (int midiChannel, int channelPressureValue)
{
    const juce::ScopedLock sl (lock);

    for (auto* voice : voices)
        if (midiChannel <= 0 || voice->isPlayingChannel (midiChannel))
            voice->channelPressureChanged (channelPressureValue);
}

void Synthesiser::handleSustainPedal (int midiChannel, bool isDown)
{
    jassert (isValidChannel (midiChannel));
    const juce::ScopedLock sl (lock);

    if (isDown)
    {
        // The channel bit lets later notes start held. Voices whose key is already up are not
        // caught.
        sustainPedalsDown.setBit (midiChannel);

        for (auto* voice : voices)
            if (voice->isPlayingChannel (midiChannel) && voice->isKeyDown())
                voice->sustainPedalDown = true;

        return;
    }

    // On release, each voice of the channel loses the pedal. Those whose key is up and that
    // sostenuto does not hold start their tail-off.
    for (auto* voice : voices)
    {
        if (!voice->isPlayingChannel (midiChannel))
            continue;

        voice->sustainPedalDown = false;

        if (!(voice->keyIsDown || voice->sostenutoPedalDown))
            stopVoice (voice, fullVelocity, true);
    }

    // The bit is cleared only after the loop.
    sustainPedalsDown.clearBit (midiChannel);
}

void Synthesiser::handleSostenutoPedal (int midiChannel, bool isDown)
{
    jassert (isValidChannel (midiChannel));
    const juce::ScopedLock sl (lock);

    for (auto* voice : voices)
    {
        if (!voice->isPlayingChannel (midiChannel))
            continue;

        // Pressing marks every voice on the channel, whether its key is down or not. Release stops
        // each marked voice with tail-off, without checking its key or the sustain pedal.
        if (isDown)
            voice->sostenutoPedalDown = true;
        else if (voice->sostenutoPedalDown)
            stopVoice (voice, fullVelocity, true);
    }
}

void Synthesiser::handleSoftPedal ([[maybe_unused]] int midiChannel, bool)
{
    // Soft pedal and program change only check the channel; nothing else changes.
    jassert (isValidChannel (midiChannel));
}

void Synthesiser::handleProgramChange ([[maybe_unused]] int midiChannel, int)
{
    jassert (isValidChannel (midiChannel));
}

//==============================================================================
SynthesiserVoice* Synthesiser::findFreeVoice (SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber, bool stealIfNoneAvailable) const
{
    const juce::ScopedLock sl (lock);

    // Voices are checked in list order, and the first idle voice able to play the sound wins.
    for (auto* voice : voices)
        if (!voice->isVoiceActive() && voice->canPlaySound (soundToPlay))
            return voice;

    return stealIfNoneAvailable ? findVoiceToSteal (soundToPlay, midiChannel, midiNoteNumber) : nullptr;
}

SynthesiserVoice* Synthesiser::findVoiceToSteal (SynthesiserSound* soundToPlay, int, int midiNoteNumber) const
{
    // Oldest notes go first; the lowest and the highest note still held (by key or pedal) are kept as long as
    // anything else can be taken, since they carry the chord's outline.
    jassert (!voices.isEmpty());

    SynthesiserVoice* low = nullptr;
    SynthesiserVoice* top = nullptr;
    // clear keeps the capacity, so the inserts below do not allocate while the reserve covers the
    // voice count.
    stealCandidates.clear();

    const auto startedBefore = [] (const SynthesiserVoice* a, const SynthesiserVoice* b)
    { return a->wasStartedBefore (*b); };

    for (auto* voice : voices)
    {
        if (!voice->canPlaySound (soundToPlay))
            continue;

        // Only busy voices can be here, or findFreeVoice would have taken one.
        jassert (voice->isVoiceActive());

        // upper_bound inserts after voices that started at the same time or earlier. The list
        // stays ordered oldest first, and ties keep their list order.
        stealCandidates.insert (
            std::upper_bound (stealCandidates.begin(), stealCandidates.end(), voice, startedBefore), voice);

        // Released voices go into the list but never count as the protected low or high note.
        if (voice->isPlayingButReleased())
            continue;

        const int note = voice->getCurrentlyPlayingNote();

        if (low == nullptr || note < low->getCurrentlyPlayingNote())
            low = voice;

        if (top == nullptr || note > top->getCurrentlyPlayingNote())
            top = voice;
    }

    // A single protected voice counts as the low one.
    if (top == low)
        top = nullptr;

    // This returns the oldest candidate that passes the test, or null.
    const auto findOldest = [this] (auto&& isWanted) -> SynthesiserVoice*
    {
        for (auto* voice : stealCandidates)
            if (isWanted (voice))
                return voice;

        return nullptr;
    };

    const auto unprotected = [low, top] (const SynthesiserVoice* voice)
    { return voice != low && voice != top; };

    // The order of choice is: a voice already playing this note; an unprotected voice that is
    // released; an unprotected voice held only by a pedal; then any unprotected voice, oldest
    // first. Example: three held voices C, E and G, with C the oldest, and an A arrives. C and G
    // are protected, so E is taken.
    if (auto* voice = findOldest ([midiNoteNumber] (const SynthesiserVoice* v)
                                  { return v->getCurrentlyPlayingNote() == midiNoteNumber; }))
        return voice;

    if (auto* voice = findOldest ([&] (const SynthesiserVoice* v)
                                  { return unprotected (v) && v->isPlayingButReleased(); }))
        return voice;

    if (auto* voice =
            findOldest ([&] (const SynthesiserVoice* v) { return unprotected (v) && !v->isKeyDown(); }))
        return voice;

    if (auto* voice = findOldest (unprotected))
        return voice;

    // Only protected voices are left: of two, the higher note goes and the bass stays.
    jassert (low != nullptr);
    // With only C and G held and both protected, G goes. When no voice can play the sound, low is
    // null and null is returned, which startVoice ignores.
    return top != nullptr ? top : low;
}

} // namespace ostrel
