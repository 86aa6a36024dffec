/*
 * Measures and draws the three bands of a post card. The author row and the body ask the installed
 * makers for a part when they are constructed and otherwise draw plain labels; the action bar is
 * always built here. The makers sit in one shared record behind a mutex. The static height methods
 * read that record at each call, while a view keeps the part it was built with, so makers should
 * be installed before the first cell is created or measured.
 */
#include "social/microblog/common/MicroblogPostCellParts.h"

#include <mutex>

#include "foundation/categories/ZXUImageHelper.h"
#include "platform/base/ResetRegistry.h"

#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/UIMicroblogInfo.h"

namespace {

constexpr double kPersonRowBase = 40;
constexpr double kTextMargin = 10;

// The skin's font comes first; without one the size is 15 points plus the font level, so level 2
// gives 17.
plat::Font bodyFont() {
  return MicroBlogComponentHelper::fontWithKey("character_3")
      .value_or(plat::Font::systemFont(15 + static_cast<double>(FONT_LEVEL_INDEX())));
}

// Taken from the screen, not from a view, so static measuring and drawing wrap the text at the
// same width: a screen 375 wide gives 355.
double bodyWidth() {
  return plat::Screen::main().bounds().size.width - 2 * kTextMargin;
}

std::shared_ptr<plat::Button> barButton(std::function<void()> action) {
  auto button = std::make_shared<plat::Button>();
  button->setBackgroundColor(plat::Color::clearColor());
  // The counts sit on the white card: the skin's secondary text colour, never the default white.
  const plat::Color ink =
      MicroBlogComponentHelper::colorWithKey("color_4").value_or(plat::Color::grayColor());
  button->setTitleColor(ink);
  button->setTitleColor(ink, plat::kStateSelected);
  // The bar's own small type, as the detail page's bar: in the label's default size a name such
  // as "Favourite" does not fit a quarter of the bar beside its icon.
  button->titleLabel()->setFont(
      MicroBlogComponentHelper::fontWithKey("character_6").value_or(plat::Font::systemFont(12)));
  button->addTarget(
      [action = std::move(action)](plat::Control&) {
        // An action may be left empty, and calling an empty std::function would throw.
        if (action) action();
      },
      plat::kTouchUpInside);
  return button;
}

std::mutex makersMutex;
// Callers hold makersMutex for as long as they use the returned reference.
MicroblogPostCellPartMakers& makers() {
  static MicroblogPostCellPartMakers installed;
  return installed;
}

void resetMakers() {
  MicroblogPostCellPartMakers::reset();
}

// The post as the installed parts take it: posts are always held by a shared pointer.
std::shared_ptr<UIMicroblogInfo> shared(const UIMicroblogInfo& post) {
  // Gives null when no shared pointer owns the post, for instance one on the stack; callers then
  // fall back to the plain label. The const is cast away because the installed parts take a
  // mutable post.
  return std::const_pointer_cast<UIMicroblogInfo>(
      std::dynamic_pointer_cast<const UIMicroblogInfo>(post.weak_from_this().lock()));
}

}  // namespace

// Returns a copy, so the lock is already released when a maker or height function runs, and that
// function may itself call back into this record.
MicroblogPostCellPartMakers MicroblogPostCellPartMakers::current() {
  std::lock_guard lock(makersMutex);
  return makers();
}

void MicroblogPostCellPartMakers::install(MicroblogPostCellPartMakers given) {
  // Done before the lock is taken, so the registry is not called with makersMutex held;
  // resetMakers needs the same mutex.
  plat::ResetRegistry::addOnce<&resetMakers>();
  std::lock_guard lock(makersMutex);
  auto& to = makers();
  // Height and drawing are replaced as a pair, since a height from one source and a view from
  // another would not match. A pair not fully given leaves the earlier one in place, so author and
  // body can be installed by separate calls.
  if (given.makeAuthor && given.authorHeight) {
    to.makeAuthor = std::move(given.makeAuthor);
    to.authorHeight = std::move(given.authorHeight);
  }
  if (given.makeBody && given.bodyHeight) {
    to.makeBody = std::move(given.makeBody);
    to.bodyHeight = std::move(given.bodyHeight);
  }
}

