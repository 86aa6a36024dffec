#pragma once
// The sections found by a tag (SearchTagSectionResultViewController, opened from a hot word)
// or listed in a category (SearchCategorySectionViewController, opened from a category): the
// platform navigation bar with a back item and a title, and the results 20 at a time with a
// load-more footer. A result opens the section's home page. There is no refresh: a page that
// could not load its first page stays blank until it is opened again. Closing the page hides
// the bar again (the search page below draws its own header). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "social/forum/sectionsearch/SearchSectionResultCellHandler.h"

class SearchSectionListPage : public plat::ViewController,
                              public plat::TableViewDataSource,
                              public plat::TableViewDelegate {
 public:
  static constexpr std::uint32_t kPageSize = 20;
  static constexpr double kTopHeight = 64;
  static constexpr const char* kBackgroundColorKey = "forum_contenttableview_background_color";
  static constexpr const char* kBackImage = "general_top_icon_back_normal";
  static constexpr const char* kBackPressedImage = "general_top_icon_back_press";

  ~SearchSectionListPage() override;

  const std::optional<std::vector<ForumSectionInfo>>& dataArray() const { return dataArray_; }
  const std::shared_ptr<SearchSectionResultCellHandler>& baseCellHandler() const { return baseCellHandler_; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  // The footer's flag: 1 once a page came back short.
  long long loadMoreFlag() const;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  void initContentView();
  void initCellHandler();
  void loadCategoryCommunityData();
  void loadMoreData();
  void shouldLoadMore(std::size_t count);
  void leftHeaderButtonClick();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 protected:
  using Rows = std::optional<std::vector<ForumSectionInfo>>;
  virtual std::string pageTitle() const = 0;
  virtual const char* timingLabel() const = 0;
  // Sends the request of page `page`; false when there is nothing to ask for.
  virtual bool request(std::uint32_t page, forum::Success<Rows> success, forum::Failure failure) = 0;

 private:
  // A first page that could not load, or was not asked for without a network, while the list
  // holds none: the list says why under it with a button that asks again (the list has no pull).
  void showLoadFailure(const plat::Error& error);
  plat::Value data() const;
  void endLoadMore();

  std::optional<std::vector<ForumSectionInfo>> dataArray_;
  std::shared_ptr<SearchSectionResultCellHandler> baseCellHandler_;
  std::shared_ptr<plat::TableView> contentTableView_;
};

class SearchTagSectionResultViewController : public SearchSectionListPage {
 public:
  static constexpr const char* kTiming = "论坛UI-搜索版块";
  std::string className() const override { return "SearchTagSectionResultViewController"; }
  const std::string& tagName() const { return tagName_; }
  void setTagName(std::string name) { tagName_ = std::move(name); }

 protected:
  std::string pageTitle() const override { return tagName_; }
  const char* timingLabel() const override { return kTiming; }
  bool request(std::uint32_t page, forum::Success<Rows> success, forum::Failure failure) override;

 private:
  std::string tagName_;
};

class SearchCategorySectionViewController : public SearchSectionListPage {
 public:
  static constexpr const char* kTiming = "论坛UI-根据分类id获取版块列表";
  std::string className() const override { return "SearchCategorySectionViewController"; }
  const ForumCategoryInfo& categoryInfo() const { return categoryInfo_; }
  void setCategoryInfo(ForumCategoryInfo info) { categoryInfo_ = std::move(info); }

 protected:
  std::string pageTitle() const override { return categoryInfo_.categoryName.value_or(""); }
  const char* timingLabel() const override { return kTiming; }
  // A category without an id has no sections to ask for: the page shows the empty row.
  bool request(std::uint32_t page, forum::Success<Rows> success, forum::Failure failure) override;

 private:
  ForumCategoryInfo categoryInfo_;
};
