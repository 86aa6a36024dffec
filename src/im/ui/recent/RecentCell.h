#pragma once
// One row of the recent-chat list: avatar, title with an optional prefix icon and verified mark,
// time, one content line with the sending state of the last message, the unread badge, the
// separator, and the swipe buttons with the action tag of each (tags below). The entry handler
// fills the texts; showRecentInfo() applies the conversation's state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/recent/IMDraggableBadgeView.h"
#include "im/ui/recent/RecentCellLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "uikit/CountBubble.h"

class IMSConversation;
class RecentCell;

// Action tags of the swipe buttons.
enum RecentCellTag : int {
  kRecentTagPutTop = 0,
  kRecentTagUnPutTop = 1,
  kRecentTagUnConcern = 2,
  kRecentTagCollect = 3,
  kRecentTagCancelCollect = 4,
  kRecentTagDelete = 5,
};

class RecentCellDelegate {
 public:
  virtual ~RecentCellDelegate() = default;
  virtual void userfaceDidClickWithIndexPath(const std::shared_ptr<IMSConversation>& /*conversation*/) {}
  virtual void userfaceDidClickWithUid(std::uint64_t /*uid*/) {}
  virtual void onDraggableBadgeViewSetAllMessageReadForConversation(
      const std::shared_ptr<IMSConversation>& /*conversation*/) {}
  // Nothing: no answer.
  virtual std::optional<bool> isLastConversation(const std::shared_ptr<IMSConversation>& /*c*/) {
    return std::nullopt;
  }
  virtual std::optional<bool> isOddLine(const std::shared_ptr<IMSConversation>& /*c*/) {
    return std::nullopt;
  }
};

class RecentCell : public plat::TableViewCell, public IMDraggableBadgeViewDelegate {
 public:
  static constexpr double kButtonWidth = 75;

  // Without a look the cell keeps one of its own.
  explicit RecentCell(std::string reuseIdentifier, std::shared_ptr<RecentCellLook> look = nullptr);
  std::string className() const override { return "RecentCell"; }

  static std::string defaultIdentifier() { return "RecentCell"; }
  static std::string officialAccountIdentifier() { return "OfficialRecentCell"; }
  static double getCellHeight();
  static void refreshCellHeight();
  static double getSystemFontLineHeight(double size);

  // The look the next fill takes its colours, pictures and texts from (the list's current one).
  void setLook(std::shared_ptr<RecentCellLook> look);
  RecentCellLook& look() const { return *look_; }
  void showRecentInfo(const std::shared_ptr<IMSConversation>& conversation);
  void setNotifyNum(std::uint64_t number);
  void showTitlePrefixImage(const std::string& imageName);
  // The badge was dragged away: the delegate marks read the conversation the row showed when the
  // drag began (the row may have been re-bound by a reload meanwhile).
  void onDragBadgeViewBegin() override;
  void onDragBadgeViewDisappear() override;
  // A tap on the avatar.
  void avatarDidClick();
  // Shows the verified mark after the title.
  void resetIVAuthFrameWithUserName(const std::string& name, const plat::Image& image);
  void updateMessageStatusView();
  plat::Size badgeViewSize() const;
  void layoutSubviews() override;
  void setHighlighted(bool highlighted, bool animated = false) override;

  std::shared_ptr<IMSConversation> conversation;
  std::uint64_t qwUid = 0;
  std::weak_ptr<RecentCellDelegate> recentDelegate;
  std::int64_t messageStatus = 0;

  // The visible swipe buttons, in order, and the action tag of each.
  const std::vector<std::shared_ptr<plat::Button>>& visibleButtons() const;
  const std::vector<int>& leftSlideTags() const { return leftSlideTags_; }

  // The round avatar: the row's filler loads its picture; an image-name source shows that image.
  const std::shared_ptr<CircleAvatarView>& avatar() const { return avatar_; }
  const std::shared_ptr<plat::Button>& avatarButton() const { return avatarButton_; }
  // What the avatar shows: "uid:<n>", "group:<n>", "agent:<n>", "account:<n>" or an image name.
  const std::string& avatarSource() const { return avatarSource_; }
  void setAvatarSource(std::string source);
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Label>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<CountBubble>& badgeView() const { return badgeView_; }
  bool isBadgeDragEnabled() const { return dragEnabled_; }
  const std::shared_ptr<IMDraggableBadgeView>& draggableBadgeView() const { return draggableBadgeView_; }
  const std::shared_ptr<plat::ImageView>& ivAuth() const { return ivAuth_; }
  const std::shared_ptr<plat::ImageView>& titlePrefixImageView() const { return titlePrefixImageView_; }
  const std::shared_ptr<plat::ImageView>& messageStatusView() const { return messageStatusView_; }
  const std::string& messageStatusImageName() const { return messageStatusImage_; }
  const std::shared_ptr<plat::ImageView>& bottomLineView() const { return bottomLineView_; }
  const std::string& separatorImageName() const { return separatorImage_; }
  std::int64_t currentFontIndex() const { return currentFontIndex_; }

 private:
  void reSetLabelsFont();
  void configRightButtons();
  void rightButtons(bool official);
  void pickVisibleButtons() const;
  double titleLineHeight() const;
  double contentLineHeight() const;

  std::shared_ptr<RecentCellLook> look_;
  std::shared_ptr<CircleAvatarView> avatar_;
  std::shared_ptr<plat::Button> avatarButton_;
  std::string avatarSource_;
  std::shared_ptr<CountBubble> badgeView_;
  bool dragEnabled_ = false;
  std::shared_ptr<IMDraggableBadgeView> draggableBadgeView_;
  std::shared_ptr<IMSConversation> draggedConversation_;
  std::shared_ptr<plat::ImageView> ivAuth_;
  std::shared_ptr<plat::ImageView> titlePrefixImageView_;
  std::shared_ptr<plat::Label> nameLabel_, timeLabel_, contentLabel_;
  std::shared_ptr<plat::ImageView> messageStatusView_;
  std::string messageStatusImage_;
  std::shared_ptr<plat::ImageView> bottomLineView_;
  std::string separatorImage_;
  // Made on first ask (visibleButtons()).
  mutable std::vector<std::shared_ptr<plat::Button>> rightButtons_;
  mutable std::vector<std::shared_ptr<plat::Button>> visibleButtons_;
  bool official_ = false;
  const char* accountTitleKey_ = "RecentCell_btn_Title_UnConcern";
  const char* pinTitleKey_ = "RecentCell_btn_Title_PutTop";
  std::vector<int> leftSlideTags_;
  std::string identifierInUse_;
  std::int64_t currentFontIndex_ = 1;
  double recentCellHeight_ = 0, userHeadWidth_ = 0;
  std::uint64_t authLookup_ = 0;
};
