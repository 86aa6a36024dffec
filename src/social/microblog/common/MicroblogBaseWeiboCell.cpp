/*
 * Builds the parts of a post cell once, then measures, fills and restacks them for each post it is
 * given. drawCellWithUIMicroblog stores the post first and passes a running y through the draw
 * steps, each of which answers the height it used; the card takes the final y as its height, and
 * only then is the hot look laid over it. calculateCellHeightWithUIMicroblog adds up the same
 * terms without drawing, so a change to one of the two must be made in the other. Taps work on the
 * stored post: praise and favourite change its counts at once, before the delegate hears of them.
 */
#include "social/microblog/common/MicroblogBaseWeiboCell.h"

#include <nlohmann/json.hpp>

#include "platform/base/TextFormat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/UIMicroblogInfo.h"

namespace {

using Insets = plat::Image::EdgeInsets;

constexpr double kPartTop = 16;
constexpr double kGap = 15;
constexpr double kCardBottom = 10;
constexpr double kDetailBottom = 8;

plat::Image stretchable(const char* name, Insets insets) {
  return MicroBlogComponentHelper::imageNamed(name).resizableImage(insets,
                                                                   plat::Image::ResizingMode::Stretch);
}

// The font level is added to the fallback size only; a font found under the key is used as it
// comes.
plat::Font skinFont(const char* key, double fallback) {
  return MicroBlogComponentHelper::fontWithKey(key).value_or(
      plat::Font::systemFont(fallback + static_cast<double>(FONT_LEVEL_INDEX())));
}

// The place name of a post's address text ({"addname": ...}); empty for anything else.
std::string placeName(const std::string& address) {
  if (address.empty()) return {};
  // With exceptions switched off, broken text parses to a discarded value, which is not an object
  // and so ends as an empty name.
  const auto json = nlohmann::json::parse(address, nullptr, false);
  if (!json.is_object()) return {};
  const auto found = json.find("addname");
  return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

struct HotLevels {
  long long one, two, three;
};

// A level below 1 counts as not set and falls back to 20, 50 or 90. The settings are read on each
// call, so a changed level takes effect at the next draw.
HotLevels hotLevels() {
  const auto settings = MicroBlogComponentSettings::current();
  const auto level = [](long long value, long long fallback) { return value < 1 ? fallback : value; };
  return {level(settings.PROPERTY_MICROBLOG_HOT_LEVEL_ONE, 20),
          level(settings.PROPERTY_MICROBLOG_HOT_LEVEL_TWO, 50),
          level(settings.PROPERTY_MICROBLOG_HOT_LEVEL_THREE, 90)};
}

}  // namespace

// The page type and the delegate must be set before initSubView runs: the first decides whether
// there is an action bar, the second is handed to the parts. Called from a constructor,
// initSubView does not reach an override in a subclass.
MicroblogBaseWeiboCell::MicroblogBaseWeiboCell(Style style, std::string reuseIdentifier,
                                               std::uint64_t pageType,
                                               std::weak_ptr<MicroblogBaseWeiboCellDelegate> delegate)
    : MicroBlogBaseTableViewCell(style, std::move(reuseIdentifier)),
      pageType_(pageType),
      actionDelegete_(std::move(delegate)) {
  initSubView();
}

void MicroblogBaseWeiboCell::initSubView() {
  MicroBlogBaseTableViewCell::initSubView();
  const auto& card = microBlogBbView();
  card->setImage(stretchable(kNormalCard, Insets{26, 5, 50, 5}));

  // Added first, so the medal picture lies beneath the texts and buttons of the card.
  honorImageView_ = std::make_shared<plat::ImageView>();
  card->addSubview(honorImageView_);
  personInfoView_ = std::make_shared<MicroblogCellPersonRow>(actionDelegete_);
  personInfoView_->setBackgroundColor(plat::Color::clearColor());
  card->addSubview(personInfoView_);
  weiboContentView_ = std::make_shared<MicroblogCellContentView>(actionDelegete_);
  weiboContentView_->setBackgroundColor(plat::Color::clearColor());
  card->addSubview(weiboContentView_);
  originalContentView_ = std::make_shared<MicroblogCellContentView>(actionDelegete_);
  // The forwarded post lies on a ground of its own, the grey of the pages, so its words do not read
  // as the forwarder's: the card's own white ("color_10") left it without one.
  if (const auto colour = MicroBlogComponentHelper::colorWithKey("color_23"))
    originalContentView_->setBackgroundColor(*colour);
  // The parts belong to the cell and go with it, so their actions may name it directly.
  const auto self = [this] { return this; };
  auto tap = std::make_shared<plat::TapGestureRecognizer>([self](plat::GestureRecognizer&) {
    if (const auto cell = self()) cell->onOrigionalInfoClick();
  });
  originalContentView_->addGestureRecognizer(tap);
  card->addSubview(originalContentView_);

  glanceNumLabel_ = std::make_shared<plat::Label>();
  glanceNumLabel_->setBackgroundColor(plat::Color::clearColor());
  if (const auto colour = MicroBlogComponentHelper::colorWithKey("microblog_cell_glanceNum_color"))
    glanceNumLabel_->setTextColor(*colour);
  glanceNumLabel_->setTextAlignment(plat::TextAlignment::Left);
  card->addSubview(glanceNumLabel_);

  lbsAddressButton_ = std::make_shared<plat::Button>();
  lbsAddressButton_->setBackgroundColor(plat::Color::clearColor());
  lbsAddressButton_->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  lbsAddressButton_->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
  if (const auto colour = MicroBlogComponentHelper::colorWithKey("color_3"))
    lbsAddressButton_->setTitleColor(*colour);
  lbsAddressButton_->setImage(MicroBlogComponentHelper::imageNamed(kLocationImage));
  lbsAddressButton_->setImageEdgeInsets(plat::EdgeInsets{0, 5, 0, 0});
  lbsAddressButton_->setTitleEdgeInsets(plat::EdgeInsets{0, 6, 0, 0});
  lbsAddressButton_->addTarget(
      [self](plat::Control&) {
        if (const auto cell = self()) cell->onClickLBSAddressButton();
      },
      plat::kTouchUpInside);
  card->addSubview(lbsAddressButton_);
  // This touches both the view count label and the location button, so it has to come after both
  // are made.
  changeFont();

  // On the detail page bottomView_ stays null, which is why its uses elsewhere test it first.
  if (pageType_ != kDetailPageType) {
    bottomView_ = std::make_shared<MicroblogCellBottomBar>(
        MicroblogCellBottomBar::Actions{[self] {
                                          if (const auto cell = self()) cell->forwardMicroblog();
                                        },
                                        [self] {
                                          if (const auto cell = self()) cell->commentMicroblog();
                                        },
                                        [self] {
                                          if (const auto cell = self()) cell->praiseMicroblog();
                                        },
                                        [self] {
                                          if (const auto cell = self()) cell->favoriteMicroblog();
                                        }});
    bottomView_->setBackgroundColor(plat::Color::clearColor());
    card->addSubview(bottomView_);
  }
}

plat::Font MicroblogBaseWeiboCell::glanceFont() const {
  return skinFont("character_8", 12);
}
plat::Font MicroblogBaseWeiboCell::locationFont() const {
  return skinFont("character_7", 12);
}

void MicroblogBaseWeiboCell::changeFont() {
  glanceNumLabel_->setFont(glanceFont());
  lbsAddressButton_->titleLabel()->setFont(locationFont());
}

// With an author row of 40, a body of 60, a count font of 12, no forwarded post and the action bar
// of 36, this gives 16 + 40 + 60 + 15 + 14 + 15 + 36 + 10 = 206. The drawn card is 196 high; the
// last 10 are the space below it in the row.
double MicroblogBaseWeiboCell::calculateCellHeightWithUIMicroblog(const UIMicroblogInfo& post) {
  changeFont();
  double height = MicroblogCellPersonRow::getPersonInfoViewHeight() + kPartTop;
  height += MicroblogCellContentView::getWeiboContentViewHeightWithUIMicroblogInfo(post, pageType_) + kGap;
  if (post.microblog.rootMicroBlogStatus != 0) {
    const double root = post.uiRootMicroblog
                            ? MicroblogCellContentView::getWeiboContentViewHeightWithUIMicroblogInfo(
                                  *post.uiRootMicroblog, pageType_)
                            : 0;
    // One gap belongs to the forwarded part itself, below its body, and the other separates it
    // from the next row. Both are counted even when the root post is absent and its body measures
    // 0, as the drawing does.
    height += root + kGap + kGap;
  }
  // The location button shares this row, so its own font adds nothing to the height.
  height += glanceFont().pointSize() + 2 + kGap;
  height += pageType_ == kDetailPageType ? kDetailBottom : MicroblogCellBottomBar::kHeight;
  return height + kCardBottom;
}

// The width comes from the card as it stands, so the card must have its width before a draw; the
// draw changes only the card's height. The other steps rely on this as well.
double MicroblogBaseWeiboCell::drawPersonInfoWithHeight(double y, const UIMicroblogInfo& post) {
  const double height = MicroblogCellPersonRow::getPersonInfoViewHeight();
  personInfoView_->setFrame(plat::Rect{0, y, microBlogBbView()->frame().size.width, height});
  personInfoView_->drawPersonInfoWithContentInfo(post, pageType_);
  return height;
}

double MicroblogBaseWeiboCell::drawContentViewWithHeight(double y, const UIMicroblogInfo& post) {
  const double height =
      MicroblogCellContentView::getWeiboContentViewHeightWithUIMicroblogInfo(post, pageType_);
  weiboContentView_->setFrame(plat::Rect{0, y, microBlogBbView()->frame().size.width, height});
  weiboContentView_->drawWeiboContentViewWithUIMicroblogInfo(post, pageType_);
  return height;
}

// Status 0 means there is nothing forwarded. The part is then emptied and hidden, since a reused
// cell may still show the one of the post before. The height answered includes one gap below the
// body.
double MicroblogBaseWeiboCell::drawOriginalContentViewWithHeight(double y, const UIMicroblogInfo& post) {
  if (post.microblog.rootMicroBlogStatus == 0) {
    originalContentView_->setFrame(plat::Rect{});
    originalContentView_->setHidden(true);
    return 0;
  }
  const auto& root = post.uiRootMicroblog;
  const double height =
      (root ? MicroblogCellContentView::getWeiboContentViewHeightWithUIMicroblogInfo(*root, pageType_) : 0) +
      kGap;
  originalContentView_->setFrame(plat::Rect{0, y, microBlogBbView()->frame().size.width, height});
  if (root) originalContentView_->drawWeiboContentViewWithUIMicroblogInfo(*root, pageType_);
  originalContentView_->setHidden(false);
  return height;
}

double MicroblogBaseWeiboCell::drawGeo(double y, const std::string& name) {
  const plat::Font font = locationFont();
  // A post without a place shows no pin: an empty button would still draw its image.
  lbsAddressButton_->setHidden(name.empty());
  if (name.empty()) {
    // The zero width matters to drawGlanceNum, which takes it as the sign that the count may start
    // at the left edge.
    lbsAddressButton_->setFrame(plat::Rect{});
    lbsAddressButton_->setTitle("");
  } else {
    const double width = plat::TextMetrics::width(name, font);
    lbsAddressButton_->setTitle(name);
    // The 30 beyond the text leaves room for the pin image and the insets of image and title.
    lbsAddressButton_->setFrame(plat::Rect{10, y, width + 30, font.pointSize() + 2});
  }
  // A tap that could open nothing is not offered.
  lbsAddressButton_->setUserInteractionEnabled(
      MicroBlogComponentSettings::current().LOCATION_COMPONENT_INSTALLED);
  return font.pointSize() + 2;
}

// Has to run after drawGeo, because it reads the width of the location button and may shorten it.
// The count is never cut; a long place name gives way and is truncated at its tail.
double MicroblogBaseWeiboCell::drawGlanceNum(double y, std::uint32_t glanceNum) {
  const plat::Font font = glanceFont();
  const std::string text = plat::formatText(MicroBlogComponentHelper::localizedString(kGlanceFormatKey),
                                            {std::to_string(glanceNum)});
  glanceNumLabel_->setText(text);
  const double w = plat::TextMetrics::width(text, font);
  const double c = microBlogBbView()->frame().size.width;
  plat::Rect button = lbsAddressButton_->frame();
  const double b = button.size.width;
  double x;
  // On a card 300 wide with a count 60 wide, a button of 200 needs 305, so it shrinks to 195, ends
  // at 205, and the count starts at 230, 10 short of the right edge. A button of 100 fits, and the
  // count follows 25 behind it at 135.
  if (w + (b + 20) + 25 > c) {
    button.size.width = c - 20 - w - 25;
    lbsAddressButton_->setFrame(button);
    x = c - 10 - w;
  } else {
    x = b > 0 ? b + 10 + 25 : 10;
  }
  glanceNumLabel_->setFrame(plat::Rect{x, y, w, font.pointSize() + 2});
  return font.pointSize() + 2;
}

// Reads the stored post rather than taking one, so uiMicroblog_ must be set before this step.
double MicroblogBaseWeiboCell::drawActionButton(double y) {
  if (!bottomView_) return 0;
  bottomView_->setFrame(
      plat::Rect{0, y, microBlogBbView()->frame().size.width, MicroblogCellBottomBar::kHeight});
  if (uiMicroblog_) {
    bottomView_->drawBottomView(*uiMicroblog_);
    bottomView_->changePraiseImage(uiMicroblog_->microblog.isPraised, uiMicroblog_->microblog.praiseNumber);
  }
  bottomView_->layoutIfNeeded();
  return MicroblogCellBottomBar::kHeight;
}

void MicroblogBaseWeiboCell::drawCellWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) {
  changeFont();
  uiMicroblog_ = post;
  // Without a post the old picture stays, but the stored post is gone, so the cell's own tap
  // handlers do nothing.
  if (!post) return;
  const auto& card = microBlogBbView();
  double y = kPartTop;
  y += drawPersonInfoWithHeight(y, *post);
  y += drawContentViewWithHeight(y, *post) + kGap;
  if (post->microblog.rootMicroBlogStatus != 0) {
    y += drawOriginalContentViewWithHeight(y, *post) + kGap;
  } else {
    // Called only to hide the part; its height is 0 and no gap is added.
    drawOriginalContentViewWithHeight(y, *post);
  }
  // The height drawGeo answers is dropped on purpose: button and count stand side by side at the
  // same y, and drawGlanceNum moves y on for both.
  drawGeo(y, placeName(post->microblog.geoInfo ? post->microblog.geoInfo->address : std::string()));
  y += drawGlanceNum(y, post->microblog.glanceNumber) + kGap;
  if (pageType_ != kDetailPageType) {
    y += drawActionButton(y);
  } else {
    y += kDetailBottom;
  }
  // The card needs its final height before the hot look is applied, because the medal picture is
  // sized from the card's frame.
  plat::Rect frame = card->frame();
  frame.size.height = y;
  card->setFrame(frame);

  if (post->type == 2) {
    card->setImage(stretchable(kWrongCard, Insets{9, 5, 9, 5}));
    honorImageView_->setFrame(plat::Rect{});
    honorImageView_->setImage(plat::Image());
    return;
  }
  // Back to the plain look first: with the hot look switched off in the settings nothing below
  // runs, and a reused cell would keep the card and medal of an earlier post.
  card->setImage(stretchable(kNormalCard, Insets{26, 5, 50, 5}));
  honorImageView_->setFrame(plat::Rect{});
  honorImageView_->setImage(plat::Image());
  if (MicroBlogComponentSettings::current().PROPERTY_MICROBLOG_HOT_BGVIEW_SHOW) {
    refreshMicroBlogBgViewWithUIMciroblogInfo(*post, 0);
    refreshPersonalInfo(*post, 0);
  }
}

