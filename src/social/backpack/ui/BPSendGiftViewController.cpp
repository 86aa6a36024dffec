/*
 * Builds the gift page in code and reacts to typing, taps, the keyboard and the two input panels.
 * viewDidLoad creates the backdrop and contentView_, then runs the three draw methods in an order
 * that matters, since each adds to views made before it. After that, contentView_'s vertical
 * position is the main shared state: keyboard notifications move it while a text input has the
 * focus, and showView or dismissKeyBoard moves it for the record and smiley panels. Wish edits,
 * typed or made by the smiley panel, pass through textViewDidChange, which removes broken smiley
 * tips and refreshes the count. Callbacks hold the page weakly, so a late one finds nothing and
 * does nothing.
 */
#include "social/backpack/ui/BPSendGiftViewController.h"

#include <algorithm>
#include <limits>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageColor.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextViewScrolling.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "uikit/QYVHexColors.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

// These heights must add up to kContentHeight: 57 above the centre view, a 65 gift row, a gap of
// 8, a 65 wish box, another 8 and the 46.5 bottom bar make 249.5. Changing one without the others
// makes the bar overlap the wish box or opens a larger gap.
constexpr double kHeadHeight = 59;
constexpr double kTitleBarHeight = 45.5;
constexpr double kCenterTop = 57;
constexpr double kRowHeight = 65;
constexpr double kGap = 8;
constexpr double kBottomHeight = 46.5;
constexpr double kAvatarSide = 59;
constexpr std::int64_t kGiftImageSize = 160;

plat::Image stretched(const std::string& name) {
  return zxu_stretchableImageWithCapInsets(BackpackUtil::imageNamed(name), {5, 5, 0, 0});
}

// A key without a colour leaves the label's current colour in place, so an incomplete skin still
// shows text.
void applyColor(const std::shared_ptr<plat::Label>& label, const std::string& key) {
  if (const auto color = BackpackUtil::colorWithKey(key)) label->setTextColor(*color);
}

std::shared_ptr<plat::Label> makeLabel(const plat::Font& font, const std::string& colorKey) {
  auto label = std::make_shared<plat::Label>();
  label->setFont(font);
  label->setBackgroundColor(plat::Color::clearColor());
  // The word count has no skin colour of its own: it keeps the label's default.
  if (!colorKey.empty()) applyColor(label, colorKey);
  return label;
}

// Returns 0 when there is no current user or it carries no user record.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

}  // namespace

// Leading blanks, an optional sign, then the leading digits; a value past the 64-bit range stays
// at its bound rather than wrapping.
std::int64_t BPSendGiftViewController::integerValue(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t\r\n\v\f");
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  std::int64_t value = 0;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // The test is done before multiplying, so value * 10 + digit never overflows. Once value is at
    // kMax, each further digit fails the test again and it stays there.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  // value lies between 0 and kMax, so the negation cannot overflow. For example " -12ab" gives
  // -12, and a lone sign gives 0.
  return negative ? -value : value;
}

BPSendGiftViewController::BPSendGiftViewController() = default;

BPSendGiftViewController::~BPSendGiftViewController() {
  // Drops the remaining subscriptions, including the text-change one that
  // removeObserverForUIKeyboard leaves alone. It passes the raw this because shared_from_this no
  // longer works during destruction.
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (wishTextView_) wishTextView_->setDelegate({});
}

// Works only while a shared_ptr owns the page; in the constructor shared_from_this would throw.
// That is why delegates, gestures and observers are set up from viewDidLoad onwards.
std::shared_ptr<BPSendGiftViewController> BPSendGiftViewController::self() {
  return std::static_pointer_cast<BPSendGiftViewController>(shared_from_this());
}

