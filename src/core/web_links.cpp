#include "core/web_links.hpp"

#include "core/config.hpp"
#include "host/base/environment.hpp"

namespace cragholm {

void openWebView(const std::string& url) {
    if (!config().isDevice) return;
    host::environment().openLink(url);
}

}  // namespace cragholm