// Each level is the first count of its look. With the fallback levels 19 is normal, 20 and 49 are
// copper, 50 and 89 silver, and 90 gold.
void MicroblogBaseWeiboCell::applyHotLook(std::uint32_t praiseCount) {
  const HotLevels levels = hotLevels();
  const auto n = static_cast<long long>(praiseCount);
  const auto& card = microBlogBbView();
  // The medal is cleared before the choice, so that a count that has dropped below the first level
  // leaves none behind.
  honorImageView_->setFrame(plat::Rect{});
  honorImageView_->setImage(plat::Image());
  const char* medal = nullptr;
  if (n < levels.one) {
    card->setImage(stretchable(kNormalCard, Insets{26, 5, 50, 5}));
  } else if (n < levels.two) {
    card->setImage(stretchable(kCopperCard, Insets{26, 5, 50, 5}));
    medal = kCopperMedal;
  } else if (n < levels.three) {
    // The insets follow each picture: they keep its top and bottom parts unstretched, so a new
    // picture needs insets of its own.
    card->setImage(stretchable(kSilverCard, Insets{62, 5, 24, 5}));
    medal = kSilverMedal;
  } else {
    card->setImage(stretchable(kGoldCard, Insets{58, 5, 32, 5}));
    medal = kGoldMedal;
  }
  if (!medal) return;
  const plat::Rect frame = card->frame();
  // The medal picture stays inside the card's border, 3 in from the sides and 1 from top and
  // bottom.
  honorImageView_->setFrame(plat::Rect{3, 1, frame.size.width - 6, frame.size.height - 2});
  honorImageView_->setImage(MicroBlogComponentHelper::imageNamed(medal).stretchableImage(20, 90));
}

