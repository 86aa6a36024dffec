#pragma once
// The head of a personal home page: the background picture, the person's round avatar, name and
// the two counter buttons (followed users, fans) on either side of a short divider. Everything
// but the background starts hidden; the page shows it once it knows whether the person hides it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class UCECircleAvatarView;

// Each operation has a default body: a delegate answers only what it needs.
class MicroblogPersonHomeHeaderViewDelegate {
 public:
  virtual ~MicroblogPersonHomeHeaderViewDelegate() = default;
  virtual void goBackToPrePage() {}
  virtual void showFollows() {}
  virtual void showFans() {}
  virtual void onclickAvatar() {}
};

class MicroblogPersonHomeHeaderView : public plat::View {
 public:
  static constexpr const char* kAvatarPlaceholder = "default_user_avatar";
  static constexpr const char* kDefaultBackground = "mine_header_bg";
  static constexpr const char* kDivider = "time_line";
  static constexpr const char* kFollowsTextKey = "MicroblogPersonHomeHeaderView.followsBtnText";
  static constexpr const char* kFansTextKey = "MicroblogPersonHomeHeaderView.fansBtnText";
  static constexpr const char* kFollowsTitleKey = "MicroblogPersonHomeHeaderView.followsBtnTitle";
  static constexpr const char* kFansTitleKey = "MicroblogPersonHomeHeaderView.fansBtnTitle";
  static constexpr std::int64_t kBackgroundSize = 320;
  static constexpr std::uint64_t kAvatarSize = 120;

  // Builds the sub-views (they need the view already shared, for their targets).
  static std::shared_ptr<MicroblogPersonHomeHeaderView> create(plat::Rect frame);
  explicit MicroblogPersonHomeHeaderView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "MicroblogPersonHomeHeaderView"; }

  // A counter's figure, or none while it could not be read: the button then says only "关注" or
  // "粉丝", since a 0 would tell of nobody.
  using Count = std::optional<std::uint32_t>;
  // The avatar and name of `uid` and both counters.
  void refreshHeaderViewWithUid(std::uint64_t uid, Count follows, Count fans);
  void refreshFollows(Count follows, Count fans);
  // Shows or hides the content views together and loads the background of the dentry (the
  // default picture without one, or when the load fails).
  void refreshHeaderViewWithBgDetryId(const std::optional<std::string>& dentryId, bool isHideContent);
  // The two counters close to the centre line, each sized to its title.
  void resetFollowsAndFansButtonFrame();

  void goBack();
  void followsDidClick();
  void fansDidClick();
  void avatarViewClick();

  void setDelegate(std::weak_ptr<MicroblogPersonHomeHeaderViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<UCECircleAvatarView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::Button>& followsBtn() const { return followsBtn_; }
  const std::shared_ptr<plat::Button>& fansBtn() const { return fansBtn_; }
  const std::shared_ptr<plat::ImageView>& infoBgView() const { return infoBgView_; }
  const std::shared_ptr<plat::ImageView>& timeLineImageView() const { return timeLineImageView_; }

 private:
  void initSubViews();
  void setCounterTitles(Count follows, Count fans);
  std::shared_ptr<MicroblogPersonHomeHeaderViewDelegate> delegate() const { return delegate_.lock(); }

  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<UCECircleAvatarView> avatarView_;
  std::shared_ptr<plat::Button> followsBtn_;
  std::shared_ptr<plat::Button> fansBtn_;
  std::shared_ptr<plat::ImageView> infoBgView_;
  std::shared_ptr<plat::ImageView> timeLineImageView_;
  std::weak_ptr<MicroblogPersonHomeHeaderViewDelegate> delegate_;
};
