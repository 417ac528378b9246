#include "store/Rounding.h"

#include <cfenv>

namespace ovix {

namespace rounding_cpp {

constexpr Extended kMax = 9.2233720368547758e18L;

std::int64_t Saturate(Extended x) {
  if (std::isnan(x)) return 0;
  if (x >= kMax) return std::numeric_limits<std::int64_t>::max();
  if (x <= -kMax) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

}  // namespace rounding_cpp

std::int64_t Round(Extended x) {
  // Halves to even regardless of the current rounding mode. Below 2^62 the whole part
  // comes from an integer conversion (much quicker than floorl); the fraction x - floor
  // is exact either way.
  if (std::fabs(x) < 4.0e18L) {
    std::int64_t whole = static_cast<std::int64_t>(x);
    if (static_cast<Extended>(whole) > x) --whole;
    const Extended fraction = x - static_cast<Extended>(whole);
    if (fraction > 0.5L) return whole + 1;
    if (fraction < 0.5L) return whole;
    return whole % 2 == 0 ? whole : whole + 1;
  }
  Extended fl = std::floor(x);
  Extended diff = x - fl;
  Extended r;
  if (diff > 0.5L) {
    r = fl + 1;
  } else if (diff < 0.5L) {
    r = fl;
  } else {
    r = (std::fmod(fl, 2.0L) == 0) ? fl : fl + 1;
  }
  return rounding_cpp::Saturate(r);
}

std::int64_t Trunc(Extended x) {
  // The conversion itself cuts toward zero (much quicker than truncl) inside its range.
  if (std::fabs(x) < 4.0e18L) return static_cast<std::int64_t>(x);
  return rounding_cpp::Saturate(std::trunc(x));
}

std::int64_t UpRound(Extended x) {
  if (Frac(x) != 0) return Round(x + 0.49L);
  return Trunc(x);
}

std::int64_t RoundHalfUp(Extended x) { return Trunc(x + 0.5L); }

std::int64_t RoundHalfAway(Extended x) { return rounding_cpp::Saturate(std::round(x)); }

Extended RoundToDecimals(Extended x, int decimals) {
  Extended scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return std::round(x * scale) / scale;
}

Extended RoundUpToCent(Extended x) {
  // Guard against binary noise: 12.3400000001 stays 12.34.
  Extended cents = x * 100;
  Extended nearest = std::round(cents);
  if (std::fabs(cents - nearest) < 1e-7L) return nearest / 100;
  return std::ceil(cents) / 100;
}

Extended RoundToTenThousandths(Extended x) { return static_cast<Extended>(Round(x * 10000)) / 10000; }

Extended CutToCents(Extended x) {
  if (x == 0) return 0;
  const Extended tenDecimals = RoundToDecimals(x, 10);
  return static_cast<Extended>(Trunc(tenDecimals * 100 + 0.00000000001L)) / 100;
}

Extended RoundToCentsEven(Extended x) {
  if (x == 0) return 0;
  return static_cast<Extended>(Round(RoundToDecimals(x, 10) * 100)) / 100;
}

Extended Ceiling(Extended x) { return std::ceil(x); }

Extended Frac(Extended x) { return x - std::trunc(x); }

}  // namespace ovix
