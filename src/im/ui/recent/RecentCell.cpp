/*
 * Builds and lays out one row of the recent-chat list and works out the row height the rows share.
 * The constructor makes the views; showRecentInfo() then binds a conversation and sets the
 * colours, separator and swipe buttons, and marks the row for layout. layoutSubviews() measures
 * the current fonts and texts and places the views, finishing with the content line, whose place
 * depends on the title's frame. The avatar size found there is kept in userHeadWidth_, which the
 * verified mark and the status icon reuse when they are placed outside a layout pass. Avatar taps
 * and badge drags go out through the weak recentDelegate.
 */
#include "im/ui/recent/RecentCell.h"

#include <algorithm>
#include <cmath>

#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/recent/RecentSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

// Row height shared by the cells, in points; a value below 1 means it has not been measured yet.
double kCachedCellHeight = 0;

// What parts a title (or its verified mark) from the time: a truncated title's "…" ends where
// the reader still sees the time apart from it.
constexpr double kTitleTimeGap = 8;

// Handed to ResetRegistry by refreshCellHeight(), so that after a reset getCellHeight() measures
// afresh.
void forgetCellHeight() {
  kCachedCellHeight = 0;
}

std::int64_t storedFontStep() {
  return plat::UserDefaults::standard()->integerForKey(IMBundleManager::kFontSizeDefaultsKey);
}

// Takes the skin's size straight from IMBundleManager, because the static height functions run
// without a cell and so without a RecentCellLook.
double skinSize(const char* key) {
  return IMBundleManager::fontWithKey(key).pointSize();
}

// Decides the row's background. A stickTime of 0 does not count here, while hasStickTime(), which
// picks the pin button, accepts any number.
bool isOnTop(const IMSConversation& conversation) {
  const auto ext = conversation.ext();
  return ext && (*ext)["stickTime"].isNumber() && (*ext)["stickTime"].doubleValue() > 0;
}

bool hasStickTime(const IMSConversation& conversation) {
  const auto ext = conversation.ext();
  return ext && (*ext)["stickTime"].isNumber();
}

}  // namespace

double RecentCell::getSystemFontLineHeight(double size) {
  return std::ceil(plat::TextMetrics::lineHeight(plat::Font::systemFont(size)));
}

// The cache is not compared with the stored font step, so a change of font size reaches this value
// through a call to refreshCellHeight().
double RecentCell::getCellHeight() {
  if (kCachedCellHeight < 1) refreshCellHeight();
  return kCachedCellHeight;
}

// Sums the two text lines and 28 points of spacing: 10.5 above the title, 6.5 between the lines
// and 11 below. Font step 1 leaves the skin's sizes as they are (-1 + 1) and step 3 adds two
// points. layoutSubviews() uses the same 28, so change both together or the avatar no longer fits
// the row.
void RecentCell::refreshCellHeight() {
  plat::ResetRegistry::addOnce<&forgetCellHeight>();
  const double n = static_cast<double>(storedFontStep());
  kCachedCellHeight = std::ceil(getSystemFontLineHeight(skinSize("character_thick_2") - 1 + n) + 28 +
                                getSystemFontLineHeight(skinSize("character_5") - 1 + n));
}

