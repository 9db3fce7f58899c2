/*
 * The dark-scheme FlatComboBoxLook; it adds nothing to the shared look.
 */
#include "CustomizedComboBox.h"

namespace ostrel
{

CustomizedComboBox::CustomizedComboBox()
    : FlatComboBoxLook (darkScheme)
{
}

CustomizedComboBox::~CustomizedComboBox() = default;

} // namespace ostrel