void MicroblogBaseWeiboCell::refreshMicroBlogBgViewWithUIMciroblogInfo(const UIMicroblogInfo& post, long) {
  // A post of type 2 keeps the wrong card whatever its praise count is.
  if (post.type == 2) return;
  applyHotLook(post.microblog.praiseNumber);
}

// The medal is set together with the card (applyHotLook); kept as the step the detail page calls.
void MicroblogBaseWeiboCell::refreshPersonalInfo(const UIMicroblogInfo&, long) {}

// The praised flag comes from the caller but the count from the stored post, so the count must be
// brought up to date before the call.
void MicroblogBaseWeiboCell::changePraiseImage(bool praised) {
  if (!uiMicroblog_) return;
  const std::uint32_t count = uiMicroblog_->microblog.praiseNumber;
  if (bottomView_) bottomView_->changePraiseImage(praised, count);
  if (!MicroBlogComponentSettings::current().PROPERTY_MICROBLOG_HOT_BGVIEW_SHOW || uiMicroblog_->type == 2)
    return;
  const HotLevels levels = hotLevels();
  const auto n = static_cast<long long>(count);
  for (const long long level : {levels.one, levels.two, levels.three}) {
    // A tap moves the count by one, so the look can change only on reaching a level or falling
    // just below it. For level 20, going from 19 to 20 brings copper and going from 20 to 19
    // brings the normal card back; at 25 nothing needs redrawing.
    if (n == level || n == level - 1) {
      applyHotLook(count);
      return;
    }
  }
}

