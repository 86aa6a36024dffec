/*
 * Answers requests for the bridge script from bytes cached for the process. A request is matched
 * by canInitWithRequest; serveRequest then posts the notification before it fetches the script and
 * builds the answer around its size.
 */
#include "web/kit/KQPWebKitURLProtocol.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"
#include "web/kit/KQPWebKitHelper.h"

namespace {

// Empty data doubles as "not read yet", so a missing or empty file is looked for again on the next
// request.
struct Kept {
  std::mutex mutex;
  plat::Data data;
};

Kept& kept() {
  static Kept k;
  plat::ResetRegistry::addOnce<&KQPWebKitURLProtocol::resetScriptData>();
  return k;
}

std::string lower(std::string text) {
  for (auto& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool KQPWebKitURLProtocol::canInitWithRequest(const plat::URLRequest& request) const {
  // A request already marked with the handled key is declined, whatever its address.
  if (!request.property(kHandledKey).isNull()) return false;
  return lower(request.url) == lower(kBridgeScriptURL);
}

plat::Data KQPWebKitURLProtocol::scriptData() {
  auto& k = kept();
  // Held during the file read too, so concurrent first requests read it once.
  std::lock_guard lock(k.mutex);
  if (k.data.empty()) {
    const std::string path = KQPWebKitHelper::injectNativeInterfacePath();
    if (!path.empty()) {
      std::ifstream in(path, std::ios::binary);
      k.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return k.data;
}

void KQPWebKitURLProtocol::resetScriptData() {
  auto& k = kept();
  std::lock_guard lock(k.mutex);
  k.data.clear();
}

std::optional<plat::URLProtocolAnswer> KQPWebKitURLProtocol::serveRequest(const plat::URLRequest& request) {
  plat::NotificationCenter::defaultCenter()->post(kWillSendNotification);
  plat::URLProtocolAnswer answer;
  answer.data = scriptData();
  answer.response.url = request.url;
  // The status follows the bytes, not the file: an empty script also gives 404 for GET, and 204
  // for HEAD.
  answer.response.statusCode = !answer.data.empty() ? 200 : (request.httpMethod == "GET" ? 404 : 204);
  answer.response.headers["Content-Type"] = "application/javascript";
  answer.response.headers["Content-Length"] = std::to_string(answer.data.size());
  return answer;
}
