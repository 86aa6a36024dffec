#pragma once
// The member box of the activity detail page (always 107 high): the joined count against the
// limit and one row of avatars, as many as fit the screen width (while x + 80 stays below it).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "social/activity/sdk/ActivityModels.h"
#include "social/activity/ui/UserItem.h"

class UserListView : public plat::View {
 public:
  static constexpr double kHeight = 107;

  static std::shared_ptr<UserListView> initWithFrame(const plat::Rect& frame);
  explicit UserListView(const plat::Rect& frame);
  std::string className() const override { return "UserListView"; }

  void setController(std::weak_ptr<plat::ViewController> controller) { controller_ = std::move(controller); }
  // `members` none when the request failed; `total` the join limit (below 1: none).
  void fillWithArray(const std::optional<std::vector<ActivityMember>>& members, std::int64_t total,
                     std::int64_t joinNum);

  const std::shared_ptr<plat::Label>& title() const { return title_; }
  const std::shared_ptr<plat::Label>& joinNum() const { return joinNum_; }
  const std::shared_ptr<plat::ImageView>& arrowImg() const { return arrowImg_; }
  const std::shared_ptr<plat::View>& headerView() const { return headerView_; }
  const std::shared_ptr<plat::ScrollView>& scorller() const { return scorller_; }
  const std::shared_ptr<plat::Label>& noResultLabel() const { return noResultLabel_; }
  const std::vector<std::shared_ptr<UserItem>>& memberViewArray() const { return memberViewArray_; }

 private:
  void build();

  std::weak_ptr<plat::ViewController> controller_;
  std::shared_ptr<plat::Label> title_;
  std::shared_ptr<plat::Label> joinNum_;
  std::shared_ptr<plat::View> line_;
  std::shared_ptr<plat::ImageView> arrowImg_;
  std::shared_ptr<plat::View> headerView_;
  std::shared_ptr<plat::ScrollView> scorller_;
  std::shared_ptr<plat::Label> noResultLabel_;
  std::vector<std::shared_ptr<UserItem>> memberViewArray_;
};
