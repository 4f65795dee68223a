#include "hero_ui/hero_panel_services.hpp"

namespace cragholm::host {

// Empty until the start-up sequence installs the program's services.
template <>
HeroPanelServices& defaultPort<HeroPanelServices>() {
    static HeroPanelServices services;
    return services;
}

}  // namespace cragholm::host
