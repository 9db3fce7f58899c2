#pragma once

#include <string>
#include <vector>

namespace ostrel::test
{

// The 402 parameters as the catalogue lists them, written out by hand for the tests:
// nothing here is derived from the code under test.
enum class ExpectedKind
{
    boolean,
    choice,
    plainFloat,
    skewedFloat,
    integer
};

struct ExpectedParameter
{
    int id;
    std::string name;
    ExpectedKind kind;
    float minimum; // choice: 0
    float maximum; // choice: last index
    float skew;
    float defaultValue;
    float fallback; // the value a load assigns when the attribute is missing, before range limiting
    std::vector<std::string> choices;
};

const std::vector<ExpectedParameter>& expectedCatalogue();

} // namespace ostrel::test
