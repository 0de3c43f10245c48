/*
 * Builds and changes UTF-16 text one unit at a time, without using the locale.
 */
#include "core/text.h"

namespace melox {

Text ascii(std::string_view s) {
    Text out;
    out.reserve(s.size());
    // Going through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9.
    for (char c : s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

Text number(long long n) {
    return ascii(std::to_string(n));
}

Text lowerAscii(TextView s) {
    Text out(s);
    for (auto& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

}  // namespace melox
