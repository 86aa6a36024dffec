#pragma once
// The web page component's navigation-bar decorator: progress bar, title, back/close items by
// back-button mode (2: back, then also close once the page history was gone back in; 1: back
// alone; otherwise none), a "more" item that opens the platform's activity sheet with the
// page's registered menu actions.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/ActivityViewController.h"
#include "web/decorators/KQPWebViewDecorator.h"
#include "web/decorators/WebNavigationBarDecorator.h"

class KQPNavigationBarDecorator : public WebNavigationBarDecorator<KQPWebViewDecorator> {
 public:
  static constexpr const char* kDefaultMenuItemKeys[] = {"oqx.copyUrl", "oqx.openWithBrowser", "oqx.setFont",
                                                         "oqx.refresh"};
  std::string className() const override { return "KQPNavigationBarDecorator"; }

  std::vector<plat::BarButtonItemPtr> leftBarItems() override;
  std::vector<plat::BarButtonItemPtr> rightBarItems() override;
  void onBack() override;
  void onAction(const plat::BarButtonItemPtr& sender) override;

  plat::BarButtonItemPtr customBackBarItem();
  void setCustomBackBarItem(plat::BarButtonItemPtr item) { customBack_ = std::move(item); }
  plat::BarButtonItemPtr closeButtonItem();
  void setCloseButtonItem(plat::BarButtonItemPtr item) { close_ = std::move(item); }
  plat::BarButtonItemPtr moreButtonItem();
  void setMoreButtonItem(plat::BarButtonItemPtr item) { more_ = std::move(item); }
  plat::Color navigationBarButtonItemColor();

  // The registered menu actions the sheet offers; empty means all.
  const std::vector<std::string>& menuIds() const { return menuIds_; }
  void setMenuIds(std::vector<std::string> ids) { menuIds_ = std::move(ids); }
  const std::vector<std::string>& defaultMenuItemKeys() const { return defaultMenuItemKeys_; }
  void setDefaultMenuItemKeys(std::vector<std::string> keys) { defaultMenuItemKeys_ = std::move(keys); }
  // A client's set is used as it is; otherwise built anew on every read.
  std::map<std::string, plat::ActivityPtr> defaultMenuItems();
  void setDefaultMenuItems(std::optional<std::map<std::string, plat::ActivityPtr>> items) {
    defaultMenuItems_ = std::move(items);
  }

  // Share: nothing without an item; the sheet shows [title, item].
  void presentActivityControllerWithItem(const plat::Value& item, const std::string& title,
                                         const plat::BarButtonItemPtr& sender);
  std::vector<std::string> excludedActivityTypesForItem(const plat::Value& item);
  std::vector<plat::ActivityPtr> applicationActivitiesForItem(const plat::Value& item);

 protected:
  plat::Color initialBarColor() override;
  void placeLoadingBar() override;
  bool handlesRotation() const override { return false; }
  bool rebuildsItemsOnHistoryChange() const override { return true; }
  void familyViewDidLoad() override;

 private:
  plat::ActivityPtr registeredAction(const KQPMenuItemPtr& item);

  plat::BarButtonItemPtr customBack_;
  plat::BarButtonItemPtr close_;
  plat::BarButtonItemPtr more_;
  std::optional<plat::Color> itemColor_;
  std::vector<std::string> menuIds_;
  std::vector<std::string> defaultMenuItemKeys_;
  std::optional<std::map<std::string, plat::ActivityPtr>> defaultMenuItems_;
};
