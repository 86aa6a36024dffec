#pragma once
// The forum's hot sections in the server's order, 20 a page, with pull-to-refresh and
// load-more; a row opens its section's home page. The first list comes through the client's
// hot-section cache and is at once replaced by a fresh one from the server. Nothing shows (no
// table section, only the loading HUD) before the first list; an empty list is one full-height
// row with a tip. Section avatar and introduction changes made on other pages show at once.

#include <memory>
#include <string>

#include "platform/ui/ProgressHUD.h"
#include "social/forum/postlist/ForumListPages.h"
#include "social/forum/sections/ForumSectionListPage.h"

class HotSectionViewController : public ForumSectionListPage, public ForumNextNavPage {
 public:
  static constexpr const char* kTimingLabel = "论坛UI-热门列表";
  static constexpr const char* kNoHotSectionTipKey = "HotSectionViewController.NoHotSectionTip";

  std::string className() const override { return "HotSectionViewController"; }

  void viewDidLoad() override;
  void initContentView() override;
  void initCellHandler();
  void getDefaultData();
  void loadTheData();
  void loadTheMoreData();
  void loadData() override { loadTheData(); }
  void loadMoreData() override { loadTheMoreData(); }

  long numberOfRows(plat::TableView& table, long section) override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  const std::shared_ptr<plat::ProgressHUD>& hub() const { return hub_; }
  const std::shared_ptr<ForumBaseCellHandler>& baseCellHandler() const { return cellHandler(); }
  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  bool isNextNavHidden() const override { return isNextNavHidden_; }
  void setIsNextNavHidden(bool hidden) override { isNextNavHidden_ = hidden; }

 protected:
  plat::Value cellData() const override;

 private:
  std::shared_ptr<plat::ProgressHUD> hub_;
  bool isBeforeNavHidden_ = false;
  bool isNextNavHidden_ = true;
};