// The receiver's id and name and the gift must be set before this runs, because the draw methods
// copy them into the views once; setting them later does not update what is shown.
void BPSendGiftViewController::viewDidLoad() {
  const auto page = view();
  const double width = page->bounds().size.width;
  const double height = page->bounds().size.height;
  page->setBackgroundColor(plat::Color::clearColor());

  modalView_ = std::make_shared<plat::View>(page->bounds());
  modalView_->setBackgroundColor(plat::Color::blackColor().withAlpha(0.7));
  modalView_->setAutoresizingMask(plat::kFlexibleSize);
  addTapGestureRecognizerForView(modalView_);
  page->addSubview(modalView_);

  // The resting position, to which the content returns when neither keyboard nor panel is up. With
  // a page 568 high it is 568 - 249.5 - 140 = 178.5.
  initContentViewY_ = height - kContentHeight - kRecordPanelHeight;
  contentView_ = std::make_shared<plat::View>(plat::Rect{0, initContentViewY_, width, kContentHeight});
  addTapGestureRecognizerForView(contentView_);
  page->addSubview(contentView_);

  drawHeadView();
  drawGiftView();
  drawBottomView();
  wishTextView_->becomeFirstResponder();

  // If taking the focus has already gone through textViewShouldBeginEditing, the observers exist
  // and this call returns at once.
  addObserverForUIKeyboard();
  std::weak_ptr<BPSendGiftViewController> weak = self();
  // The handler ignores the notification's content and re-reads numberTextField_, so running it
  // for a change elsewhere only normalises the count again.
  plat::NotificationCenter::defaultCenter()->addObserver(self(), plat::kTextFieldTextDidChangeNotification,
                                                         [weak](const plat::Notification&) {
                                                           if (const auto me = weak.lock())
                                                             me->textFieldDidChange();
                                                         });
  // Needs both wishTextView_ from drawGiftView and wishWordCountLabel_ from drawBottomView, so it
  // comes after them. It shows the length of the gift's preset message before the user types.
  refreshMessageWordCount();
}

void BPSendGiftViewController::viewDidAppear(bool) {
  // Only the first appearance takes the focus; a later one leaves whatever input or panel was
  // active.
  if (appeared_) return;
  appeared_ = true;
  if (!wishTextView_->isFirstResponder()) wishTextView_->becomeFirstResponder();
}

// Every tapped view gets its own recognizer but all share one handler, which tells them apart by
// the recognizer's view. Making the page the delegate as well puts each touch through
// shouldReceiveTouch.
void BPSendGiftViewController::addTapGestureRecognizerForView(const plat::ViewPtr& target) {
  std::weak_ptr<BPSendGiftViewController> weak = self();
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer& recognizer) {
    if (const auto me = weak.lock()) me->handleSingleFingerEvent(recognizer);
  });
  tap->setDelegate(std::static_pointer_cast<plat::GestureRecognizerDelegate>(self()));
  target->addGestureRecognizer(tap);
}

void BPSendGiftViewController::drawHeadView() {
  const double width = contentView_->bounds().size.width;
  auto head = std::make_shared<plat::View>(plat::Rect{0, 0, width, kHeadHeight});
  contentView_->addSubview(head);

  auto titleBar = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("sendgift_nav_bg.png"));
  titleBar->setFrame({0, kHeadHeight - kTitleBarHeight, width, kTitleBarHeight});
  titleBar->setUserInteractionEnabled(true);
  head->addSubview(titleBar);

  auto titleLeft = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("sendgift_nav_left_bg.png"));
  titleLeft->setFrame({0, 0, 53, kTitleBarHeight});
  titleBar->addSubview(titleLeft);
  auto title = makeLabel(plat::Font::boldSystemFont(14), "sendgift_title");
  title->setText(BackpackUtil::localizedString("BPSendGiftViewController_Label_Title_SendTo"));
  title->setFrame({(53 - 40) / 2.0, (kTitleBarHeight - 30) / 2, 40, 30});
  title->setTextAlignment(plat::TextAlignment::Center);  // clear of the bar's rounded left edge
  titleLeft->addSubview(title);

  // Starts 2 points above the head and ends at 57, exactly where the centre view begins, so the
  // circle rises over the title bar, whose top is at 13.5.
  avatarImageView_ = std::make_shared<UCECircleAvatarView>(
      plat::Rect{width - 10 - kAvatarSide, -2, kAvatarSide, kAvatarSide});
  avatarImageView_->setBorderWidth(1);
  avatarImageView_->setBorderColor(plat::Color::whiteColor());
  avatarImageView_->setAvatarWithUid(sendToId_, BackpackUtil::imageNamed("backpack_person_default_avatar"));
  addTapGestureRecognizerForView(avatarImageView_);
  head->addSubview(avatarImageView_);

  personNameLabel_ = makeLabel(plat::Font::boldSystemFont(16), "sendgift_personName");
  personNameLabel_->setTextAlignment(plat::TextAlignment::Right);
  // Fills the space between the title and the avatar: a width of 320 leaves 320 - 10 - 59 - 10 -
  // 65 = 176. The lower bound of 0 keeps a very narrow page from producing a negative width.
  personNameLabel_->setFrame({65, 0, std::max(0.0, width - 10 - kAvatarSide - 10 - 65), kTitleBarHeight});
  // A name made only of blanks counts as missing; the label is then filled from the user id
  // instead.
  if (!zxu_isEmptyShouldTrimBlankCharacter(sendToName_, true))
    personNameLabel_->setText(sendToName_);
  else
    UCUserInterface::setTextWithUid(personNameLabel_, sendToId_);
  titleBar->addSubview(personNameLabel_);
}

