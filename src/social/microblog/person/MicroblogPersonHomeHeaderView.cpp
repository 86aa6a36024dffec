/*
 * Builds the head view of a personal page, fills it and passes its taps on. The static create
 * makes the shared object before initSubViews lays out the sub-views, which start hidden except
 * for the background. Two refreshes then work independently: one decides visibility and the
 * background picture, the other sets avatar, name and counters. Every counter change runs through
 * refreshFollows, which sets the titles and then fits the button frames to them. Taps reach the
 * page through a weakly held delegate.
 */
#include "social/microblog/person/MicroblogPersonHomeHeaderView.h"

#include <algorithm>

#include "contentservice/CSDentry.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/me/sdk/MeUserInterface.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"

namespace {

// Falls back to the 14 point system font when the skin has no font for the key, so callers can use
// the result unchecked.
plat::Font skinFont(const char* key) {
  return MicroBlogComponentHelper::fontWithKey(key).value_or(plat::Font::systemFont(14));
}

// The two states are looked up separately: a key without a colour leaves the button's present
// colour for that state.
void skinColour(const std::shared_ptr<plat::Button>& button, const char* normal, const char* selected) {
  if (const auto c = MicroBlogComponentHelper::colorWithKey(normal)) button->setTitleColor(*c);
  if (const auto c = MicroBlogComponentHelper::colorWithKey(selected))
    button->setTitleColor(*c, plat::kStateHighlighted);
}

}  // namespace

// initSubViews calls shared_from_this, which needs an owning shared_ptr; that is why it runs here
// and not in the constructor.
std::shared_ptr<MicroblogPersonHomeHeaderView> MicroblogPersonHomeHeaderView::create(plat::Rect frame) {
  auto header = std::make_shared<MicroblogPersonHomeHeaderView>(frame);
  header->initSubViews();
  return header;
}

