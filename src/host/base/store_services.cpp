/*
 * Makes the implementation without a store the default port.
 */
#include "host/base/store_services.hpp"

namespace cragholm::host {

template <>
StoreServices& defaultPort<StoreServices>() {
    static NoStoreServices none;
    return none;
}

}  // namespace cragholm::host