void BPSendGiftViewController::drawGiftView() {
  const double width = contentView_->bounds().size.width;
  // Begins 2 points above the head's lower edge and is added after it, so it covers the last 2
  // points of the title bar.
  centerView_ = std::make_shared<plat::View>(plat::Rect{0, kCenterTop, width, kContentHeight - kCenterTop});
  centerView_->setBackgroundColor(qyv_colorWith8BitRed(0xf5, 0xf5, 0xf5));
  contentView_->addSubview(centerView_);

  const double rowWidth = width - 20;
  auto row = std::make_shared<plat::View>(plat::Rect{10, 0, rowWidth, kRowHeight});
  centerView_->addSubview(row);

  giftImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, (kRowHeight - 50) / 2, 50, 50});
  giftImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  // The item may have no type record. The image id, the name and the preset wish then each fall
  // back to an empty string instead of dereferencing null.
  const std::string fileId = gift_.bpItemType ? gift_.bpItemType->imageFileId : std::string();
  const std::string address = CSDentry::getDownURLWithSession("", fileId, "", kGiftImageSize).value_or("");
  plat::setImageWithURL(giftImageView_, address, BackpackUtil::imageNamed("backpack_default_loading.png"),
                        plat::WebImageManager::kRetryFailed,
                        [](const plat::Image&, const plat::Error& error, const std::string& url) {
                          if (error) ZXU_LOG_ERROR(kImageFailureLine, url, error.code);
                        });
  row->addSubview(giftImageView_);

  giftNameLabel_ = makeLabel(plat::Font::boldSystemFont(16), "sendgift_itemName");
  giftNameLabel_->setText(gift_.bpItemType ? gift_.bpItemType->title : std::string());
  giftNameLabel_->setFrame({60, (kRowHeight - 40) / 2, 130, 40});
  row->addSubview(giftNameLabel_);

  const plat::Rect countFrame{rowWidth - 50, (kRowHeight - 23) / 2, 50, 23};
  auto countBackground = std::make_shared<plat::ImageView>(stretched("sendgift_input_bg.png"));
  countBackground->setFrame(countFrame);
  row->addSubview(countBackground);
  // The field lies over its background image as a sibling with the same frame, so the two must be
  // moved together.
  numberTextField_ = std::make_shared<plat::TextField>(countFrame);
  numberTextField_->setFont(plat::Font::systemFont(13));
  if (const auto color = BackpackUtil::colorWithKey("sendgift_itemCount"))
    numberTextField_->setTextColor(*color);
  numberTextField_->setKeyboardType(plat::KeyboardType::NumberPad);
  numberTextField_->setTextAlignment(plat::TextAlignment::Center);
  numberTextField_->setContentVerticalAlignment(plat::ContentVerticalAlignment::Center);
  numberTextField_->setText("1");
  numberTextField_->setDelegate(std::static_pointer_cast<plat::TextFieldDelegate>(self()));
  row->addSubview(numberTextField_);

  auto countLabel = makeLabel(plat::Font::boldSystemFont(12), "sendgift_itemCount_label");
  countLabel->setText(BackpackUtil::localizedString("Backpack_Label_Title_Num"));
  countLabel->setTextAlignment(plat::TextAlignment::Right);
  // The caption is measured because its localized width varies; its right edge then always ends 6
  // points before the count box.
  const double labelWidth = countLabel->sizeThatFits({rowWidth, 40}).width;
  countLabel->setFrame({countFrame.origin.x - 6 - labelWidth, (kRowHeight - 40) / 2, labelWidth, 40});
  row->addSubview(countLabel);

  wishInputBgView_ = std::make_shared<plat::ImageView>(stretched("sendgift_input_bg.png"));
  wishInputBgView_->setFrame({10, kRowHeight + kGap, rowWidth, kRowHeight});
  wishInputBgView_->setUserInteractionEnabled(true);
  centerView_->addSubview(wishInputBgView_);

  wishTextView_ = std::make_shared<plat::TextView>(plat::Rect{0, 0, rowWidth, kRowHeight});
  wishTextView_->setBackgroundColor(plat::Color::clearColor());
  wishTextView_->setFont(plat::Font::systemFont(12));
  if (const auto color = BackpackUtil::colorWithKey("sendgift_wish")) wishTextView_->setTextColor(*color);
  wishTextView_->setText(gift_.bpItemType ? gift_.bpItemType->sendMessage : std::string());
  wishTextView_->setDelegate(std::static_pointer_cast<plat::TextViewDelegate>(self()));
  wishTextView_->setEditable(true);
  wishInputBgView_->addSubview(wishTextView_);
}

