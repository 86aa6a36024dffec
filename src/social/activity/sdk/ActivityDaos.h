#pragma once
// The activity client's access objects; a fresh one serves each request. "%@" in a template
// stands for the base address current when the request is built.

#include <string>

#include "platform/base/Value.h"
#include "rest/VXRRestDao.h"
#include "rest/cache/VXRCacheDao.h"

// Activities: the page, one activity ("/activities/<id>", no query) and the cached list.
class ActivityDao : public VXRCacheDao {
 public:
  static constexpr const char* kTemplate =
      "%@/activities/${activityId}?offset=${offset}&limit=${limit}&orderby=${orderby}&filter=${filter}";
  static constexpr std::int64_t kExpireSeconds = 2592000;
  static constexpr std::int64_t kPageSize = 50;

  std::string className() const override { return "ActivityDao"; }
  std::string resourceURI() const override;
  // The cached list's address has the filter clause only when `filter` is not blank.
  plat::Value listDataSourceDefine() const override;

  const std::string& filter() const { return filter_; }
  void setFilter(std::string filter) { filter_ = std::move(filter); }

 private:
  std::string filter_;
};

// Child areas of an area, direct and cached.
class ActivityAreaDao : public VXRCacheDao {
 public:
  static constexpr const char* kTemplate = "%@/areas?limit=100&filter=${filter}&count=${count}";
  static constexpr std::int64_t kExpireSeconds = 86400;
  static constexpr std::int64_t kPageSize = 100;

  std::string className() const override { return "ActivityAreaDao"; }
  std::string resourceURI() const override;
  plat::Value listDataSourceDefine() const override;
};

class ActivityMemberDao : public VXRRestDao {
 public:
  static constexpr const char* kTemplate =
      "%@/activities/${activityId}/users?offset=${offset}&limit=${limit}&orderby=${orderby}";
  std::string className() const override { return "ActivityMemberDao"; }
  std::string resourceURI() const override;
};

class ActivityImageDao : public VXRRestDao {
 public:
  static constexpr const char* kTemplate = "%@/images";
  std::string className() const override { return "ActivityImageDao"; }
  std::string resourceURI() const override;
};

// On the personal-page service.
class MyPageNickNameDao : public VXRRestDao {
 public:
  static constexpr const char* kTemplate = "%@/pages/users/actions/query";
  std::string className() const override { return "MyPageNickNameDao"; }
  std::string resourceURI() const override;
};
