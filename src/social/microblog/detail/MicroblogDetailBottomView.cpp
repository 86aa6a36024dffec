/*
 * Draws a post's favourite, forward, comment and praise actions as a row of equal slots and
 * answers their taps. The constructor creates the subviews without button frames; drawBottomView
 * stores the post, decides which buttons get a slot and lays them out, so it must run before the
 * buttons can be seen. Taps on favourite and praise take the count from the stored post and the
 * on/off state from the view's own flags, redraw through the same change methods that
 * drawBottomView uses, and then call the delegate. The post itself is not written here.
 */
#include "social/microblog/detail/MicroblogDetailBottomView.h"

#include "foundation/categories/ZXUImageHelper.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/detail/MicroblogDetailSkin.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"

namespace {

plat::Image icon(const char* name) {
  return zxu_reSizeImage(mb_detail::image(name),
                         {MicroblogDetailBottomView::kIconSide, MicroblogDetailBottomView::kIconSide});
}

// Gives the button's name in place of a zero, so a post without comments shows the comment title
// rather than "0".
std::string countOr(std::uint64_t count, const char* nameKey) {
  return count != 0 ? MicroBlogCommonMethods::countConversion(count) : mb_detail::text(nameKey);
}

// Both conditions must hold: forwarding is not hidden by the component's settings, and the right
// is 1 or 3. Any other right removes the forward slot even where the setting allows it.
bool forwardShown() {
  const auto right = OPTIONRIGH();
  return !MicroBlogComponentSettings::current().PROPERTY_MICROBLOG_RETWEET_FUNCTION_HIDE &&
         (right == 1 || right == 3);
}

}  // namespace

MicroblogDetailBottomView::MicroblogDetailBottomView(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(mb_detail::color("color_10", plat::Color::whiteColor()));
  initSubView();
}

// The steps the four buttons share. The same grey is set for the normal and highlighted states, so
// the title does not change colour while pressed.
std::shared_ptr<plat::Button> MicroblogDetailBottomView::makeButton(
    const char* iconName, double gap, void (MicroblogDetailBottomView::*tap)()) {
  auto button = std::make_shared<plat::Button>();
  const auto grey = mb_detail::color("color_4", plat::Color::grayColor());
  button->setTitleColor(grey, plat::kStateNormal);
  button->setTitleColor(grey, plat::kStateHighlighted);
  button->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  button->titleLabel()->setFont(mb_detail::font("character_6", 12));
  button->setImage(icon(iconName));
  // The gap is inset on the image's right and on the title's left, which pushes the two apart.
  button->setImageEdgeInsets({0, 0, 0, gap});
  button->setTitleEdgeInsets({0, gap, 0, 0});
  // The plain this avoids a cycle, since the bar holds the button and the button holds this
  // handler.
  button->addTarget([this, tap](plat::Control&) { (this->*tap)(); }, plat::kTouchUpInside);
  addSubview(button);
  return button;
}

// Runs once, from the constructor. The titles set here are the plain names shown until a post
// brings its counts.
void MicroblogDetailBottomView::initSubView() {
  favoriteButton_ = makeButton(kCollectIcon, 5, &MicroblogDetailBottomView::favorite);
  forwardButton_ = makeButton(kForwardIcon, 4, &MicroblogDetailBottomView::forward);
  commentButton_ = makeButton(kCommentIcon, 4, &MicroblogDetailBottomView::comment);
  praiseButton_ = makeButton(kPraiseIcon, 4, &MicroblogDetailBottomView::praise);
  if (!MicroBlogComponentSettings::current().PROPERTY_MICROBLOG_RETWEET_FUNCTION_HIDE)
    forwardButton_->setTitle(mb_detail::text(kForwardKey));
  commentButton_->setTitle(mb_detail::text(kCommentKey));
  praiseButton_->setTitle(mb_detail::text(kPraiseKey));
  // Separators are added after the buttons, and so lie above them. The three vertical ones get
  // their frames in drawBottomView.
  const auto line = [this] {
    auto view = std::make_shared<plat::ImageView>();
    view->setBackgroundColor(mb_detail::color("color_8", plat::Color::lightGrayColor()));
    addSubview(view);
    return view;
  };
  horSeperateLine_ = line();
  horSeperateLine_->setFrame({0, 0, mb_detail::screenWidth(), 0.5});
  seperateLine_Favorite_ = line();
  seperateLine_Forward_ = line();
  seperateLine_Comment_ = line();
}

// Needs the four buttons to exist, as it goes straight to their title labels. 12 is the fallback
// size passed along with the key.
void MicroblogDetailBottomView::changeButtomFont(const std::string& fontKey) {
  const auto font = mb_detail::font(fontKey, 12);
  for (const auto& button : {favoriteButton_, forwardButton_, commentButton_, praiseButton_})
    button->titleLabel()->setFont(font);
}

