/*
 * Builds the address of the version text and judges the reply, using only string work.
 * versionAddress strips spaces, lowers the case and percent-encodes every byte outside the
 * unreserved set. announcesNewerVersion uses plain substring searches.
 */
#include "services/UpdateCheck.h"

#include "platform/TextFunctions.h"

#include <algorithm>
#include <array>

namespace UpdateCheck {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string percentEncoded(const std::string& text) {
    static constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                        '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            // High nibble first, then low: "?" (0x3F) becomes "%3F". Each byte of a multi-byte
            // UTF-8 character is encoded on its own.
            encoded += kHexDigits.at(byte >> 4U);
            encoded += kHexDigits.at(byte & 0x0FU);
        }
    }
    return encoded;
}

} // namespace

std::string versionAddress(const std::string& host, const std::string& applicationName) {
    std::string folder = applicationName;
    std::erase(folder, ' ');
    // For "My App" on host "h", the name becomes "myapp", giving "h/myapp/version.txt".
    return host + "/" + percentEncoded(platform::Lowercase(folder)) + "/version.txt";
}

bool announcesNewerVersion(const std::string& reply, const std::string& applicationName,
                           const std::string& runningVersionText) {
    if (reply.empty() || reply.find(applicationName) == std::string::npos) {
        return false;
    }
    // Running version "1.2" is found inside "1.21", so such a reply counts as no news.
    return reply.find(runningVersionText) == std::string::npos;
}

} // namespace UpdateCheck