// reuseIdentifier is copied, not moved, into the base and the member, because the body compares it
// again further down. shared_from_this() cannot be used in here, so the badge's delegate is set
// later, in setNotifyNum().
RecentCell::RecentCell(std::string reuseIdentifier, std::shared_ptr<RecentCellLook> look)
    : plat::TableViewCell(Style::Default, reuseIdentifier),
      look_(look ? std::move(look) : std::make_shared<RecentCellLook>()),
      identifierInUse_(reuseIdentifier) {
  currentFontIndex_ = storedFontStep();
  const auto content = contentView();
  content->setBackgroundColor(look_->colorOr("recent_cell_bg_color", "color_7"));
  auto selected = std::make_shared<plat::View>();
  selected->setBackgroundColor(look_->color("color_8"));
  setSelectedBackgroundView(selected);

  avatar_ = std::make_shared<CircleAvatarView>();
  // The button is a subview of the avatar, and touches reach it through a parent that accepts
  // them.
  avatar_->setUserInteractionEnabled(true);
  content->addSubview(avatar_);
  avatarButton_ = std::make_shared<plat::Button>();
  avatarButton_->setAccessibilityLabel("avatar");
  avatar_->addSubview(avatarButton_);
  // The button lives and dies with this cell.
  avatarButton_->addTarget([this](plat::Control&) { avatarDidClick(); }, plat::kTouchUpInside);

  badgeView_ = std::make_shared<CountBubble>();
  content->addSubview(badgeView_);
  badgeView_->setHidden(true);
  // Added after the badge so that it lies above it and can take the drag.
  draggableBadgeView_ = IMDraggableBadgeView::initWithFrame({});
  draggableBadgeView_->setOriginBadgeView(badgeView_);
  content->addSubview(draggableBadgeView_);

  titlePrefixImageView_ = std::make_shared<plat::ImageView>();
  titlePrefixImageView_->setHidden(true);
  content->addSubview(titlePrefixImageView_);

  nameLabel_ = std::make_shared<plat::Label>();
  nameLabel_->setTextColor(look_->color("color_1"));
  nameLabel_->setHighlightedTextColor(look_->color("color_7"));
  content->addSubview(nameLabel_);

  ivAuth_ = std::make_shared<plat::ImageView>(look_->image("recent_cell_auth.png"));
  // The mark keeps its picture from here on and is hidden by an empty frame rather than by
  // setHidden(); showing it means giving it a frame.
  ivAuth_->setFrame({});
  content->addSubview(ivAuth_);

  timeLabel_ = std::make_shared<plat::Label>();
  timeLabel_->setTextColor(look_->color("color_4"));
  timeLabel_->setHighlightedTextColor(look_->color("color_7"));
  timeLabel_->setTextAlignment(plat::TextAlignment::Right);
  content->addSubview(timeLabel_);

  messageStatusView_ = std::make_shared<plat::ImageView>();
  content->addSubview(messageStatusView_);

  contentLabel_ = std::make_shared<plat::Label>();
  contentLabel_->setNumberOfLines(1);
  contentLabel_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  contentLabel_->setTextColor(look_->color("color_4"));
  contentLabel_->setHighlightedTextColor(look_->color("color_7"));
  contentLabel_->setUserInteractionEnabled(false);
  content->addSubview(contentLabel_);

  bottomLineView_ = std::make_shared<plat::ImageView>();
  content->addSubview(bottomLineView_);

  // No buttons exist yet, so this just records the row's kind. Any identifier other than the
  // official one is noted as the default one.
  rightButtons(reuseIdentifier == officialAccountIdentifier());
  reSetLabelsFont();
}

// The swipe buttons show only when a row is swiped: they are made the first time they are asked
// for, with the titles the row's state gave them so far.
const std::vector<std::shared_ptr<plat::Button>>& RecentCell::visibleButtons() const {
  if (rightButtons_.empty()) {
    // The order is fixed: 0 is the account action, 1 the pin action, 2 delete.
    // pickVisibleButtons() and configRightButtons() address the buttons by these positions.
    for (const auto& [colour, key] :
         {std::pair{"color_5", accountTitleKey_}, std::pair{"color_5", pinTitleKey_},
          std::pair{"color_13", "RecentCell_btn_Title_Delete"}}) {
      auto button = std::make_shared<plat::Button>(plat::Rect{0, 0, kButtonWidth, 0});
      button->setBackgroundColor(look_->color(colour));
      button->setTitle(look_->text(key));
      rightButtons_.push_back(button);
    }
    pickVisibleButtons();
  }
  return visibleButtons_;
}

// An official row shows account, pin, delete; an ordinary row shows pin, delete.
// configRightButtons() fills leftSlideTags_ in the same order, and the two lists must stay in step
// because a button's action is found by its position.
void RecentCell::pickVisibleButtons() const {
  visibleButtons_.clear();
  if (rightButtons_.empty()) return;
  if (official_) visibleButtons_.push_back(rightButtons_[0]);
  visibleButtons_.push_back(rightButtons_[1]);
  visibleButtons_.push_back(rightButtons_[2]);
}

// Null keeps the present look, so look_ always points to one. Views already coloured are not
// repainted here.
void RecentCell::setLook(std::shared_ptr<RecentCellLook> look) {
  if (look) look_ = std::move(look);
}

void RecentCell::setAvatarSource(std::string source) {
  avatarSource_ = std::move(source);
  avatar_->setAccessibilityLabel(avatarSource_);
  // A row's own load follows a "kind:id" source; a picture of the skin stands alone, and no
  // earlier row's load may land over it.
  if (avatarSource_.find(':') == std::string::npos) {
    avatar_->cancelCurrentURLImageLoad();
    avatar_->setImage(look_->image(avatarSource_));
  }
}

