#pragma once
// The header of a post row, 48 points high: the author's avatar and name and the post's relative
// time, or, for a post still being sent, its sending state ("sending", or a red resend prompt
// once it failed, which takes taps). Every draw clears what the previous post left before the
// new avatar and name load, so a reused row never shows the earlier author. The delete label
// of a failed local post exists but stays hidden in every state.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/common/UIForumSendingPostInfo.h"

class PostInfoSubCell : public plat::View {
 public:
  static constexpr const char* kSendingKey = "PostInfoSubCell.sending";
  static constexpr const char* kResendKey = "PostInfoSubCell.resend2";
  static constexpr const char* kDeleteFailedKey = "PostInfoSubCell.deleteFailed";
  static constexpr const char* kTextColorKey = "forum_postinfosubcell_text";
  static constexpr const char* kAvatarInitialImage = "photowall_grid_default.png";
  static constexpr const char* kAvatarPlaceholder = "default_user_image.png";
  static constexpr double kNameFontSize = 18;
  static constexpr double kTimeFontSize = 12;

  using JumpToUserHome = std::function<void(std::uint64_t uid)>;
  using Action = std::function<void()>;

  static double getCellHeight() { return 48; }

  // initWithFrame: the row gives (2, 0, W - 14, 48).
  explicit PostInfoSubCell(plat::Rect frame);
  std::string className() const override { return "PostInfoSubCell"; }

  void drawCellWithPostInfo(const std::shared_ptr<UIForumPostInfo>& post, bool isHotPost);
  // The author and sending state of a local post; `postInfo` keeps its value.
  void drawCellWithSendingPostInfo(const std::shared_ptr<UIForumSendingPostInfo>& post, bool isHotPost);
  // The width of the text on one line in the name label's font.
  double getLabelWidthWithText(const std::string& text) const;
  // The name label takes `nameWidthNew`, keeping its origin and height.
  void resetFrame();

  // Tap targets.
  void tapOnAvatarViewOrNameLabel();
  void tapOnTimeLabel();
  void tapOnDeleteLabel();

  const std::shared_ptr<plat::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Label>& deleteLabel() const { return deleteLabel_; }
  const std::shared_ptr<UIForumPostInfo>& postInfo() const { return postInfo_; }

  double nameWidth() const { return nameWidth_; }
  // Also resizes the name label.
  void setNameWidth(double width);
  double nameWidthNew() const { return nameWidthNew_; }
  void setNameWidthNew(double width) { nameWidthNew_ = width; }

  const JumpToUserHome& jumpToUserHome() const { return jumpToUserHome_; }
  void setJumpToUserHome(JumpToUserHome block) { jumpToUserHome_ = std::move(block); }
  const Action& resend() const { return resend_; }
  void setResend(Action block) { resend_ = std::move(block); }
  const Action& deleteFailedSending() const { return deleteFailedSending_; }
  void setDeleteFailedSending(Action block) { deleteFailedSending_ = std::move(block); }

 private:
  void clear();
  void drawAuthor(std::uint64_t uid, bool isHotPost);
  void sizeTimeLabel();

  std::shared_ptr<plat::ImageView> avatarView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<plat::Label> deleteLabel_;
  std::shared_ptr<UIForumPostInfo> postInfo_;
  double nameWidth_ = 0;
  double nameWidthNew_ = 0;
  JumpToUserHome jumpToUserHome_;
  Action resend_;
  Action deleteFailedSending_;
};
