#pragma once

// Natural logarithm and exponential built from additions, multiplications and divisions alone, so that they
// give the same bits on every platform and compiler (with contraction off, as this project builds). The C
// libraries' own functions differ in the last bit for some arguments: glibc's and MinGW-w64's do, and a
// Windows build would even follow whichever msvcrt.dll it meets. Accurate to a few double ulps, which
// rounds to the correctly rounded float for all but a vanishing few arguments, the same ones everywhere.

namespace ostrel
{

class ReproducibleMath
{
public:
    /** ln x for x > 0; -infinity for 0, NaN below. */
    static double log (double x) noexcept;

    /** e^x; 0 far below the smallest double, infinity far above the largest. */
    static double exp (double x) noexcept;
};

} // namespace ostrel
