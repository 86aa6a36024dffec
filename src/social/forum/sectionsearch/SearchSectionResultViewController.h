#pragma once
// The sections whose name matches a text, 20 at a time, with the search field in the page's own
// header so the user can search again; the words searched for are coloured in the results.
// The right header button clears the search and widens the field; the first character typed
// afterwards brings the button back. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TextField.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "social/forum/sectionsearch/ForumSearchTextField.h"

class SearchSectionResultViewController : public ForumBaseTableViewController,
                                          public plat::TextFieldDelegate {
 public:
  static constexpr std::uint32_t kPageSize = 20;
  static constexpr double kResultRowHeight = 67;
  static constexpr const char* kTiming = "论坛UI-搜索版块";
  static constexpr const char* kEmptyKey = "ForumCommon.SearchContent.Empty";
  static constexpr const char* kClearImage = "hot_communitysearchdelete.png";
  static constexpr const char* kTableColorKey = "forum_contenttableview_background_color";

  std::string className() const override { return "SearchSectionResultViewController"; }

  const std::string& hotString() const { return hotString_; }
  void setHotString(std::string text) { hotString_ = std::move(text); }
  const std::string& tagName() const { return tagName_; }
  void setTagName(std::string name) { tagName_ = std::move(name); }
  const std::shared_ptr<ForumSearchTextField>& searchTextFiled() const { return searchTextFiled_; }
  const std::optional<std::vector<ForumSectionInfo>>& searchArray() const { return searchArray_; }
  const std::optional<std::vector<std::string>>& hotwordArray() const { return hotwordArray_; }
  bool isFirstEdite() const { return isFirstEdite_; }
  long long loadMoreFlag() const;

  void initData() override;
  void initContentView() override;
  void initNavigationHeader() override;
  void viewDidLoad() override;

  void loadSearchData();
  void loadMoreData();
  void shouldLoadMore(std::size_t count);
  void rightHeaderButtonClick(plat::Control& sender) override;

  bool shouldChangeCharacters(plat::TextField& field, plat::Range range,
                              const std::string& replacement) override;
  bool textFieldShouldReturn(plat::TextField& field) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  // The list has no pull: the failure view's button searches again.
  void loadFirstPageAgain() override { loadSearchData(); }
  plat::Value cellData() const;
  void endLoadMore();
  double widthChange();

  std::string hotString_;
  std::string tagName_;
  std::shared_ptr<ForumSearchTextField> searchTextFiled_;
  std::optional<std::vector<ForumSectionInfo>> searchArray_;
  std::optional<std::vector<std::string>> hotwordArray_;
  bool isFirstEdite_ = false;
};