void MicroblogPostCellPartMakers::reset() {
  std::lock_guard lock(makersMutex);
  makers() = MicroblogPostCellPartMakers();
}

MicroblogCellPersonRow::MicroblogCellPersonRow(MicroblogPostCellPartMakers::Listener listener) {
  nameLabel_ = std::make_shared<plat::Label>();
  addSubview(nameLabel_);
  if (const auto make = MicroblogPostCellPartMakers::current().makeAuthor) {
    part_ = make(std::move(listener));
    // A maker may answer null; the label made above then does the drawing.
    if (part_) addSubview(part_->view());
  }
}

double MicroblogCellPersonRow::getPersonInfoViewHeight() {
  if (const auto height = MicroblogPostCellPartMakers::current().authorHeight) return height();
  // The plain row grows with the font level: level 2 gives 42.
  return kPersonRowBase + static_cast<double>(FONT_LEVEL_INDEX());
}

void MicroblogCellPersonRow::drawPersonInfoWithContentInfo(const UIMicroblogInfo& post,
                                                           std::uint64_t pageType) {
  if (part_) {
    if (const auto held = shared(post)) {
      part_->view()->setFrame(bounds());
      part_->draw(held, pageType);
      return;
    }
  }
  userName_ = post.userName.empty() ? std::to_string(post.microblog.userID) : post.userName;
  nameLabel_->setText(userName_);
  nameLabel_->setFrame(plat::Rect{kTextMargin, 0, bodyWidth(), getPersonInfoViewHeight()});
}

std::string MicroblogCellPersonRow::userName() const {
  return part_ ? part_->userName() : userName_;
}

void MicroblogCellPersonRow::layoutSubviews() {
  plat::View::layoutSubviews();
  // Keeps the installed view filling the row when the row is resized after it was drawn.
  if (part_) part_->view()->setFrame(bounds());
}

MicroblogCellContentView::MicroblogCellContentView(MicroblogPostCellPartMakers::Listener listener) {
  textLabel_ = std::make_shared<plat::Label>();
  // Zero means no line limit, which is needed because the height is measured for the whole text.
  textLabel_->setNumberOfLines(0);
  addSubview(textLabel_);
  if (const auto make = MicroblogPostCellPartMakers::current().makeBody) {
    part_ = make(std::move(listener));
    if (part_) addSubview(part_->view());
  }
}

std::string MicroblogCellContentView::textOf(const UIMicroblogInfo& post) {
  // A share post without words of its own falls through to the content.
  if (post.microblogType == 1 && !post.shareInputContent.empty()) return post.shareInputContent;
  return post.microblog.content;
}

double MicroblogCellContentView::getWeiboContentViewHeightWithUIMicroblogInfo(const UIMicroblogInfo& post,
                                                                              std::uint64_t pageType) {
  if (const auto height = MicroblogPostCellPartMakers::current().bodyHeight)
    if (const auto held = shared(post)) return height(held, pageType);
  const std::string text = textOf(post);
  // An empty text takes no height at all, so the body leaves no blank line on the card.
  if (text.empty()) return 0;
  return plat::TextMetrics::boundingSize(text, bodyFont(), bodyWidth()).height;
}

void MicroblogCellContentView::drawWeiboContentViewWithUIMicroblogInfo(const UIMicroblogInfo& post,
                                                                       std::uint64_t pageType) {
  if (part_) {
    if (const auto held = shared(post)) {
      // The body lays its cards out at the width of its frame, so it gets the width first.
      const auto body = part_->view();
      body->setFrame(plat::Rect{0, 0, bounds().size.width, body->frame().size.height});
      // The height is known only after drawing, so the frame is set again: at width 375, a draw
      // that answers 120 ends as 375 by 120.
      const double height = part_->draw(held, pageType);
      body->setFrame(plat::Rect{0, 0, bounds().size.width, height});
      return;
    }
  }
  textLabel_->setFont(bodyFont());
  textLabel_->setText(textOf(post));
  // Font, text and width are the same as in the measuring method, so the label gets the height its
  // text needs.
  textLabel_->setFrame(
      plat::Rect{kTextMargin, 0, bodyWidth(), getWeiboContentViewHeightWithUIMicroblogInfo(post, pageType)});
}