void MicroblogPersonHomeHeaderView::initSubViews() {
  const double W = bounds().size.width;
  const double S = plat::Screen::main().bounds().size.width;
  // The font index is added to sizes as plain points: an index of 2 gives an avatar 72 wide and a
  // first divider height of 16.
  const double F = static_cast<double>(MicroBlogComponentHelper::getFontIndex());
  setBackgroundColor(plat::Color::clearColor());

  infoBgView_ = std::make_shared<plat::ImageView>();
  infoBgView_->setFrame({0, 0, W, bounds().size.height});
  infoBgView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  infoBgView_->setClipsToBounds(true);
  addSubview(infoBgView_);

  const double side = 70 + F;
  // The x position uses the fixed 70, not the side, so a larger font index grows the avatar to the
  // right. With W 375 and index 0 it spans 122.5 to 192.5. Screens up to 320 wide get the smaller
  // top margin of 15.
  avatarView_ = std::make_shared<UCECircleAvatarView>(
      plat::Rect{(W - 70) * 0.5 - 30, S > 320 ? 30.0 : 15.0, side, side});
  avatarView_->setBorderWidth(2);
  if (const auto c = MicroBlogComponentHelper::colorWithKey("microblog_homepage_avatar_bordcolor"))
    avatarView_->setBorderColor(*c);
  avatarView_->setUserInteractionEnabled(true);
  // The header owns the views that own these callbacks, so a strong capture would form a cycle and
  // the header would never be freed.
  std::weak_ptr<MicroblogPersonHomeHeaderView> weak =
      std::static_pointer_cast<MicroblogPersonHomeHeaderView>(shared_from_this());
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto header = weak.lock()) header->avatarViewClick();
  });
  avatarView_->addGestureRecognizer(tap);
  addSubview(avatarView_);
  const plat::Rect avatar = avatarView_->frame();
  const double avatarRight = avatar.origin.x + avatar.size.width;
  const double avatarBottom = avatar.origin.y + avatar.size.height;

  nameLabel_ = std::make_shared<plat::Label>();
  // Starts 10 after the avatar and ends 5 before the right edge, whatever the avatar's size.
  nameLabel_->setFrame({avatarRight + 10, avatar.origin.y + 20, W - avatarRight - 15, 23});
  nameLabel_->setTextAlignment(plat::TextAlignment::Left);
  if (const auto c = MicroBlogComponentHelper::colorWithKey("microblog_homepage_name"))
    nameLabel_->setTextColor(*c);
  nameLabel_->setFont(skinFont("character_4"));
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  addSubview(nameLabel_);

  const plat::Font counterFont = skinFont("character_5");
  // A provisional frame over the whole half; resetFollowsAndFansButtonFrame narrows it once a
  // counter title is set. With W 375 it ends at 177.5 and the fans button starts at 197.5, 10 to
  // each side of the centre.
  followsBtn_ = std::make_shared<plat::Button>(plat::Rect{0, avatarBottom + 15, W * 0.5 - 10, 16});
  followsBtn_->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Right);
  followsBtn_->titleLabel()->setFont(counterFont);
  followsBtn_->setTitle(MicroBlogComponentHelper::localizedString(kFollowsTextKey));
  skinColour(followsBtn_, "microbog_homepage_follow_title", "microbog_homepage_follow_title_selected");
  followsBtn_->addTarget(
      [weak](plat::Control&) {
        if (const auto header = weak.lock()) header->followsDidClick();
      },
      plat::kTouchUpInside);
  addSubview(followsBtn_);

  fansBtn_ = std::make_shared<plat::Button>(plat::Rect{W * 0.5 + 10, avatarBottom + 15, W * 0.5 - 10, 16});
  fansBtn_->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
  fansBtn_->titleLabel()->setFont(counterFont);
  fansBtn_->setTitle(MicroBlogComponentHelper::localizedString(kFansTextKey));
  skinColour(fansBtn_, "microbolg_homepage_follower_titile", "microbolg_homepage_follower_titile_selected");
  fansBtn_->addTarget(
      [weak](plat::Control&) {
        if (const auto header = weak.lock()) header->fansDidClick();
      },
      plat::kTouchUpInside);
  addSubview(fansBtn_);

  timeLineImageView_ = std::make_shared<plat::ImageView>(MicroBlogComponentHelper::imageNamed(kDivider));
  timeLineImageView_->setFrame({W * 0.5, avatarBottom + 15, 1, F + 14});
  addSubview(timeLineImageView_);

  // These five views are the same set that refreshHeaderViewWithBgDetryId shows or hides; a new
  // content view belongs in both lists.
  for (const plat::ViewPtr& v :
       std::vector<plat::ViewPtr>{avatarView_, nameLabel_, followsBtn_, fansBtn_, timeLineImageView_})
    v->setHidden(true);
}

void MicroblogPersonHomeHeaderView::setCounterTitles(Count follows, Count fans) {
  const auto title = [](const char* figureKey, const char* wordKey, Count count) {
    // Tests whether a figure is present, not its value: a count of 0 still goes through the figure
    // text and shows as 0.
    if (!count) return MicroBlogComponentHelper::localizedString(wordKey);
    return plat::formatText(MicroBlogComponentHelper::localizedString(figureKey), {std::to_string(*count)});
  };
  followsBtn_->setTitle(title(kFollowsTitleKey, kFollowsTextKey, follows));
  fansBtn_->setTitle(title(kFansTitleKey, kFansTextKey, fans));
}

// Leaves visibility alone, so it may run before or after refreshHeaderViewWithBgDetryId.
void MicroblogPersonHomeHeaderView::refreshHeaderViewWithUid(std::uint64_t uid, Count follows, Count fans) {
  avatarView_->setAvatarWithUid(uid, MicroBlogComponentHelper::imageNamed(kAvatarPlaceholder), kAvatarSize,
                                UCEWebImageRetryFailed);
  MeUserInterface::me_setTextWithUid(nameLabel_, uid);
  refreshFollows(follows, fans);
}

