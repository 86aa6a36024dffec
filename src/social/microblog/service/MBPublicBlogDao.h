#pragma once
// The cache access object of the named timelines (the square, the followed users, one user, a
// circle): one cached entry per bound request, kept 30 days, under "MicroBlogSDK" /
// "PublicBlogList". The definition is read when its data layer is built, that is at the first
// read: the base address and the scope of that moment are written into it, so a request made
// after an environment switch goes to the new host. Only the request's own values are bound.

#include <cstdint>
#include <string>

#include "rest/cache/VXRCacheDao.h"

class MBPublicBlogDao : public VXRCacheDao {
 public:
  static constexpr const char* kNamespace = "MicroBlogSDK";
  static constexpr const char* kApiName = "PublicBlogList";
  static constexpr long long kExpire = 2592000;  // seconds
  static constexpr const char* kPath = "timelines/${timeline_name}/${id}?$count=${count}&$limit=${limit}";

  std::string className() const override { return "MBPublicBlogDao"; }
  // The address lives in the definition.
  std::string resourceURI() const override { return {}; }
  plat::Value listDataSourceDefine() const override;

  std::uint64_t orgId = 0;
  std::uint64_t vOrgId = 0;
};
