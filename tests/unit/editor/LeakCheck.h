#pragma once

// A leak check that a test can ask for at any point: in the sanitiser build, the leak sanitiser
// looks for memory that nothing can reach any more (a look-and-feel made with new and never
// deleted, say); elsewhere there is no such checker, and this reports nothing.

#include <gtest/gtest.h>

extern "C" int __lsan_do_recoverable_leak_check() __attribute__ ((weak));

namespace ostrel::test
{

inline bool canCheckForLeaks()
{
    return __lsan_do_recoverable_leak_check != nullptr;
}

/** Fails the test when the leak sanitiser finds unreachable memory; its report says what. */
inline void expectNothingLeaked()
{
    if (canCheckForLeaks())
    {
        EXPECT_EQ (__lsan_do_recoverable_leak_check(), 0) << "the leak sanitiser's report is above";
    }
}

} // namespace ostrel::test
