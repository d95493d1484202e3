/*
 * Accepts only http and https addresses that have something in the host's place and consist of
 * printable ASCII without spaces.
 */
#include "android/web_link.h"

namespace bridge {
namespace {

// Only text is folded to lower case, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isWebLink(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // A host must follow: "http:///etc/passwd" names a local file to some openers.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    // Bytes of 0x80 and up fail whether char is signed or not: 0xC3 reads as -61 or 195.
    for (char c : url)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

}  // namespace bridge
