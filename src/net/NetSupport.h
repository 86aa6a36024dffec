#pragma once
// Small helpers of the HTTP layer that stand in for foundation pieces: the debug log, string
// table look-ups and gzip. Private to the HTTP layer.
//
// TODO(foundation): route the log through ZXULog (debug flag 8), look texts up in the main string
// table and gzip with zxu_dataByGZipCompressingWithError once those are on main.

#include <functional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace zxu_net {

// Whether debug lines are written; they go to the installed sink.
bool debugLogEnabled();
void logDebug(const std::string& message);
// Tests (and the app until the logging facade exists) receive the debug lines here.
void setDebugLogSink(std::function<void(const std::string&)> sink);

// The text stored under `key` in the application's main string table, or the key itself.
std::string localizedString(const std::string& key);

// gzip (default compression level); fails with an error of domain "com.jw.zxu.gzip".
bool gzipCompress(const plat::Data& in, plat::Data& out, plat::Error* error);

}  // namespace zxu_net
