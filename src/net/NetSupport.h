#pragma once
// Small helpers of the HTTP layer: its debug lines and string table look-ups. Private to the HTTP
// layer.

#include <functional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace zxu_net {

// Whether debug lines are wanted: the log level includes debug, or an observer listens.
bool debugLogEnabled();
// Writes the line through ZXULog at debug level (when the level includes it) and hands it to the
// observer.
void logDebug(const std::string& message);
// Tests watch the layer's debug lines here, whatever the log level.
void setDebugLogSink(std::function<void(const std::string&)> sink);

// The text stored under `key` in the application's main string table, or the key itself.
std::string localizedString(const std::string& key);

}  // namespace zxu_net