// Answers the name the author row holds, so it follows the last post drawn there.
std::string MicroblogBaseWeiboCell::getUserName() const {
  return personInfoView_->userName();
}

void MicroblogBaseWeiboCell::onOrigionalInfoClick() {
  // A forwarded part is drawn for any status other than 0, but only status 1 can be opened.
  if (!uiMicroblog_ || uiMicroblog_->microblog.rootMicroBlogStatus != 1) return;
  if (const auto handler = delegate()) handler->origionalInfoClick(uiMicroblog_->uiRootMicroblog);
}

void MicroblogBaseWeiboCell::onClickLBSAddressButton() {
  if (!uiMicroblog_) return;
  if (const auto handler = delegate()) handler->onClickLBSAddressBtn(uiMicroblog_);
}

// Count and button change before the delegate is told. The post's isPraised is not written here,
// so the delegate receives the new count together with the flag from before the tap.
void MicroblogBaseWeiboCell::praiseMicroblog() {
  if (!uiMicroblog_ || uiMicroblog_->type != 0) return;
  auto& record = uiMicroblog_->microblog;
  const bool praised = record.isPraised;
  // Never below 0: the local flag and the count can disagree.
  if (praised) {
    if (record.praiseNumber > 0) --record.praiseNumber;
  } else {
    ++record.praiseNumber;
  }
  changePraiseImage(!praised);
  if (const auto handler = delegate()) handler->praiseMicroblog(uiMicroblog_);
}