// The titles must be set first, because the frames are measured from the current titles.
void MicroblogPersonHomeHeaderView::refreshFollows(Count follows, Count fans) {
  setCounterTitles(follows, fans);
  resetFollowsAndFansButtonFrame();
}

void MicroblogPersonHomeHeaderView::refreshHeaderViewWithBgDetryId(const std::optional<std::string>& dentryId,
                                                                   bool isHideContent) {
  for (const plat::ViewPtr& v :
       std::vector<plat::ViewPtr>{avatarView_, nameLabel_, followsBtn_, fansBtn_, timeLineImageView_})
    v->setHidden(isHideContent);
  const plat::Image fallback = MicroBlogComponentHelper::imageNamed(kDefaultBackground);
  // An absent dentry, an empty one and one for which no address comes back all end in the same
  // branch below.
  const auto address = dentryId && !dentryId->empty()
                           ? CSDentry::getDownURLWithSession("", *dentryId, "", kBackgroundSize)
                           : std::nullopt;
  if (!address) {
    // Without the cancel, a download begun for an earlier dentry could finish later and cover the
    // default picture.
    plat::cancelCurrentImageLoad(*infoBgView_);
    infoBgView_->setImage(fallback);
    return;
  }
  // The pending load holds the picture view weakly, so it does not keep a closed page's view
  // alive.
  std::weak_ptr<plat::ImageView> weakView = infoBgView_;
  plat::setImageWithURL(
      infoBgView_, *address, fallback, 0,
      [weakView, fallback](const plat::Image& image, const plat::Error&, const std::string&) {
        const auto view = weakView.lock();
        // An empty image marks a failed load; the default is then set again.
        if (view && image.isEmpty()) view->setImage(fallback);
      });
}

// The follows button is anchored by its right edge and the fans button by its left. With W 375 and
// a follows title 60 wide, the button runs from 117.5 to 177.5, while fans starts at 197.5.
void MicroblogPersonHomeHeaderView::resetFollowsAndFansButtonFrame() {
  const double W = bounds().size.width;
  const double y = avatarView_->frame().origin.y + avatarView_->frame().size.height + 15;
  const double box = W * 0.5 - 10;
  const auto measure = [box](const std::shared_ptr<plat::Button>& button) {
    const plat::Font font = button->titleLabel()->font();
    const plat::Size size = plat::TextMetrics::boundingSize(button->currentTitle(), font, box, 1,
                                                            plat::LineBreakMode::TruncateTail);
    // Width is capped at the half's box so a long title cannot cross the centre, and height at the
    // font's point size.
    return plat::Size{std::min(size.width, box), std::min(size.height, font.pointSize())};
  };
  const plat::Size follows = measure(followsBtn_);
  const plat::Size fans = measure(fansBtn_);
  followsBtn_->setFrame({W * 0.5 - 10 - follows.width, y, follows.width, follows.height});
  fansBtn_->setFrame({W * 0.5 + 10, y, fans.width, fans.height});
  plat::Rect divider = timeLineImageView_->frame();
  // The divider takes its height from the fans button alone; its position stays as initSubViews
  // set it.
  divider.size.height = fans.height;
  timeLineImageView_->setFrame(divider);
}

// This and the three handlers below lock the weak delegate for each call, so once the page is gone
// they do nothing.
void MicroblogPersonHomeHeaderView::goBack() {
  if (const auto d = delegate()) d->goBackToPrePage();
}
void MicroblogPersonHomeHeaderView::followsDidClick() {
  if (const auto d = delegate()) d->showFollows();
}
void MicroblogPersonHomeHeaderView::fansDidClick() {
  if (const auto d = delegate()) d->showFans();
}
void MicroblogPersonHomeHeaderView::avatarViewClick() {
  if (const auto d = delegate()) d->onclickAvatar();
}