// The line heights come from the labels' fonts, so a font change also needs a new layout.
void RecentCell::reSetLabelsFont() {
  currentFontIndex_ = storedFontStep();
  nameLabel_->setFont(look_->font("character_thick_2", currentFontIndex_));
  contentLabel_->setFont(look_->font("character_5", currentFontIndex_));
  timeLabel_->setFont(look_->font("character_7", currentFontIndex_));
  setNeedsLayout();
}

double RecentCell::titleLineHeight() const {
  return std::ceil(plat::TextMetrics::lineHeight(nameLabel_->font()));
}
double RecentCell::contentLineHeight() const {
  return std::ceil(plat::TextMetrics::lineHeight(contentLabel_->font()));
}

// Switches between the two-button and three-button sets. The identifier is recorded so that
// configRightButtons() can skip the switch while the row's kind stays the same.
void RecentCell::rightButtons(bool official) {
  official_ = official;
  pickVisibleButtons();
  identifierInUse_ = official ? officialAccountIdentifier() : defaultIdentifier();
}

// Chooses titles and tags from the conversation's state; without a conversation the row gets the
// ordinary pin and delete pair. The title keys are stored even when the buttons are not made yet,
// since visibleButtons() reads them on first use. For example, an account of type 4 that is not
// visible, in a conversation with a stickTime, gives the tags 3, 1, 5.
void RecentCell::configRightButtons() {
  const auto account = conversation ? RecentSDK::shared()->officialAccount(*conversation) : std::nullopt;
  const std::string wanted = account ? officialAccountIdentifier() : defaultIdentifier();
  if (wanted != identifierInUse_) rightButtons(account.has_value());
  leftSlideTags_.clear();
  if (account) {
    int tag = kRecentTagUnConcern;
    const char* key = "RecentCell_btn_Title_UnConcern";
    if (account->type == 4) {
      tag = account->isVisible ? kRecentTagCancelCollect : kRecentTagCollect;
      key = account->isVisible ? "RecentViewController_RecentCell_Cancel_Collection"
                               : "PublicAccountDetailViewController_collection";
    }
    accountTitleKey_ = key;
    if (!rightButtons_.empty()) rightButtons_[0]->setTitle(look_->text(key));
    leftSlideTags_.push_back(tag);
  }
  const bool top = conversation && hasStickTime(*conversation);
  pinTitleKey_ = top ? "RecentCell_btn_Title_UnPutTop" : "RecentCell_btn_Title_PutTop";
  if (!rightButtons_.empty()) rightButtons_[1]->setTitle(look_->text(pinTitleKey_));
  leftSlideTags_.push_back(top ? kRecentTagUnPutTop : kRecentTagPutTop);
  leftSlideTags_.push_back(kRecentTagDelete);
}

// The conversation is stored before configRightButtons(), which reads it. With null, the buttons
// fall back to the ordinary pair and the colours, badge and separator stay as they were.
void RecentCell::showRecentInfo(const std::shared_ptr<IMSConversation>& c) {
  // A reused cell may still carry the fonts of an earlier setting, so the stored step is checked
  // at each fill.
  if (storedFontStep() != currentFontIndex_) reSetLabelsFont();
  conversation = c;
  configRightButtons();
  if (!c) return;
  contentView()->setBackgroundColor(isOnTop(*c) ? look_->colorOr("recent_cell_totop_color", "color_15")
                                                : look_->colorOr("recent_cell_bg_color", "color_7"));
  const bool muted = c->isMuteNotification();
  badgeView_->setBackgroundColor(look_->color(muted ? "color_5" : "color_13"));
  // The muted badge's light grey would hide white figures: they are drawn dark on it.
  badgeView_->setTextColor(muted ? look_->color("color_1") : plat::Color::whiteColor());
  draggableBadgeView_->refreshBadgeViewUI();
  if (const auto latest = c->latestMessage()) messageStatus = latest->status;
  const auto delegate = recentDelegate.lock();
  if (delegate) {
    // No answer leaves the separator picture as it is.
    if (const auto odd = delegate->isOddLine(c)) {
      separatorImage_ = *odd ? "config_separate_line1.png" : "config_separate_line2.png";
      bottomLineView_->setImage(look_->resizableImage(separatorImage_));
    }
  }
  // Without a delegate or an answer the row counts as not the last, and its separator stays
  // visible.
  const auto last = delegate ? delegate->isLastConversation(c) : std::nullopt;
  bottomLineView_->setHidden(last.value_or(false));
  setNeedsLayout();
}

