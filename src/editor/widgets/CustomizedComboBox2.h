#pragma once

// The look of the editor's combo boxes on the light lower row.

#include "FlatComboBoxLook.h"

namespace ostrel
{

class CustomizedComboBox2 : public FlatComboBoxLook
{
public:
    CustomizedComboBox2();
    ~CustomizedComboBox2() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomizedComboBox2)
};

} // namespace ostrel
