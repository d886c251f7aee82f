#pragma once
// Whether this test build runs under AddressSanitizer, which takes fatal signals and reserves
// far more address space than a process limit allows; tests of those skip a case under it.

namespace nftest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace nftest
