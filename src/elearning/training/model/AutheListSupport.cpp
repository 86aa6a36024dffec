/*
 * Sends the certification requests and reads back their stored rows as plain values, which the
 * templates in the header turn into typed objects.
 */
#include "elearning/training/model/AutheListSupport.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/CommonData.h"
#include "platform/net/URLEncoding.h"

namespace autheList {

void send(const std::shared_ptr<appfw::MessageResponder>& responder, const char* resource,
          const char* responseClass, const std::vector<std::pair<const char*, std::string>>& params) {
  ::ApiRoutine::cancel_ByClassName(std::string(responseClass));
  auto routine = ::ApiRoutine::create(responder);
  const auto& request = routine->request();
  // An id of 0 means nobody is signed in, and "userid" is then left out.
  if (const auto user = CommonData::signedInUserID(); user != 0)
    request->addParam(std::to_string(user), "userid");
  for (const auto& [key, value] : params)
    request->addParam(value, key);
  // The project id is escaped to remain a single path segment: "a/b" becomes "a%2Fb".
  routine->send_url(
      "v6/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/" + resource,
      std::string(responseClass));
}

// A missing entry, unreadable JSON and JSON that is not an array all give an empty list, so
// callers need no error handling.
std::vector<plat::Value> storedRows(std::string_view fileClass, const std::string& key) {
  const auto text = appfw::ObjectStore::readText(fileClass, key);
  if (!text) return {};
  plat::Error error;
  const auto list = plat::Value::fromJSON(*text, &error);
  if (error || !list.isArray()) return {};
  return list.arrayItems();
}

}  // namespace autheList
