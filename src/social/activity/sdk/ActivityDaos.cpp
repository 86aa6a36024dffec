/*
 * Builds the request addresses and cached-list definitions of the activity access objects. Each
 * template takes its base address from ActivityEnvironment at the moment of the call, so an
 * environment must be selected first. The ${...} placeholders pass through untouched, to be filled
 * from bound arguments.
 */
#include "social/activity/sdk/ActivityDaos.h"

#include "platform/base/Text.h"
#include "social/activity/sdk/ActivityEnvironment.h"

namespace {

std::string withBase(std::string text, const std::string& base) {
  // Replaces the first "%@" alone and returns text without one unchanged: "%@/images" with base
  // "B" becomes "B/images".
  const auto at = text.find("%@");
  if (at != std::string::npos) text.replace(at, 2, base);
  return text;
}

std::string activityAddress(const char* uriTemplate) {
  return withBase(uriTemplate, ActivityEnvironment::activityBaseAddress());
}

plat::Value cacheDefine(const char* name, std::int64_t expire, std::int64_t pageSize, std::string url) {
  return plat::Value::dictionary(
      {{"type", "cacheProxy"},
       {"apiId", plat::Value::dictionary({{"ns", "ActivitySDK"}, {"name", name}})},
       {"mode", "list"},
       {"increment", 0},
       {"expire", expire},
       {"pagesize", pageSize},
       {"response_field", plat::Value::dictionary({{"key_field", "id"}, {"sort_field", "id"}})},
       {"api", plat::Value::dictionary({{"url", std::move(url)}})}});
}

}  // namespace

std::string ActivityDao::resourceURI() const {
  return activityAddress(kTemplate);
}

plat::Value ActivityDao::listDataSourceDefine() const {
  // filter_ only picks the address; its text is not inserted here. Set it before the list layer is
  // first used, since that layer keeps the definition it was built from.
  const bool filtered = !plat::text::trimWhitespaceAndNewlines(filter_).empty();
  return cacheDefine(
      "ActivityList", kExpireSeconds, kPageSize,
      activityAddress(filtered ? "%@/activities?limit=${limit}&orderby=${orderby}&filter=${filter}"
                               : "%@/activities?limit=${limit}&orderby=${orderby}"));
}

std::string ActivityAreaDao::resourceURI() const {
  return activityAddress(kTemplate);
}

plat::Value ActivityAreaDao::listDataSourceDefine() const {
  // The limit in the address repeats kPageSize, 100, as a separate literal; change both together.
  return cacheDefine("ActivityArea", kExpireSeconds, kPageSize,
                     activityAddress("%@/areas?limit=100&filter=${filter}&count=false"));
}

std::string ActivityMemberDao::resourceURI() const {
  return activityAddress(kTemplate);
}

std::string ActivityImageDao::resourceURI() const {
  return activityAddress(kTemplate);
}

std::string MyPageNickNameDao::resourceURI() const {
  return withBase(kTemplate, ActivityEnvironment::myPageBaseAddress());
}
