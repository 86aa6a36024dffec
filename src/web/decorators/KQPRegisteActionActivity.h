#pragma once
// The share-sheet entry made from a registered menu item: offered when the item's verifiers (or
// its verifier event) accept the page address, and, when chosen, running the item's handlers or
// triggering its click event with the page's address, title and icons.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ActivityViewController.h"
#include "web/decorators/KQPMenuItem.h"

class KQPPureWebViewControllerBase;

// Keys of the dictionaries that travel with a menu item's events.
inline constexpr const char* kKQPKeyCurrentUrl = "key_current_url";
inline constexpr const char* kKQPKeyCurrentTitle = "key_current_title";
inline constexpr const char* kKQPKeyCurrentFavicon = "key_current_favicon";
inline constexpr const char* kKQPKeyCurrentId = "key_current_id";
inline constexpr const char* kKQPKeyMenuExtendMessage = "key_menu_extend_message";
inline constexpr const char* kKQPKeyResult = "result";
inline constexpr const char* kKQPKeyCmpSrcController = "KEY_CMP_SRC_CONTROLLER";

class KQPRegisteActionActivity : public plat::Activity {
 public:
  // A share entry for category 1, an action entry otherwise.
  static std::shared_ptr<KQPRegisteActionActivity> activityWithMenuItem(const KQPMenuItemPtr& item);

  explicit KQPRegisteActionActivity(KQPMenuItemPtr item) : item_(std::move(item)) {}
  std::string className() const override { return "KQPRegisteActionActivity"; }

  std::string activityType() const override { return item_ ? item_->identity : ""; }
  std::string activityTitle() const override { return item_ ? item_->title : ""; }
  plat::Image activityImage() const override { return item_ ? item_->icon : plat::Image(); }

  bool canPerformWithActivityItems(const std::vector<plat::Value>& items) override;
  void prepareWithActivityItems(const std::vector<plat::Value>& items) override;
  void performActivity() override;

  std::shared_ptr<KQPPureWebViewControllerBase> webViewController() const { return controller_.lock(); }
  void setWebViewController(const std::shared_ptr<KQPPureWebViewControllerBase>& controller) {
    controller_ = controller;
  }
  const std::optional<std::string>& url() const { return url_; }
  const KQPMenuItemPtr& item() const { return item_; }

 private:
  plat::Value callerDictionary() const;

  KQPMenuItemPtr item_;
  std::weak_ptr<KQPPureWebViewControllerBase> controller_;
  std::optional<std::string> url_;
};

class KQPRegisteShareActivity : public KQPRegisteActionActivity {
 public:
  using KQPRegisteActionActivity::KQPRegisteActionActivity;
  std::string className() const override { return "KQPRegisteShareActivity"; }
  Category activityCategory() const override { return Category::Share; }
};
