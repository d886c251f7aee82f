#include "platform/core/Trig.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr double kTwoOverPi = 0.63661977236758134308;
// pi/2 split: the first 33 bits (a product with a quadrant count below 2^20 is exact) and
// the rest.
constexpr double kPiOver2Hi = 1.57079632673412561417;
constexpr double kPiOver2Lo = 6.07710050650619224932e-11;
constexpr double kPiOver2 = 1.57079632679489661923;
constexpr double kPiOver6 = 0.52359877559829887308;
constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt3 = 1.73205080756887729353;
constexpr double kTanPiOver12 = 0.26794919243112270647;
constexpr double kTwoTo52 = 4503599627370496.0;

// sin and cos of |r| <= pi/4 by their series, Horner form (error below 1e-16).
double SinSeries(double r) {
    const double z = r * r;
    double p = -1.0 / 1307674368000.0;  // -1/15!
    p = p * z + 1.0 / 6227020800.0;     //  1/13!
    p = p * z - 1.0 / 39916800.0;       // -1/11!
    p = p * z + 1.0 / 362880.0;         //  1/9!
    p = p * z - 1.0 / 5040.0;           // -1/7!
    p = p * z + 1.0 / 120.0;            //  1/5!
    p = p * z - 1.0 / 6.0;              // -1/3!
    return r + r * z * p;
}

double CosSeries(double r) {
    const double z = r * r;
    double p = 1.0 / 20922789888000.0;  //  1/16!
    p = p * z - 1.0 / 87178291200.0;    // -1/14!
    p = p * z + 1.0 / 479001600.0;      //  1/12!
    p = p * z - 1.0 / 3628800.0;        // -1/10!
    p = p * z + 1.0 / 40320.0;          //  1/8!
    p = p * z - 1.0 / 720.0;            // -1/6!
    p = p * z + 1.0 / 24.0;             //  1/4!
    p = p * z - 0.5;                    // -1/2!
    return 1.0 + z * p;
}

// x = r + q * pi/2 with |r| <= pi/4 (q's low two bits are what matter).
void Reduce(double x, double& r, int& q) {
    const double y = x * kTwoOverPi + 0.5;
    if (std::abs(y) < kTwoTo52) {
        // The floor by a conversion to integer (exact for |y| below 2^52) and k mod 4 from
        // its low bits: the same k and q as the floors below, without two calls of floor.
        const auto truncated = static_cast<std::int64_t>(y);
        const std::int64_t n = static_cast<double>(truncated) > y ? truncated - 1 : truncated;
        const auto k = static_cast<double>(n);
        r = (x - k * kPiOver2Hi) - k * kPiOver2Lo;
        q = static_cast<int>(n & 3);
        return;
    }
    const double k = std::floor(y);
    r = (x - k * kPiOver2Hi) - k * kPiOver2Lo;
    const double m = k - 4.0 * std::floor(k * 0.25);  // k mod 4, exact
    q = static_cast<int>(m);
}

void SinCosDouble(double x, double& s, double& c) {
    double r = 0.0;
    int q = 0;
    Reduce(x, r, q);
    const double sr = SinSeries(r);
    const double cr = CosSeries(r);
    switch (q) {
        case 0:
            s = sr;
            c = cr;
            break;
        case 1:
            s = cr;
            c = -sr;
            break;
        case 2:
            s = -sr;
            c = -cr;
            break;
        default:
            s = -cr;
            c = sr;
            break;
    }
}

// sin or cos alone, from the series the pair would take (the same bits, half the work).
double SinDouble(double x) {
    double r = 0.0;
    int q = 0;
    Reduce(x, r, q);
    switch (q) {
        case 0:
            return SinSeries(r);
        case 1:
            return CosSeries(r);
        case 2:
            return -SinSeries(r);
        default:
            return -CosSeries(r);
    }
}