void BPSendGiftViewController::drawBottomView() {
  const double width = centerView_->bounds().size.width;
  auto bar = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("sendgift_bottom_bg.png"));
  // In a centre view 192.5 high the bar starts at 146, which is 8 below the wish box's end at 138.
  bar->setFrame({0, centerView_->bounds().size.height - kBottomHeight, width, kBottomHeight});
  bar->setUserInteractionEnabled(true);
  centerView_->addSubview(bar);

  // The page owns these buttons and the buttons own their handlers, so a strong capture would form
  // a cycle and the page would never be freed.
  std::weak_ptr<BPSendGiftViewController> weak = self();
  recordButton_ = std::make_shared<plat::Button>(plat::Rect{7.5, 0, 43.5, kBottomHeight});
  recordButton_->setImage(BackpackUtil::imageNamed("sendgift_btn_record.png"));
  recordButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->onShowRecordView();
      },
      plat::kTouchUpInside);
  bar->addSubview(recordButton_);

  smileyButton_ = std::make_shared<plat::Button>(plat::Rect{7.5 + 43.5, 0, 43.5, kBottomHeight});
  smileyButton_->setImage(BackpackUtil::imageNamed("sendgift_btn_smiley.png"));
  smileyButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->onShowSmileyView();
      },
      plat::kTouchUpInside);
  bar->addSubview(smileyButton_);

  sendButton_ = std::make_shared<plat::Button>(plat::Rect{width - 10 - 50, (kBottomHeight - 30) / 2, 50, 30});
  sendButton_->setBackgroundImage(BackpackUtil::imageNamed("sendgift_btn_normal.png"));
  sendButton_->setTitle(BackpackUtil::localizedString("BPSendGiftViewController_Button_Text_Send"));
  sendButton_->titleLabel()->setFont(plat::Font::boldSystemFont(13));
  if (const auto color = BackpackUtil::colorWithKey("sendgift_button_send_normal"))
    sendButton_->setTitleColor(*color, plat::kStateNormal);
  if (const auto color = BackpackUtil::colorWithKey("sendgift_button_send_click"))
    sendButton_->setTitleColor(*color, plat::kStateHighlighted);
  sendButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->onSend();
      },
      plat::kTouchUpInside);
  bar->addSubview(sendButton_);

  wishWordCountLabel_ = makeLabel(plat::Font::systemFont(12), "");
  wishWordCountLabel_->setTextAlignment(plat::TextAlignment::Right);
  // Ends 5 points left of the send button: with a width of 320 the label spans 155 to 255 and the
  // button starts at 260.
  wishWordCountLabel_->setFrame({width - 10 - 50 - 5 - 100, 0, 100, kBottomHeight});
  bar->addSubview(wishWordCountLabel_);
}

