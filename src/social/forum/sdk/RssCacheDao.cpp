/*
 * Builds the data layer's definition of the followed-sections list, with or without the cursor in
 * its address template.
 */
#include "social/forum/sdk/RssCacheDao.h"

#include <string_view>

#include "social/forum/sdk/ForumEnvironment.h"
#include "usercenter/sdk/UCDaoHelper.h"

namespace {
constexpr std::string_view kCursorPair = "&max_active=${max_active}";
}  // namespace

plat::Value RssCacheDao::listDataSourceDefine() const {
  std::string url = kResource;
  // For a first page the query becomes "$limit=${limit}&$count=${count}&$uid=${uid}". kCursorPair
  // must match the text in kResource exactly: if find missed it, erase would throw.
  if (!withCursor_) url.erase(url.find(kCursorPair), kCursorPair.size());
  return UCDaoHelper::placeBaseURL(
      plat::Value::dictionary(
          {{"type", "cacheProxy"},
           {"apiId", plat::Value::dictionary({{"ns", "Forum"}, {"name", "RssList"}})},
           {"mode", "list"},
           {"expire", kExpire},
           {"pagesize", kPageSize},
           {"response_field", plat::Value::dictionary({{"key_field", "id"}, {"sort_field", "id"}})},
           {"api", plat::Value::dictionary({{"url", url}})}}),
      ForumEnvironment::currentBaseAddress());
}

std::string RssCacheDao::resourceURI() const {
  // Drops the 10 characters of "${BaseUrl}", so the real base address is followed by
  // "timelines/rss?...".
  return ForumEnvironment::currentBaseAddress() +
         (std::string(kResource).substr(std::string_view("${BaseUrl}").size()));
}