double CosDouble(double x) {
    double r = 0.0;
    int q = 0;
    Reduce(x, r, q);
    switch (q) {
        case 0:
            return CosSeries(r);
        case 1:
            return -SinSeries(r);
        case 2:
            return -CosSeries(r);
        default:
            return SinSeries(r);
    }
}

// The series' coefficients (-1)^n / (2n + 1), from n = 14 down to 1 (each the correctly
// rounded quotient, as dividing at run time gives).
constexpr double kAtanCoefficients[14] = {
    1.0 / 29.0,  -1.0 / 27.0, 1.0 / 25.0,  -1.0 / 23.0, 1.0 / 21.0, -1.0 / 19.0, 1.0 / 17.0,
    -1.0 / 15.0, 1.0 / 13.0,  -1.0 / 11.0, 1.0 / 9.0,   -1.0 / 7.0, 1.0 / 5.0,   -1.0 / 3.0};

// atan of |t| <= tan(pi/12) by its series (error below 1e-17).
double AtanSeries(double t) {
    const double z = t * t;
    double p = 0.0;
    for (const double coefficient : kAtanCoefficients) {
        p = coefficient + z * p;
    }
    return t + t * z * p;
}

double AtanDouble(double a) {
    const bool negative = a < 0.0;
    double t = negative ? -a : a;
    double base = 0.0;
    bool inverted = false;
    if (t > 1.0) {
        t = 1.0 / t;
        inverted = true;
    }
    if (t > kTanPiOver12) {
        t = (t * kSqrt3 - 1.0) / (kSqrt3 + t);
        base = kPiOver6;
    }
    double result = base + AtanSeries(t);
    if (inverted) {
        result = kPiOver2 - result;
    }
    return negative ? -result : result;
}

double Atan2Double(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const bool yNegative = std::signbit(y);
    const double pi = yNegative ? -kPi : kPi;
    if (y == 0.0) {
        return std::signbit(x) ? pi : y;  // +-0 or +-pi
    }
    if (std::isinf(x)) {
        if (std::isinf(y)) {
            const double quarter = x > 0.0 ? kPi * 0.25 : kPi * 0.75;
            return yNegative ? -quarter : quarter;
        }
        return x > 0.0 ? (yNegative ? -0.0 : 0.0) : pi;
    }
    if (x == 0.0 || std::isinf(y)) {
        return yNegative ? -kPiOver2 : kPiOver2;
    }
    const double a = AtanDouble(y / x);
    if (x > 0.0) {
        return a;
    }
    return yNegative ? a - kPi : a + kPi;
}

}  // namespace

float Sin(float x) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (x == 0.0f) {
        return x;  // keeps the sign
    }
    return static_cast<float>(SinDouble(x));
}

float Cos(float x) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(CosDouble(x));
}

void SinCos(float x, float& sin, float& cos) {
    if (!std::isfinite(x)) {
        sin = cos = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    double s = 0.0;
    double c = 0.0;
    SinCosDouble(x, s, c);
    sin = x == 0.0f ? x : static_cast<float>(s);  // Sin's signed zero
    cos = static_cast<float>(c);
}

float Tan(float x) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (x == 0.0f) {
        return x;
    }
    double s = 0.0;
    double c = 0.0;
    SinCosDouble(x, s, c);
    return static_cast<float>(s / c);
}

float Atan(float x) {
    if (std::isnan(x)) {
        return x;
    }
    if (std::isinf(x)) {
        return static_cast<float>(x > 0.0f ? kPiOver2 : -kPiOver2);
    }
    if (x == 0.0f) {
        return x;
    }
    return static_cast<float>(AtanDouble(x));
}

float Atan2(float y, float x) {
    return static_cast<float>(Atan2Double(y, x));
}

float Asin(float x) {
    if (!(x >= -1.0f && x <= 1.0f)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (x == 0.0f) {
        return x;
    }
    const double d = x;
    return static_cast<float>(Atan2Double(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float Acos(float x) {
    if (!(x >= -1.0f && x <= 1.0f)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const double d = x;
    return static_cast<float>(Atan2Double(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

}  // namespace engine
