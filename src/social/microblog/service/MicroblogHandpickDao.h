#pragma once
// The access object of the hand-picked timeline, for its cached reads (one entry per bound
// request, kept 30 days, under "MicroBlogSDK" / "HandpickBlogList") and its server pages. Its
// address is the base address of the moment it is asked, the path and, with both scope ids,
// the scope query.

#include <cstdint>
#include <string>

#include "rest/cache/VXRCacheDao.h"

class MicroblogHandpickDao : public VXRCacheDao {
 public:
  static constexpr const char* kNamespace = "MicroBlogSDK";
  static constexpr const char* kApiName = "HandpickBlogList";
  static constexpr long long kExpire = 2592000;  // seconds
  static constexpr const char* kPath =
      "timelines/handpicked?$count=${count}&$offset=${offset}&$limit=${limit}";

  std::string className() const override { return "MicroblogHandpickDao"; }
  std::string resourceURI() const override;
  plat::Value listDataSourceDefine() const override;

  std::uint64_t orgId = 0;
  std::uint64_t vOrgId = 0;
};
