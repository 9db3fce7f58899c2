#include "ReproducibleMath.h"

#include <cmath>
#include <limits>

namespace ostrel
{

namespace
{
// ln 2 split so that k * ln2High is exact for the exponents a double can have.
constexpr double ln2High = 6.93147180369123816490e-01;
constexpr double ln2Low = 1.90821492927058770002e-10;
constexpr double inverseLn2 = 1.44269504088896338700e+00;
constexpr double sqrtHalf = 0.70710678118654752440;

// Beyond these e^x is 0 or infinite in double.
constexpr double expUnderflow = -746.0;
constexpr double expOverflow = 710.0;

// Terms of the series below: enough for their remainders to fall under a double ulp.
constexpr int logTerms = 12;
constexpr int expTerms = 16;
} // namespace

double ReproducibleMath::log (double x) noexcept
{
    if (std::isnan (x) || x < 0.0)
        return std::numeric_limits<double>::quiet_NaN();

    if (x == 0.0)
        return -std::numeric_limits<double>::infinity();

    if (std::isinf (x))
        return x;

    // x = m * 2^e with m in [sqrt(1/2), sqrt(2)): frexp and the doubling are exact.
    int exponent = 0;
    double mantissa = std::frexp (x, &exponent);

    if (mantissa < sqrtHalf)
    {
        mantissa *= 2.0;
        --exponent;
    }

    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| < 0.172: 2 (s + s^3/3 + s^5/5 + ...).
    const double s = (mantissa - 1.0) / (mantissa + 1.0);
    const double s2 = s * s;
    double sum = 0.0;

    for (int k = logTerms - 1; k >= 0; --k)
        sum = sum * s2 + 1.0 / (double) (2 * k + 1);

    const double e = (double) exponent;
    return e * ln2High + (2.0 * s * sum + e * ln2Low);
}

double ReproducibleMath::exp (double x) noexcept
{
    if (std::isnan (x))
        return x;

    if (x < expUnderflow)
        return 0.0;

    if (x > expOverflow)
        return std::numeric_limits<double>::infinity();

    // x = k ln 2 + r with |r| <= ln 2 / 2; e^x = 2^k e^r, and ldexp is exact.
    const double k = std::floor (x * inverseLn2 + 0.5);
    const double r = (x - k * ln2High) - k * ln2Low;

    // e^r by its Taylor series, innermost term first.
    double sum = 1.0;

    for (int n = expTerms; n >= 1; --n)
        sum = 1.0 + sum * r / (double) n;

    return std::ldexp (sum, (int) k);
}

} // namespace ostrel
