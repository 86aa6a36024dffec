#include "net/NetSupport.h"

#include <zlib.h>

#include <mutex>

#include "foundation/ZXULog.h"

namespace zxu_net {
namespace {

struct Sink {
  std::mutex mutex;
  std::function<void(const std::string&)> sink;
};

Sink& sink() {
  static Sink s;
  return s;
}

}  // namespace

bool debugLogEnabled() {
  if (ZXULog::isEnabled(ZXULogFlagDebug)) return true;
  auto& s = sink();
  std::lock_guard lock(s.mutex);
  return static_cast<bool>(s.sink);
}

void logDebug(const std::string& message) {
  ZXU_LOG_DEBUG("{}", message);
  std::function<void(const std::string&)> target;
  {
    auto& s = sink();
    std::lock_guard lock(s.mutex);
    target = s.sink;
  }
  if (target) target(message);
}

void setDebugLogSink(std::function<void(const std::string&)> target) {
  auto& s = sink();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(target);
}

std::string localizedString(const std::string& key) {
  return key;
}

bool gzipCompress(const plat::Data& in, plat::Data& out, plat::Error* error) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    plat::setError(error, plat::Error::withDescription("com.jw.zxu.gzip", -1, "Failed deflateInit"));
    return false;
  }
  plat::Data result(deflateBound(&stream, static_cast<uLong>(in.size())) + 32);
  stream.next_in = const_cast<Bytef*>(in.data());
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = result.data();
  stream.avail_out = static_cast<uInt>(result.size());
  const int status = deflate(&stream, Z_FINISH);
  const auto produced = stream.total_out;
  deflateEnd(&stream);
  if (status != Z_STREAM_END) {
    plat::setError(error, plat::Error::withDescription("com.jw.zxu.gzip", status, "Error deflating payload"));
    return false;
  }
  result.resize(produced);
  out = std::move(result);
  return true;
}

}  // namespace zxu_net
