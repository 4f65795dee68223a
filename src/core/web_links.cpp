/*
 * Tells real web addresses from placeholder ones and opens links on a phone.
 */
#include "core/web_links.hpp"

#include <cctype>
#include <string>

#include "core/config.hpp"
#include "host/base/environment.hpp"

namespace cragholm {

bool isRealSite(const std::string& url) {
    // Stays empty when neither scheme matches, which leaves the host empty and the answer false.
    std::string rest;
    for (const char* scheme : {"https://", "http://"})
        if (url.rfind(scheme, 0) == 0) rest = url.substr(std::char_traits<char>::length(scheme));
    std::string host = rest.substr(0, rest.find_first_of("/?#:"));
    for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host.empty()) return false;
    // The added dot makes the match fall on a whole label: "shop.example" matches "example", but
    // "myexample" does not. The size test keeps the offset from wrapping below zero.
    const auto endsWith = [&host](const std::string& tail) {
        return host == tail ||
               (host.size() > tail.size() &&
                host.compare(host.size() - tail.size() - 1, std::string::npos, "." + tail) == 0);
    };
    for (const char* reserved : {"example", "example.com", "example.net", "example.org"})
        if (endsWith(reserved)) return false;
    return true;
}

void openWebView(const std::string& url) {
    if (!config().isDevice) return;
    host::environment().openLink(url);
}

}  // namespace cragholm
