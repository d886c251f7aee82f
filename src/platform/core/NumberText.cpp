/*
 * Turns text into a float or a double and reports where reading stopped. On libc++ both overloads
 * share one template, which screens the first characters, copies the range into a terminated
 * string and hands it to strtof or strtod; elsewhere they call std::from_chars directly.
 */
#include "platform/core/NumberText.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace {

#if defined(_LIBCPP_VERSION)
// The longest prefix of [first, last) that from_chars' general format could read, or none.
bool Readable(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    if (p == last) {
        return false;
    }
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        return true;  // read as "0" by both; the caller sees where it stopped
    }
    const char c = *p;
    return (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

template <class T, class Parse>
std::from_chars_result Read(const char* first, const char* last, T& value, Parse parse) {
    if (!Readable(first, last)) {
        return {first, std::errc::invalid_argument};
    }
    // strtof and strtod need a terminator, which [first, last) need not have.
    const std::string text(first, last);
    // Hex is not from_chars' format: stop it at its "0".
    const std::size_t x = text.find_first_of("xX");
    // Only an x right after a lone leading 0 starts a hex number: "0x1F" is cut to "0" and "-0x1F"
    // to "-0", while "10x5" stays whole, since the parser stops at that x by itself.
    const std::string plain = x != std::string::npos && x > 0 && text[x - 1] == '0' &&
                                      (x == 1 || (x == 2 && text[0] == '-'))
                                  ? text.substr(0, x)
                                  : text;
    char* end = nullptr;
    // A successful parse leaves errno alone, so an old ERANGE would pass for this number's.
    errno = 0;
    const T parsed = parse(plain.c_str(), &end);
    if (end == plain.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - plain.c_str());
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc()};
}
#endif

}  // namespace

std::from_chars_result FromCharsFloat(const char* first, const char* last, float& value) {
#if defined(_LIBCPP_VERSION)
    return Read(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
#else
    return std::from_chars(first, last, value);
#endif
}

std::from_chars_result FromCharsFloat(const char* first, const char* last, double& value) {
#if defined(_LIBCPP_VERSION)
    return Read(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
