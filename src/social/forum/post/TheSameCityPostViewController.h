#pragma once
// One section's posts of one city ("forumTheSameCityPage", and a child of the hot sections page),
// in the server's order, 20 a page by activity time ("max_active" = the last row's
// `minActiveAt`). Pinning moves a row to the top, unpinning behind the pinned rows; fine marks,
// praise and comment counts follow the other pages. Neither the system navigation bar nor the
// forum header shows while the list does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/forum/post/ForumPostListPage.h"
#include "social/forum/postlist/PostListEmptyCell.h"

class TheSameCityPostViewController : public ForumPostListPage, public PostListEmptyCellDelegate {
 public:
  static constexpr const char* kTopNotification = "topPost";
  static constexpr const char* kUnTopNotification = "unTopPost";
  static constexpr const char* kFineNotification = "finePost";
  static constexpr const char* kUnFineNotification = "unFinePost";
  static constexpr const char* kTimingLabel = "论坛UI-获取同城帖子列表";
  static constexpr const char* kViewBackgroundColorKey = "forum_view_background_color";

  // initWithSectionId:
  explicit TheSameCityPostViewController(std::string sectionID = "") : teamID_(std::move(sectionID)) {}
  std::string className() const override { return "TheSameCityPostViewController"; }

  const std::string& teamID() const { return teamID_; }
  std::int64_t cityCode() const { return cityCode_; }
  // Before the view loads: the first request goes while it loads.
  void setCityCode(std::int64_t code) { cityCode_ = code; }

  void initContentView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void loadData() override;
  void loadMoreData() override;

  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void createButtonClick() override {}

  const std::vector<std::string>& postIDArray() const { return postIDArray_; }
  std::size_t nowFirstIndex() const { return nowFirstIndex_; }

  void handleTopPost(const plat::Value& object);
  void handleUnTopPost(const plat::Value& object);
  void handleFinePost(const plat::Value& object);
  void handleUnFinePost(const plat::Value& object) { handleFinePost(object); }

 private:
  void initCellHandler();
  void loadPostPriaseNum();
  // The listed row of the notified post, its flag taken from the object; none when not listed.
  std::optional<std::size_t> takeFlag(const plat::Value& object);

  std::string teamID_;
  std::int64_t cityCode_ = 0;
  std::vector<std::string> postIDArray_;
  std::size_t nowFirstIndex_ = 0;
};
