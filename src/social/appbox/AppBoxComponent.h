#pragma once
// The app box component ("rar.od.irodov.appbox"): offers the app list page
// "cmp://rar.od.irodov.appbox/appboxList", chooses the app-list service's environment from the
// container's, answers the settings page's cache-info question and offers the interaction
// module "social.interaction" to web pages.
//
// Properties, read at start: "title" (text, the list's title), "applist_extern_webviewpage"
// (text, the outside web page that hosts web apps) and "showSearchBar" (Boolean, YES).
//
// Container environments and the app box's codes: 1 → 0, 2 → 1, 5 → 6, 6 → 4, 7 → 5, 8 → 2,
// 9 → 3, 10 → 7, 16 → 8; any other leaves the production address.

#include <cstdint>
#include <memory>
#include <optional>

#include "container/KQPComponentBase.h"

class AppBoxComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.appbox";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kCacheInfoEvent = "event_appsettting_get_cache_info";

  std::string className() const override { return "AppBoxComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void afterInit() override;

  using KQPComponentBase::goPage;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;

  // {"cache_info": [{type 1, the shared cache database}, {type 2, the image cache's folder}]}.
  plat::Value receive_get_cache_info(const plat::Value& caller, const plat::Value& param);

  // The app box's code of a container environment; nothing for numbers without one.
  static std::optional<std::int64_t> appBoxEnvironmentCode(int environment);
};
