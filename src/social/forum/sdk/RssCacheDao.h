#pragma once
// The cache access object of the followed-sections timeline: the rows of each distinct request
// under "Forum" / "RssList", keyed by post id, kept 30 days. The forum base address current
// when the definition is read is written into it (each retrieval reads it anew), since a bound
// value would be escaped as one path segment. All arguments come with each call.
//
// The data layer leaves a placeholder that gets no value in the address as it stands, so an
// access object made for a first page (no cursor) asks with a template that has no
// "max_active" pair; the server then answers the newest rows.

#include <string>

#include "rest/cache/VXRCacheDao.h"

class RssCacheDao : public VXRCacheDao {
 public:
  static constexpr const char* kResource =
      "${BaseUrl}timelines/rss?$limit=${limit}&max_active=${max_active}&$count=${count}&$uid=${uid}";
  static constexpr long long kExpire = 2592000;  // seconds
  static constexpr long long kPageSize = 20;

  explicit RssCacheDao(bool withCursor = true) : withCursor_(withCursor) {}

  std::string className() const override { return "RssCacheDao"; }
  plat::Value listDataSourceDefine() const override;
  // The whole template (with the cursor pair), as the timing line names it.
  std::string resourceURI() const override;

 private:
  bool withCursor_;
};
