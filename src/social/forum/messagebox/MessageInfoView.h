#pragma once
// The head row of every message cell: the acting user's avatar and name, the time of the
// message at the right edge of the name's line, and a section button under the name. The time
// label takes the width of its text plus 10 and the name ends where the time begins. The
// section button is as wide as its title (in the message box it gets none: width 0).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/forum/sdk/ForumSectionModels.h"

class MessageInfoView : public plat::View {
 public:
  static constexpr const char* kAvatarPlaceholder = "default_user_image.png";
  static constexpr const char* kNameColorKey = "forum_messageinfoview_usernamelabel";
  static constexpr const char* kSectionColorKey = "forum_messageinfoview_groupnamebutton";
  static constexpr const char* kTimeColorKey = "forum_messageinfoview_timelabel";
  static constexpr double kTimePadding = 10;

  using JumpToUserBlock = std::function<void(std::uint64_t uid)>;
  using JumpToGroupBlock = std::function<void(const std::string& sectionId, const std::string& name)>;

  // initWithFrame:
  explicit MessageInfoView(plat::Rect frame);
  std::string className() const override { return "MessageInfoView"; }

  // Fills the row: the avatar (kept as the placeholder for the id 0), the name of the user, the
  // time converted to the relative text.
  void drawCellHeightWithSectionSummary(const std::optional<ForumSectionSummary>& summary,
                                        std::uint64_t userID, const std::optional<std::string>& time);
  // The width of the text in the font within the size.
  static double calculateStrWidthWithStr(const std::string& text, plat::Size size, const plat::Font& font);

  void tapOnAvatarView();
  void groupButtonClick();

  std::uint64_t userID() const { return userID_; }
  const std::optional<ForumSectionSummary>& forumSectionSummary() const { return forumSectionSummary_; }
  const std::shared_ptr<plat::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Button>& groupNameButton() const { return groupNameButton_; }

  const JumpToUserBlock& jumpToUserBlock() const { return jumpToUserBlock_; }
  void setJumpToUserBlock(JumpToUserBlock block) { jumpToUserBlock_ = std::move(block); }
  const JumpToGroupBlock& jumpToGroupBlock() const { return jumpToGroupBlock_; }
  void setJumpToGroupBlock(JumpToGroupBlock block) { jumpToGroupBlock_ = std::move(block); }

 private:
  std::uint64_t userID_ = 0;
  std::optional<ForumSectionSummary> forumSectionSummary_;
  std::shared_ptr<plat::ImageView> avatarView_;
  std::shared_ptr<plat::Label> userNameLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<plat::Button> groupNameButton_;
  JumpToUserBlock jumpToUserBlock_;
  JumpToGroupBlock jumpToGroupBlock_;
};