// The cell must already be owned by a shared_ptr, or shared_from_this() throws. The count is
// capped at 2^30 so that it fits a 32-bit long, and zero turns dragging off.
void RecentCell::setNotifyNum(std::uint64_t number) {
  badgeView_->setNotifyNum(static_cast<long>(std::min<std::uint64_t>(number, 1u << 30)), 0);
  dragEnabled_ = number != 0;
  draggableBadgeView_->setEnableDrag(dragEnabled_);
  draggableBadgeView_->setDelegate(std::dynamic_pointer_cast<RecentCell>(shared_from_this()));
  // Comes after setNotifyNum() so that the dots are the text that remains: 99 keeps its figure,
  // 100 becomes "...". The new text can change the badge's width, hence the layout request.
  if (number >= 100) badgeView_->setText("...");
  setNeedsLayout();
}

void RecentCell::showTitlePrefixImage(const std::string& imageName) {
  if (imageName.empty()) {
    titlePrefixImageView_->setHidden(true);
  } else {
    titlePrefixImageView_->setImage(look_->image(imageName));
    titlePrefixImageView_->setHidden(false);
  }
  setNeedsLayout();
}

void RecentCell::onDragBadgeViewBegin() {
  draggedConversation_ = conversation;
}

// Falls back to the current conversation when no drag start was recorded. The stored pointer is
// cleared before the delegate runs, so a later drag cannot pick up this one's conversation.
void RecentCell::onDragBadgeViewDisappear() {
  const auto dragged = draggedConversation_ ? draggedConversation_ : conversation;
  draggedConversation_.reset();
  if (const auto delegate = recentDelegate.lock())
    delegate->onDraggableBadgeViewSetAllMessageReadForConversation(dragged);
}

// The event is tracked even when no delegate is set. Both callbacks run when the row has a
// conversation and a non-zero qwUid.
void RecentCell::avatarDidClick() {
  IMTrackEventManager::trackingEventName("IM_home_news", "头像");
  const auto delegate = recentDelegate.lock();
  if (!delegate) return;
  if (conversation) delegate->userfaceDidClickWithIndexPath(conversation);
  if (qwUid != 0) delegate->userfaceDidClickWithUid(qwUid);
}

// The height is fixed at 18 and the width is the text plus 10, but at least the height, so short
// texts give a circle: text 7 wide gives 18 by 18, text 14 wide gives 24 by 18. The text is
// measured in the content line's font and so grows with the font step.
plat::Size RecentCell::badgeViewSize() const {
  const double stroke = 0.5;
  const double height = 16 + 4 * stroke;
  const double text =
      std::ceil(plat::TextMetrics::width(badgeView_->text(), contentLabel_->font())) + 8 + 4 * stroke;
  return {std::max(text, height), height};
}

void RecentCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double w = contentView()->bounds().size.width;
  recentCellHeight_ = titleLineHeight() + 28 + contentLineHeight();
  // The avatar leaves 8 points above and below: text lines of 20 and 17 give a row of 65 and an
  // avatar of 49.
  userHeadWidth_ = recentCellHeight_ - 16;
  const double h = userHeadWidth_;
  avatar_->setFrame({10, 8, h, h});
  avatarButton_->setFrame({0, 0, h, h});
  const auto badge = badgeViewSize();
  const double bottom = contentView()->bounds().size.height;
  badgeView_->setFrame({w - 10 - badge.width, bottom - 14 - badge.height, badge.width, badge.height});
  // The touch area reaches 14 points around the badge; a drag under way places it itself.
  if (!draggableBadgeView_->isDragging()) {
    const plat::Rect b = badgeView_->frame();
    draggableBadgeView_->setFrame({b.origin.x - 14, b.origin.y - 14, b.size.width + 28, b.size.height + 28});
  }
  // The time is placed before the title because its width limits the title's.
  const double t = std::ceil(plat::TextMetrics::width(timeLabel_->text(), timeLabel_->font()));
  timeLabel_->setFrame({w - 10 - t, 10.5, t, std::ceil(plat::TextMetrics::lineHeight(timeLabel_->font()))});
  double x = 0;
  if (!titlePrefixImageView_->isHidden()) {
    titlePrefixImageView_->setFrame({h + 20, 10.5 + (titleLineHeight() - 17) / 2, 17, 17});
    // 17 points of icon and a gap of 6.
    x = 23;
  }
  // With w 375, h 49, t 40 and no prefix icon, the title starts at 69 and is 248 wide. It ends at
  // 317, 8 points before the time at 325.
  nameLabel_->setFrame({h + 20 + x, 10.5, w - (x + t + 10 + 20 + h) - kTitleTimeGap, titleLineHeight()});
  // Every pass hides the mark first, so a reused row does not keep the previous user's mark while
  // the lookup runs.
  ivAuth_->setFrame({});
  if (conversation && conversation->contactURI() && conversation->entityGroupType() == 0 &&
      conversation->contactURI()->getURIType() == 1) {
    const std::uint64_t uid = plat::Value(conversation->contactURI()->uriString()).unsignedLongLongValue();
    authLookup_ = uid;
    std::weak_ptr<RecentCell> weakSelf = std::static_pointer_cast<RecentCell>(shared_from_this());
    // The answer may arrive after the cell is gone or bound to another conversation, hence the
    // weak pointer and the second comparison of the uid. The callback sets frames directly: asking
    // for a new layout would hide the mark and start the lookup again, endlessly.
    RecentSDK::shared()->userInfo(uid, [weakSelf, uid](const std::optional<RecentUser>& user) {
      const auto self = weakSelf.lock();
      if (!self || !user || user->uid != uid || !user->verified || !self->conversation ||
          !self->conversation->contactURI() ||
          plat::Value(self->conversation->contactURI()->uriString()).unsignedLongLongValue() != uid)
        return;
      self->resetIVAuthFrameWithUserName(self->nameLabel_->text(), self->ivAuth_->image());
    });
  }
  // Has to follow the title's placement, because it reads the bottom of nameLabel_'s frame.
  updateMessageStatusView();
}

