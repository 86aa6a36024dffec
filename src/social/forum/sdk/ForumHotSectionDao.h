#pragma once
// The cache access object of the hot sections: the rows of the hot-section pages under "Forum" /
// kListName, keyed and sorted by "id", kept 30 days (plain paged requests). The forum base
// address current when the definition is read is written into its "${BaseUrl}" (each retrieval
// reads it anew), since a bound value would be escaped as one path segment.

#include <string>

#include "rest/cache/VXRCacheDao.h"

class ForumHotSectionDao : public VXRCacheDao {
 public:
  static constexpr const char* kResource = "${BaseUrl}forums/hot?page=${page}&size=${size}&$count=${count}";
  // Its own name under the forum's cache namespace, so its rows never mix with another list's.
  static constexpr const char* kListName = "HotSectionList";
  static constexpr long long kExpire = 2592000;  // seconds
  static constexpr long long kPageSize = 20;

  std::string className() const override { return "ForumHotSectionDao"; }
  std::string resourceURI() const override { return kResource; }
  plat::Value listDataSourceDefine() const override;
  // Binds "BaseUrl" to the current forum base address.
  void bindParam(const DataLayerPtr& dataLayer) override;
};
