#pragma once
// Text built in fixed storage, for code that may not allocate (crash handlers): appending
// cuts at the capacity and remembers that it did. Always NUL-terminated.

#include <cstddef>
#include <string_view>

namespace engine {

template <std::size_t Capacity>
class FixedText {
  public:
    FixedText& operator<<(std::string_view text) {
        for (char c : text) {
            if (length + 1 >= Capacity) {
                cut = true;
                break;
            }
            buffer[length++] = c;
        }
        buffer[length] = '\0';
        return *this;
    }
    // Appends `value` in decimal, left-padded with zeros to `width` digits.
    FixedText& Number(unsigned long long value, int width = 1) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n < width && n < 24) {
            digits[n++] = '0';
        }
        while (n > 0) {
            const char c = digits[--n];
            *this << std::string_view(&c, 1);
        }
        return *this;
    }
    void Clear() {
        length = 0;
        cut = false;
        buffer[0] = '\0';
    }

    const char* c_str() const { return buffer; }
    std::string_view view() const { return {buffer, length}; }
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
    bool truncated() const { return cut; }

  private:
    char buffer[Capacity] = {};
    std::size_t length = 0;
    bool cut = false;
};

}  // namespace engine