// Repeats the title arithmetic of layoutSubviews(), so the two must change together, and takes the
// mark's width plus 2 from the title. With the same row and a mark 14 wide the title gets 232
// points: a name 100 wide puts the mark at 171, while a truncated one puts it at 303, ending at
// 317, still 8 before the time.
void RecentCell::resetIVAuthFrameWithUserName(const std::string& name, const plat::Image& image) {
  const double w = contentView()->bounds().size.width;
  const double h = userHeadWidth_;
  const double x = titlePrefixImageView_->isHidden() ? 0 : 23;
  const double t = std::ceil(plat::TextMetrics::width(timeLabel_->text(), timeLabel_->font()));
  double titleWidth = w - (x + t + 10 + 20 + h) - kTitleTimeGap;
  const double iw = image ? image.width() : 0, ih = image ? image.height() : 0;
  if (image) titleWidth -= iw + 2;
  const plat::Rect title{h + 20 + x, 10.5, titleWidth, titleLineHeight()};
  nameLabel_->setFrame(title);
  const double n = std::min(plat::TextMetrics::width(name, nameLabel_->font()), titleWidth);
  ivAuth_->setFrame({title.origin.x + n + 2, title.origin.y + (titleLineHeight() - ih) / 2, iw, ih});
}

// Statuses 3 and 4 put a 20-point icon before the text, which moves 30 points right; other values
// clear the icon. In both cases the text ends at w - 20 - b, 10 points before a visible badge.
void RecentCell::updateMessageStatusView() {
  const double w = contentView()->bounds().size.width;
  const double h = userHeadWidth_;
  const double b = badgeView_->isHidden() ? 0 : badgeViewSize().width;
  const double top = nameLabel_->frame().maxY() + 6.5;
  if (messageStatus == 3 || messageStatus == 4) {
    contentLabel_->setFrame({h + 50, top, w - h - 70 - b, contentLineHeight()});
    messageStatusImage_ = messageStatus == 3 ? "chat_chatinterface_icon_send.png"
                          : isHighlighted()  ? "MessageSending_highlighted.png"
                                             : "MessageSending.png";
    messageStatusView_->setFrame({h + 20, top + (contentLineHeight() - 20) / 2, 20, 20});
    messageStatusView_->setImage(look_->image(messageStatusImage_));
  } else {
    contentLabel_->setFrame({h + 20, top, w - h - 40 - b, contentLineHeight()});
    messageStatusImage_.clear();
    messageStatusView_->setFrame({});
    messageStatusView_->setImage({});
  }
}

// The base class goes first because updateMessageStatusView() reads isHighlighted() to choose
// between the two pictures of status 4.
void RecentCell::setHighlighted(bool highlighted, bool animated) {
  plat::TableViewCell::setHighlighted(highlighted, animated);
  updateMessageStatusView();
}
