#pragma once
// The cache access object of the followed-sections timeline: the rows of each distinct request
// under "Forum" / "RssList", keyed by post id, kept 30 days. The forum base address current
// when the definition is read is written into it (each retrieval reads it anew), since a bound
// value would be escaped as one path segment. All arguments come with each call.

#include <string>

#include "rest/cache/VXRCacheDao.h"

class RssCacheDao : public VXRCacheDao {
 public:
  static constexpr const char* kResource =
      "${BaseUrl}timelines/rss?$limit=${limit}&max_active=${max_active}&$count=${count}&$uid=${uid}";
  static constexpr long long kExpire = 2592000;  // seconds
  static constexpr long long kPageSize = 20;

  std::string className() const override { return "RssCacheDao"; }
  plat::Value listDataSourceDefine() const override;
  std::string resourceURI() const override;
};