// ---- keyboard and panels

void BPSendGiftViewController::addObserverForUIKeyboard() {
  // Called from viewDidLoad and again whenever editing starts; the flag keeps a second call from
  // registering the handlers twice.
  if (observingKeyboard_) return;
  observingKeyboard_ = true;
  const auto center = plat::NotificationCenter::defaultCenter();
  std::weak_ptr<BPSendGiftViewController> weak = self();
  center->addObserver(self(), plat::kKeyboardWillShowNotification, [weak](const plat::Notification&) {
    if (const auto me = weak.lock()) me->keybordWillShow();
  });
  // Nothing to do on hiding: keyboardWillChangeFrame brings the content back down when the
  // keyboard's end frame lies at the bottom of the screen.
  center->addObserver(self(), plat::kKeyboardWillHideNotification, [](const plat::Notification&) {});
  center->addObserver(self(), plat::kKeyboardWillChangeFrameNotification,
                      [weak](const plat::Notification& n) {
                        if (const auto me = weak.lock()) me->keyboardWillChangeFrame(n.userInfo);
                      });
}

// Removes just the three keyboard names, so edits of the count are still observed. Clearing the
// flag lets the next start of editing subscribe again.
void BPSendGiftViewController::removeObserverForUIKeyboard() {
  observingKeyboard_ = false;
  const auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this, plat::kKeyboardWillShowNotification);
  center->removeObserver(this, plat::kKeyboardWillHideNotification);
  center->removeObserver(this, plat::kKeyboardWillChangeFrameNotification);
}

void BPSendGiftViewController::hideInputPanels() {
  if (recordView_) recordView_->setHidden(true);
  if (smileyView_) smileyView_->setHidden(true);
}

void BPSendGiftViewController::moveContentTo(double top, bool animated) {
  // The closure holds its own reference to the content view, so it does not depend on the page's
  // lifetime.
  const auto move = [content = contentView_, top] {
    plat::Rect frame = content->frame();
    frame.origin.y = top;
    content->setFrame(frame);
  };
  if (animated)
    plat::View::animate(kPanelAnimation, move);
  else
    move();
}

// The keyboard takes the place of an open panel. The content is not moved here; that is left to
// the frame change notification, which knows the keyboard's height.
void BPSendGiftViewController::keybordWillShow() {
  bOtherBordShow_ = false;
  hideInputPanels();
}

void BPSendGiftViewController::keyboardWillChangeFrame(const plat::Value& userInfo) {
  const plat::Rect end = plat::rectValue(userInfo[plat::kKeyboardFrameEndUserInfoKey]);
  const double height = view()->bounds().size.height;
  double target = initContentViewY_;
  // An end frame starting exactly at the screen's height means the keyboard is leaving, and the
  // target stays at the resting position. Otherwise the content sits on the keyboard: page 568 and
  // keyboard 216 give 568 - 249.5 - 216 = 102.5.
  if (end.origin.y != plat::Screen::main().bounds().size.height) {
    target = height - contentView_->frame().size.height - end.size.height;
  } else {
    hideInputPanels();
  }
  if (target != contentView_->frame().origin.y) moveContentTo(target, false);
}

void BPSendGiftViewController::onShowRecordView() {
  if (!recordView_) {
    const auto page = view();
    const plat::Rect bounds = page->bounds();
    recordView_ = BPSendGiftRecordView::create(
        {0, bounds.size.height - kRecordPanelHeight, bounds.size.width, kRecordPanelHeight});
    // Must start hidden, since showView ignores a panel that is already visible. The panel is
    // built on first use and kept for later ones.
    recordView_->setHidden(true);
    recordView_->setDelegate(std::static_pointer_cast<BPSendGiftRecordViewDelegate>(self()));
    recordView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
    page->addSubview(recordView_);
    recordView_->layoutIfNeeded();
  }
  if (!recordView_->isHidden()) return;
  // Just one panel may show at a time, as both occupy the bottom of the page.
  if (smileyView_ && !smileyView_->isHidden()) smileyView_->setHidden(true);
  showView(recordView_);
}

