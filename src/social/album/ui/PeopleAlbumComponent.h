#pragma once
// The people-album component ("rar.od.irodov.album"): selects the album service's environment
// from the container's, offers the page "default" (cmp://rar.od.irodov.album/default?uid=<uid>&
// username=<name>) and reports its picture cache to the settings page.

#include <cstdint>
#include <memory>
#include <string>

#include "container/KQPComponentBase.h"

class PeopleAlbumComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.album";
  static constexpr const char* kDefaultPage = "default";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kCacheInfoEvent = "event_appsettting_get_cache_info";
  static constexpr const char* kCacheInfoMethod = "receiveEventHandler_getCacheInfo:param:";
  static constexpr int kPictureCacheType = 2;

  std::string className() const override { return "PeopleAlbumComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void afterInit() override;
  using KQPComponentBase::goPage;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;

  // {"cache_info": [{"type": 2, "paths": [<the image cache's folder>]}]}
  plat::Value receiveEventHandler_getCacheInfo(const plat::Value& caller, const plat::Value& param);

  // Decimal text (or a whole number) read as an unsigned 64-bit uid; 0 for anything else.
  static std::uint64_t uidOf(const plat::Value& value);
};