// The delegate gets the change actually made to the count: 1, -1, or 0 when a favourite is taken
// back while the count already stands at 0. As with praise, isFavorited keeps its old value here.
void MicroblogBaseWeiboCell::favoriteMicroblog() {
  if (!uiMicroblog_ || uiMicroblog_->type != 0) return;
  auto& favorite = *uiMicroblog_->microblogFavorite;
  const std::uint64_t before = favorite.favoriteNum;
  if (favorite.isFavorited) {
    if (favorite.favoriteNum > 0) --favorite.favoriteNum;
  } else {
    ++favorite.favoriteNum;
  }
  if (bottomView_) bottomView_->changeFavoriteImage(!favorite.isFavorited, favorite.favoriteNum);
  // Both counts are made signed before subtracting; unsigned, 4 - 5 would wrap to a huge number.
  const auto countChange =
      static_cast<std::int64_t>(favorite.favoriteNum) - static_cast<std::int64_t>(before);
  if (const auto handler = delegate()) handler->favoriteMicroBlog(uiMicroblog_, getUserName(), countChange);
}

void MicroblogBaseWeiboCell::commentMicroblog() {
  if (!uiMicroblog_ || uiMicroblog_->type != 0) return;
  if (const auto handler = delegate()) handler->commentMicroblog(uiMicroblog_);
}

void MicroblogBaseWeiboCell::forwardMicroblog() {
  if (!uiMicroblog_ || uiMicroblog_->type != 0) return;
  // A post with status 2 is answered with a tip, and the delegate is not called.
  if (uiMicroblog_->microblog.status == 2) {
    auto alert = std::make_shared<plat::AlertView>(
        "", MicroBlogComponentHelper::localizedString(UIMicroblogInfo::kForwardTipKey),
        MicroBlogComponentHelper::localizedString(kForwardAlertButtonKey));
    alert->show();
    return;
  }
  if (const auto handler = delegate()) handler->forwardMicroblog(uiMicroblog_, getUserName());
}