void BPSendGiftViewController::onShowSmileyView() {
  if (!smileyView_) {
    const plat::Rect bounds = view()->bounds();
    smileyView_ = QYVInputSmileyMainPanel::initWithFrame(
        {0, bounds.size.height - kSmileyPanelHeight, bounds.size.width, kSmileyPanelHeight},
        kQYVSmileyTabRecent | kQYVSmileyTabSystem | kQYVSmileyTabEmoji);
    smileyView_->setDelegate(std::static_pointer_cast<QYVInputSmileyDelegate>(self()));
    smileyView_->setHidden(true);
    // Runs once, when the panel is created, so the recent smileys belong to the user signed in at
    // that moment.
    QYVSmileyManager::instance()->loadRecentSmileyForLoginUser(signedInUid());
    view()->addSubview(smileyView_);
  }
  if (!smileyView_->isHidden()) return;
  if (recordView_ && !recordView_->isHidden()) recordView_->setHidden(true);
  showView(smileyView_);
}

// Swaps the keyboard for a panel. The caller has hidden the other panel already; this drops the
// focus, places the content right above the panel and then reveals it.
void BPSendGiftViewController::showView(const plat::ViewPtr& panel) {
  if (!panel || !panel->isHidden()) return;
  plat::scrollRangeToVisible(*wishTextView_, wishTextView_->selectedRange());
  // Must come before the focus is given up. Otherwise the keyboard's departure would reach
  // keyboardWillChangeFrame, which sends the content to its resting position and hides the panels.
  // The observers return when editing next begins.
  removeObserverForUIKeyboard();
  if (wishTextView_->isFirstResponder())
    wishTextView_->resignFirstResponder();
  else if (numberTextField_->isFirstResponder())
    numberTextField_->resignFirstResponder();
  const double height = view()->bounds().size.height;
  const plat::Rect content = contentView_->frame();
  const double panelHeight = panel->frame().size.height;
  // The difference is how far the content still has to move. On a page 568 high the smiley panel
  // needs 568 - 249.5 - 216 = 102.5, while the record panel needs 178.5, the resting position, so
  // content already at rest does not move.
  if (height - (content.origin.y + content.size.height) - panelHeight != 0)
    moveContentTo(height - content.size.height - panelHeight, true);
  panel->setHidden(false);
  bOtherBordShow_ = true;
}

// When an input has the focus, resigning it is enough, because the keyboard notification then
// moves the content down. An open panel sends no such notification, so that branch hides it and
// moves the content itself.
void BPSendGiftViewController::dismissKeyBoard() {
  if (wishTextView_->isFirstResponder()) {
    wishTextView_->resignFirstResponder();
  } else if (numberTextField_->isFirstResponder()) {
    numberTextField_->resignFirstResponder();
  } else if (bOtherBordShow_) {
    hideInputPanels();
    moveContentTo(initContentViewY_, true);
  }
  bOtherBordShow_ = false;
}

// showView may have dropped the keyboard observers; they must be back before the keyboard appears,
// or the content would not follow it and an open panel would stay visible.
bool BPSendGiftViewController::textViewShouldBeginEditing(plat::TextView&) {
  addObserverForUIKeyboard();
  return true;
}

bool BPSendGiftViewController::textFieldShouldBeginEditing(plat::TextField&) {
  addObserverForUIKeyboard();
  return true;
}

// ---- taps

bool BPSendGiftViewController::shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch& touch) {
  const auto touched = touch.view();
  // Touches that land on a button are left to the button. If the content's recognizer took them
  // too, a tap on the record button could also run dismissKeyBoard and hide the panel it had just
  // opened. The comparison is with the exact class name.
  return !(touched && touched->className() == "Button");
}