// A null post changes nothing, so the bar keeps showing the previous one. The height comes from
// the bar's own bounds: set the frame first, and draw again after changing it, because there is no
// layoutSubviews here to follow a resize.
void MicroblogDetailBottomView::drawBottomView(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!post) return;
  changeButtomFont("character_6");
  const double width = mb_detail::screenWidth();
  const double height = bounds().size.height;
  horSeperateLine_->setFrame({0, 0, width, 0.5});
  uiMicroblog_ = post;
  const auto settings = MicroBlogComponentSettings::current();
  // Favourites go away by setting, or for a post whose orgId and vOrgId are both nonzero; one of
  // them alone is not enough.
  const bool favoriteHidden =
      settings.PROPERTY_MICROBLOG_FAVORITE_FUNCTION_HIDE || (post->orgId != 0 && post->vOrgId != 0);
  const bool withForward = forwardShown();
  // One slot per button shown: a forward slot only when the forward button shows.
  const int slots = 2 + (withForward ? 1 : 0) + (favoriteHidden ? 0 : 1);
  // The 0.5 leaves room for the separator. At width 320 with four slots w is 79.5 and the buttons
  // start at 0, 80, 160 and 240; with two slots w is 159.5 and they start at 0 and 160.
  const double w = width / slots - 0.5;
  // Clears the frames of an earlier draw, so that a separator whose button has lost its slot does
  // not stay on screen.
  for (const auto& view : std::initializer_list<plat::ViewPtr>{
           favoriteButton_, forwardButton_, commentButton_, praiseButton_, seperateLine_Favorite_,
           seperateLine_Forward_, seperateLine_Comment_})
    view->setFrame({});
  // Places one button below the top hairline and returns the x for the next. The separator is 20
  // points high and centred, at y 12 in a 44-point bar; the last button passes none.
  const auto place = [&](const std::shared_ptr<plat::Button>& button, double x,
                         const std::shared_ptr<plat::ImageView>& separator) {
    button->setFrame({x, 0.5, w, height - 0.5});
    if (separator) separator->setFrame({x + w, (height - 20) / 2, 0.5, 20});
    return separator ? x + w + 0.5 : x + w;
  };
  double x = 0;
  // A button without a slot is hidden: its title would otherwise spill out of its empty frame
  // over the bar's top edge.
  favoriteButton_->setHidden(favoriteHidden);
  forwardButton_->setHidden(!withForward);
  if (favoriteHidden) {
    favoriteButton_->setTitle("");
  } else {
    x = place(favoriteButton_, 0, seperateLine_Favorite_);
    favoriteButton_->setTitle(
        countOr(post->microblogFavorite ? post->microblogFavorite->favoriteNum : 0, kCollectKey));
  }
  if (withForward) {
    x = place(forwardButton_, x, seperateLine_Forward_);
    forwardButton_->setTitle(countOr(post->microblog.retweetNumber, kForwardKey));
  } else {
    forwardButton_->setTitle("");
  }
  x = place(commentButton_, x, seperateLine_Comment_);
  commentButton_->setTitle(countOr(post->microblog.commentNumber, kCommentKey));
  place(praiseButton_, x, nullptr);
  const auto& favourite = post->microblogFavorite;
  // Sets the icon and the flag from the post, replacing whatever earlier taps left. It also writes
  // the favourite title again, even when that button is hidden, which is why hiding does not rest
  // on the empty title alone.
  changeFavoriteImage(favourite && favourite->isFavorited, favourite ? favourite->favoriteNum : 0);
  changePraiseImage(post->microblog.isPraised, post->microblog.praiseNumber);
}

void MicroblogDetailBottomView::changeFavoriteImage(bool favorited, std::uint64_t favoriteNum) {
  isFavorited_ = favorited;
  favoriteButton_->setImage(icon(favorited ? kCollectChosenIcon : kCollectIcon));
  favoriteButton_->setTitle(countOr(favoriteNum, kCollectKey));
}

// Takes a double so that praise may pass count - 1 for a count of 0. The test for > 0 comes before
// the cast, so -1 shows the name and is never converted to an unsigned number.
void MicroblogDetailBottomView::changePraiseImage(bool praised, double praiseNum) {
  isPraise_ = praised;
  praiseButton_->setImage(icon(praised ? kPraiseChosenIcon : kPraiseIcon));
  praiseButton_->setTitle(praiseNum > 0
                              ? MicroBlogCommonMethods::countConversion(static_cast<std::uint64_t>(praiseNum))
                              : mb_detail::text(kPraiseKey));
}

// Does nothing before the first drawBottomView or for a post whose type is not 0; the listener is
// not told either.
void MicroblogDetailBottomView::favorite() {
  if (!uiMicroblog_ || uiMicroblog_->type != 0) return;
  const auto& favourite = uiMicroblog_->microblogFavorite;
  const std::uint64_t count = favourite ? favourite->favoriteNum : 0;
  // The count moves according to the post's own state: 5 becomes 4 if the post says favourited,
  // otherwise 6. A post without favourite data counts as 0 and not favourited, so a tap shows 1.
  const bool set = favourite && favourite->isFavorited;
  // Never below 0: a stale model may say favourited with no favourites.
  changeFavoriteImage(!isFavorited_, set ? (count > 0 ? count - 1 : 0) : count + 1);
  if (const auto listener = delegate_.lock()) listener->favoriteMicroblog();
}

// Unlike favourite and praise, this changes nothing on screen and does not check the stored post.
void MicroblogDetailBottomView::forward() {
  if (const auto listener = delegate_.lock()) listener->forwardMicroblog();
}

void MicroblogDetailBottomView::comment() {
  if (const auto listener = delegate_.lock()) listener->commentMicroblog();
}

void MicroblogDetailBottomView::praise() {
  if (!uiMicroblog_ || uiMicroblog_->type != 0) return;
  const double count = uiMicroblog_->microblog.praiseNumber;
  // The new look is shown before the listener is called, without waiting for a result. With 5
  // praises the title becomes 4 if the post was praised, else 6.
  changePraiseImage(!isPraise_, uiMicroblog_->microblog.isPraised ? count - 1 : count + 1);
  if (const auto listener = delegate_.lock()) listener->praiseMicroblog();
}
