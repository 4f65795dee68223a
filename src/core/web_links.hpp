#pragma once
#include <string>

namespace cragholm {

// Opens an outside link (the tutorial, the website, the social pages) in
// the phone's browser. The desktop builds open nothing.
void openWebView(const std::string& url);

}  // namespace cragholm
