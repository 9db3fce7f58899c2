#pragma once

// The per-sample controls of one voice stage (a tone oscillator, the noise, the filter): each is a
// smoothed parameter plus its scaled modulation sum. Within a render call most of them hold still:
// a smoother at rest gives its target every sample, and a sum that no slot feeds stays 0. Those are
// computed once per call, by the same expression the sample would use; only the rest (a moving
// smoother or a fed sum) is computed per sample, so an all-modulated voice pays per sample only for
// what moves.

#include "engine/voice/ModulationMatrix.h"
#include "engine/voice/ParameterSmoothers.h"

#include <array>

namespace ostrel
{

template <typename Controls>
class StageControls
{
public:
    static constexpr int maxControls = 8;

    // One control: its field, its smoother, its modulation destination and what one unit of the
    // sum means there.
    struct Control
    {
        float Controls::*field = nullptr;
        int smoother = 0;
        int destination = 0;
        float scale = 1.0f;
    };

    /** Names a control; done once, when the voice is built. */
    void add (const Control& control) noexcept
    {
        jassert (numControls < maxControls);
        controls[(std::size_t) numControls++] = control;
    }

    /** The start of a render call, after the smoothers took their targets and the slots were read:
        sorts the controls into those that hold for the call and those computed per sample. A sum that
        holds a value carried over from before the call is taken per sample, as it changes. */
    void prepareBlock (const ParameterSmoothers& smoothers, const ModulationMatrix& matrix) noexcept
    {
        steadyControls = Controls{};
        numLive = 0;
        numResting = 0;
        for (int i = 0; i < numControls; ++i)
        {
            const auto& control = controls[(std::size_t) i];
            // A smoother at rest gives its target every sample of the call: only the sum moves.
            if (smoothers.isSmoothing (control.smoother))
                live[(std::size_t) numLive++] = control;
            else if (!matrix.isQuietFor (control.destination, 1))
                resting[(std::size_t) numResting++] = {control, smoothers.getTargetValue (control.smoother)};
            else
                steadyControls.*control.field =
                    smoothers.getTargetValue (control.smoother) + control.scale * 0.0f;
        }
    }

    /** True when every control holds for the render call. */
    bool isSteady() const noexcept { return numLive == 0 && numResting == 0; }

    /** The controls that hold for the call; those computed per sample are at their defaults. */
    const Controls& getSteadyControls() const noexcept { return steadyControls; }

    /** This sample's controls: the moving smoothers step and the fed sums are taken. */
    Controls next (ParameterSmoothers& smoothers, ModulationMatrix& matrix) noexcept
    {
        auto result = steadyControls;
        for (int i = 0; i < numResting; ++i)
        {
            const auto& control = resting[(std::size_t) i];
            result.*control.control.field =
                control.target + control.control.scale * matrix.take (control.control.destination);
        }
        for (int i = 0; i < numLive; ++i)
        {
            const auto& control = live[(std::size_t) i];
            result.*control.field =
                smoothers.getNextValue (control.smoother) + control.scale * matrix.take (control.destination);
        }
        return result;
    }

    /** Calls f (field) for each control computed per sample in this call. */
    template <typename F>
    void forEachMovingField (F&& f) const noexcept
    {
        for (int i = 0; i < numResting; ++i)
            f (resting[(std::size_t) i].control.field);
        for (int i = 0; i < numLive; ++i)
            f (live[(std::size_t) i].field);
    }

    /** This sample's moving controls only, each handed to apply (field, value) as next sets it: for a
        stage that keeps the rest from the start of the call. */
    template <typename Apply>
    void takeMoving (ParameterSmoothers& smoothers, ModulationMatrix& matrix, Apply&& apply) noexcept
    {
        for (int i = 0; i < numResting; ++i)
        {
            const auto& control = resting[(std::size_t) i];
            apply (control.control.field,
                   control.target + control.control.scale * matrix.take (control.control.destination));
        }
        for (int i = 0; i < numLive; ++i)
        {
            const auto& control = live[(std::size_t) i];
            apply (control.field, smoothers.getNextValue (control.smoother)
                                      + control.scale * matrix.take (control.destination));
        }
    }

private:
    std::array<Control, maxControls> controls{};
    // A control whose smoother rests for the call, with the target it gives.
    struct RestingControl
    {
        Control control;
        float target = 0.0f;
    };

    // The controls computed per sample: those whose sum is fed while the smoother rests, and those
    // whose smoother moves.
    std::array<RestingControl, maxControls> resting{};
    std::array<Control, maxControls> live{};
    Controls steadyControls;
    int numControls = 0;
    int numResting = 0;
    int numLive = 0;
};

} // namespace ostrel
