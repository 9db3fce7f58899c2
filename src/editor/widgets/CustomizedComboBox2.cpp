/*
 * The light-scheme FlatComboBoxLook; it adds nothing to the shared look.
 */
#include "CustomizedComboBox2.h"

namespace ostrel
{

CustomizedComboBox2::CustomizedComboBox2()
    : FlatComboBoxLook (lightScheme)
{
}

CustomizedComboBox2::~CustomizedComboBox2() = default;

} // namespace ostrel
