#pragma once
#include <string>

namespace cragholm {

// Opens an outside link (the tutorial, the website, the social pages) in
// the phone's browser. The desktop builds open nothing.
void openWebView(const std::string& url);

// Whether an address leads to a site of its own: an http or https address
// whose host is not one of the names reserved for examples ("example",
// "example.com", "example.net", "example.org" and anything under ".example").
bool isRealSite(const std::string& url);

}  // namespace cragholm
