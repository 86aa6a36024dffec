#include "im/ui/chatsettings/IMGroupAvatarCache.h"

#include <cstdlib>

#include "platform/app/Device.h"
#include "platform/net/URLCache.h"
#include "usercenter/sdk/UCE302ResponseDatabase.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"

void IMGroupAvatarCache::expire(const std::string& address, bool dropDateHeader) {
  const plat::URLRequest request(address);
  const auto cache = plat::URLCache::sharedURLCache();
  const double version =
      std::strtod(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str(), nullptr);
  const auto cached = version >= 8.0 ? cache->cachedResponseForRequest(request) : std::nullopt;
  if (cached) {
    plat::CachedURLResponse rewritten;
    rewritten.response.url = cached->response.url;
    rewritten.response.statusCode = cached->response.statusCode;
    rewritten.httpVersion = "HTTP/1.1";
    rewritten.response.headers = cached->response.headers;
    rewritten.response.headers["Cache-Control"] = "max-age=1";
    rewritten.response.headers["Expires"] = cached->response.valueForHTTPHeaderField("Date");
    if (dropDateHeader) rewritten.response.headers.erase("Date");
    rewritten.data = cached->data;
    cache->storeCachedResponse(std::move(rewritten), request);
  } else {
    cache->removeCachedResponseForRequest(request);
  }
  UCE302ResponseDatabase::shareDatabase()->removeCachedResponseForRequest(address);
  // The views on show of the group take the new picture now, not at their next revalidation.
  UCEWebImageManager::sharedManager()->reload(address);
}
