#pragma once
// The overrides file's table: every key of the configuration that the file
// may set, with its kind, and which of its values are secrets.
#include "core/config.hpp"
#include "core/json.hpp"

namespace cragholm {

// Applies the overrides record to the configuration (one-level merge of
// records), logging each change; secrets are logged masked.
void applyConfigOverrides(Config& c, const Json& overrides);

}  // namespace cragholm
