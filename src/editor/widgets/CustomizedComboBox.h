#pragma once

// The look of the editor's combo boxes on the dark upper row and in call-outs.

#include "FlatComboBoxLook.h"

namespace ostrel
{

class CustomizedComboBox : public FlatComboBoxLook
{
public:
    CustomizedComboBox();
    ~CustomizedComboBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomizedComboBox)
};

} // namespace ostrel