namespace {

// The icon of an action, 14 points square, a few points before its title.
void setIcon(plat::Button& button, const char* image, double gap) {
  button.setImage(zxu_reSizeImage(MicroBlogComponentHelper::imageNamed(image), {14, 14}));
  // The gap is put on the icon's right and on the title's left, which moves the two apart.
  button.setImageEdgeInsets(plat::EdgeInsets{0, 0, 0, gap});
  button.setTitleEdgeInsets(plat::EdgeInsets{0, gap, 0, 0});
}

// A count when there is one, else the action's name.
std::string countOr(std::uint64_t count, const char* nameKey) {
  // Zero shows the name, 12 shows "12".
  return count > 0 ? std::to_string(count) : MicroBlogComponentHelper::localizedString(nameKey);
}

}  // namespace

MicroblogCellBottomBar::MicroblogCellBottomBar(Actions actions) {
  forward_ = barButton(std::move(actions.forward));
  comment_ = barButton(std::move(actions.comment));
  praise_ = barButton(std::move(actions.praise));
  favorite_ = barButton(std::move(actions.favorite));
  setIcon(*forward_, "social_view_icon_forword_normal", 4);
  setIcon(*comment_, "social_weibo_icon_comments", 4);
  setIcon(*praise_, "social_weibo_icon_praise_normal", 4);
  setIcon(*favorite_, "social_weibo_icon_collect_normal", 5);
  for (const auto& button : {forward_, comment_, praise_, favorite_})
    addSubview(button);
}

void MicroblogCellBottomBar::drawBottomView(const UIMicroblogInfo& post) {
  forward_->setTitle(countOr(post.microblog.retweetNumber, "MicroBlogDetailViewController.showForwardMenu2"));
  comment_->setTitle(countOr(post.microblog.commentNumber, "MessageBoxViewController.commentMyBtnTitle"));
  changePraiseImage(post.microblog.isPraised, post.microblog.praiseNumber);
  // A post without favourite data is drawn as not favourited with a count of 0, so the button
  // shows its name.
  changeFavoriteImage(post.microblogFavorite && post.microblogFavorite->isFavorited,
                      post.microblogFavorite ? post.microblogFavorite->favoriteNum : 0);
  setNeedsLayout();
}

// Flag, selected state, icon and title change together here, so the button can be updated without
// redrawing the bar. The count is shown as given; the caller passes the new total.
void MicroblogCellBottomBar::changePraiseImage(bool praised, std::uint32_t praiseNum) {
  praised_ = praised;
  praise_->setSelected(praised);
  setIcon(*praise_, praised ? "social_weibo_icon_praise_chose" : "social_weibo_icon_praise_normal", 4);
  praise_->setTitle(countOr(praiseNum, "MessageBoxViewController.praiseMyBtnTitle"));
}

void MicroblogCellBottomBar::changeFavoriteImage(bool favorited, std::uint64_t favoriteNum) {
  favorited_ = favorited;
  favorite_->setSelected(favorited);
  setIcon(*favorite_, favorited ? "social_weibo_icon_collect_chose" : "social_weibo_icon_collect_normal", 5);
  favorite_->setTitle(countOr(favoriteNum, "MicroblogDetailMoreActionItemView_Collect"));
}

void MicroblogCellBottomBar::layoutSubviews() {
  plat::View::layoutSubviews();
  // Four equal columns in the order of the list below: a bar 360 wide gives buttons of 90 at 0,
  // 90, 180 and 270.
  const double width = bounds().size.width / 4;
  double x = 0;
  for (const auto& button : {forward_, comment_, praise_, favorite_}) {
    button->setFrame(plat::Rect{x, 0, width, bounds().size.height});
    x += width;
  }
}
