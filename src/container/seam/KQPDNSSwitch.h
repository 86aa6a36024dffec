#pragma once
// The process-wide switch of the HTTP layer's DNS optimisation, as the container sets it at
// start. Until the HTTP client layer's ZXUDNSRequestSerializer is available to this module the
// switch is kept here; then it is handed to the serializer.

#include <optional>

namespace kqpdns {

void setGlobalDisableDNSOptimize(bool disable);
// The last value set; nothing before the first call (tests).
std::optional<bool> globalDisableDNSOptimize();
void reset();

}  // namespace kqpdns