void BPSendGiftViewController::handleSingleFingerEvent(plat::GestureRecognizer& recognizer) {
  const auto target = recognizer.view();
  if (!target) return;
  // Code 0 tells the host that the user left without sending.
  if (target == modalView_) {
    onClose(0);
  } else if (target == contentView_) {
    dismissKeyBoard();
  } else if (target == voiceView_) {
    if (ZXUAudioPlayer::sharedInstance()->isPlaying())
      stopPlayAudio();
    else if (wavFilePath_)
      playAudio(*wavFilePath_);
  }
}

// ---- count and wish

void BPSendGiftViewController::textFieldDidChange() {
  const std::string text = numberTextField_->text();
  // A blank field is left alone so the user can clear it and type a new number; forcing "1" here
  // would make that impossible.
  if (zxu_isEmptyShouldTrimBlankCharacter(text, true)) return;
  // Rewrites the field within 1 and the number owned. With 5 items, "0" becomes "1", "12" becomes
  // "5" and "03" becomes "3".
  const std::int64_t n = integerValue(text);
  if (n < 1)
    numberTextField_->setText("1");
  else if (n > gift_.itemNum)
    numberTextField_->setText(std::to_string(gift_.itemNum));
  else
    numberTextField_->setText(std::to_string(n));
}

void BPSendGiftViewController::refreshMessageWordCount() {
  // Counts UTF-16 units, so an emoji outside the basic plane counts as 2 and a smiley counts its
  // whole tip with both brackets.
  wishWordCount_ = plat::text::utf16Length(wishTextView_->text());
  const std::string count = std::to_string(wishWordCount_);
  const std::string text =
      plat::formatText(BackpackUtil::localizedString("BPSendGiftViewController_Label_Title_Some_Words"),
                       {count, std::to_string(kWordLimit)});
  if (wishWordCount_ <= kWordLimit) {
    // Removes the red marking left from an earlier, too long wish before the plain text is set.
    wishWordCountLabel_->setAttributedText(std::nullopt);
    wishWordCountLabel_->setText(text);
    return;
  }
  plat::AttributedString marked(text);
  // Going over the limit does not block typing; it only colours the number. A count above 140 can
  // never be found inside the text "140", so the search cannot hit the limit by mistake.
  const std::size_t at = plat::text::find(text, count);
  if (at != plat::text::npos) marked.addColor({at, plat::text::utf16Length(count)}, plat::Color::redColor());
  wishWordCountLabel_->setText(text);
  wishWordCountLabel_->setAttributedText(marked);
}

void BPSendGiftViewController::textViewDidChange(plat::TextView& changed) {
  const std::string text = changed.text();
  if (!text.empty()) {
    // backupInputStr_ holds the text as it stood after the previous change, which is what shows
    // which character has just gone.
    if (backupInputStr_) processDeleteSmilelyToTextView(changed, *backupInputStr_);
    // Read again rather than taken from text, because the call above may have shortened the wish
    // by a whole tip.
    backupInputStr_ = changed.text();
  }
  refreshMessageWordCount();
}

// Compares the text before and after one deletion. With backup "Hi[ok]!" and the "]" deleted, the
// view holds "Hi[ok!" with the caret at 5. The "[" is found at 2, the tip is "ok", and if the
// manager knows it the wish becomes "Hi!" with the caret at 2.
void BPSendGiftViewController::processDeleteSmilelyToTextView(plat::TextView& textView,
                                                              const std::string& backup) {
  const std::u16string before = plat::text::toUTF16(backup);
  const std::u16string now = plat::text::toUTF16(textView.text());
  const std::size_t s = textView.selectedRange().location;
  // Goes on only if exactly one unit is gone and the old text had "]" at the caret. Checking s
  // against the old size first keeps before[s] within range.
  if (before.size() != now.size() + 1 || s >= before.size() || before[s] != u']') return;
  std::size_t left = std::u16string::npos;
  // Testing before decrementing visits s down to 0 without wrapping the unsigned index. The
  // nearest "[" wins, so in "[[ok]" the tip is "ok" and the first bracket stays.
  for (std::size_t i = s + 1; i-- > 0;) {
    if (before[i] == u'[') {
      left = i;
      break;
    }
  }
  if (left == std::u16string::npos) return;
  const std::u16string head = before.substr(0, left);
  const std::u16string rest = before.substr(left + 1);
  const std::u16string tail = before.substr(s + 1);
  const std::size_t close = rest.find(u']');
  if (close == std::u16string::npos) return;
  const std::u16string tip = rest.substr(0, close);
  const auto id = QYVSmileyManager::instance()->smileyIdForTip(plat::text::fromUTF16(tip));
  // Brackets the user typed around ordinary words name no smiley, so there only the "]"
  // disappears.
  if (!id || id->empty()) return;
  textView.setText(plat::text::fromUTF16(head + tail));
  // In the example above this is 5 - 2 - 1 = 2, the place where the "[" stood.
  textView.setSelectedRange({s - tip.size() - 1, 0});
}

