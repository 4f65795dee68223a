/*
 * Sets the debug switches on each member client before the call that starts it: Sogamo reads
 * DEBUG_HTTP while it issues its first request, so a flag set later would miss that transfer.
 */
#include "analytics/service_clients.hpp"

namespace cragholm::Analytics {

void ServiceClients::startEvents(const std::string& apiKey, const std::string& secret, bool debug,
                                 bool debugHttp) {
    apsalar.DEBUG = debug;
    apsalar.DEBUG_HTTP = debugHttp;
    apsalar.start(apiKey, secret);
}

void ServiceClients::startPlayerSession(const std::string& apiKey, const std::string& playerId,
                                        const std::string& apiMode, bool debug, bool debugHttp) {
    sogamo.DEBUG = debug;
    sogamo.DEBUG_HTTP = debugHttp;
    sogamo.startSession(apiKey, playerId, apiMode);
}

}  // namespace cragholm::Analytics