// ---- smiley panel

void BPSendGiftViewController::replaceSelection(const std::string& insert) {
  const std::u16string units = plat::text::toUTF16(wishTextView_->text());
  plat::Range range = wishTextView_->selectedRange();
  // Both ends are clamped to the text, since substr throws when its start lies past the end. The
  // location has to be clamped first because the length's limit is computed from it.
  range.location = std::min(range.location, units.size());
  range.length = std::min(range.length, units.size() - range.location);
  const std::u16string added = plat::text::toUTF16(insert);
  const std::u16string result = units.substr(0, range.location) + added + units.substr(range.end());
  wishTextView_->setText(plat::text::fromUTF16(result));
  wishTextView_->setSelectedRange({range.location + added.size(), 0});
  // Called directly so that the backup and the count follow a change made in code.
  textViewDidChange(*wishTextView_);
}

void BPSendGiftViewController::systemSmileyDidSelectedStrId(const std::string& code) {
  const auto tip = QYVSmileyManager::instance()->smileyTipForStrId(code);
  if (!tip || tip->empty()) return;
  // The brackets are what processDeleteSmilelyToTextView later looks for to delete the smiley as
  // one piece.
  replaceSelection("[" + *tip + "]");
  plat::scrollRangeToVisible(*wishTextView_, wishTextView_->selectedRange());
}

void BPSendGiftViewController::emojiSmileyDidSelectedWithMsg(const std::string& emoji) {
  replaceSelection(emoji);
  plat::scrollRangeToVisible(*wishTextView_, wishTextView_->selectedRange());
}

// Deletes from the end of the wish, wherever the caret is.
void BPSendGiftViewController::smileyDidReturn() {
  const std::u16string units = plat::text::toUTF16(wishTextView_->text());
  if (units.empty()) return;
  // One unit goes by default, two when the last two units form an emoji from the manager's list,
  // so that a surrogate pair is not split.
  std::size_t cut = 1;
  if (units.size() >= 2) {
    const std::string lastTwo = plat::text::fromUTF16(units.substr(units.size() - 2));
    const auto& emoji = QYVSmileyManager::instance()->arrEmojiSmiley();
    if (std::find(emoji.begin(), emoji.end(), lastTwo) != emoji.end()) cut = 2;
  }
  const std::size_t length = units.size() - cut;
  wishTextView_->setText(plat::text::fromUTF16(units.substr(0, length)));
  wishTextView_->setSelectedRange({length, 0});
  // This also completes the deletion of a tip. From "Hi[ok]" only the "]" is cut above, with the
  // caret set to 5; given that text as backup, the change handler then removes the rest and leaves
  // "Hi" if the tip is known.
  textViewDidChange(*wishTextView_);
}

void BPSendGiftViewController::smileyViewOnSendMsg() {
  onSend();
}

// ---- closing

void BPSendGiftViewController::onClose(long code) {
  std::weak_ptr<BPSendGiftViewController> weak = self();
  // The host hears of the closing only once the page has been dismissed. Both the page and the
  // host are held weakly, so if either is gone by then, no call is made.
  dismissViewController(false, [weak, code] {
    const auto me = weak.lock();
    if (!me) return;
    if (const auto host = me->delegate_.lock()) host->onCloseSendGiftViewController(code);
  });
}
