/*
 * Builds an input bar from the chosen options and turns touches and typing into calls on its host
 * and container. Set-up creates one node per part; optional parts stay null when their flag is
 * off, so later code tests those pointers or runs from the button concerned. Text gathers in the
 * text view, onSendText checks and trims it, and processSendMsg cuts it up for the host. Voice and
 * text mode share one strip of the bar, and resizeChatInputViewToFit keeps bar, container and host
 * in step when the height changes.
 */
#include "uikit/input/QYVInputCustomToolPanel.h"

#include <cmath>
#include <cwctype>
#include <numeric>

#include "foundation/ZXULog.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/input/QYVInputPanelUtil.h"
#include "uikit/input/QYVPanelSetBadgeNotifyNumber.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

constexpr const char* kRecordKey = "QYVInputToolRecordNode_Record";
constexpr const char* kEndRecordKey = "QYVInputCustomToolPanel_EndRecord";
constexpr const char* kCountLimitedKey = "QYVInputCustomToolPanel_CountLimited";
// Used only to centre the buttons vertically; the button frames spell out 44 themselves, so both
// have to change together.
constexpr double kButtonHeight = 44;
constexpr double kSideButtonWidth = 39;

// One provider shared by all bars. Being a function-local static, it is constructed on first use
// and so does not depend on the order in which other statics are set up.
QYVInputCustomToolPanel::UserProvider& userProvider() {
  static QYVInputCustomToolPanel::UserProvider provider;
  return provider;
}
void clearUserProvider() {
  userProvider() = nullptr;
}

// Expects the text between the brackets, without "[" and "]". When the manager has no system
// smiley unit nothing counts as a tip, and processSendMsg then cuts at its ordinary limit.
bool isSystemTip(const std::u16string& text) {
  const auto unit = QYVSmileyManager::instance()->sysSmileyUnit();
  return unit && unit->tipKeyDict.count(plat::text::fromUTF16(text)) > 0;
}

// Text that cannot be read as a colour gives black instead of an empty optional.
plat::Color hex(const char* text) {
  return qyv_colorWithHexString(text).value_or(plat::Color::blackColor());
}

}  // namespace

// Creation.

std::shared_ptr<QYVInputCustomToolPanel> QYVInputCustomToolPanel::initWithFrame(
    plat::Rect frame, std::vector<std::string> imgNames, std::vector<std::string> titles,
    unsigned smileyType) {
  Options options;
  options.smileyType = smileyType;
  return initWithFrame(frame, std::move(imgNames), std::move(titles), options);
}

std::shared_ptr<QYVInputCustomToolPanel> QYVInputCustomToolPanel::initWithFrame(
    plat::Rect frame, std::vector<std::string> imgNames, std::vector<std::string> titles,
    const Options& options) {
  // The caller's options are copied so they can be made consistent before the bar sees them: a
  // word limit forces two buttons on, and without one wordMax is cleared, so maxWordCount()
  // answers 0.
  Options o = options;
  if (o.showWordLimit) {
    o.showSmiley = true;
    o.showMoreFunction = true;
  } else {
    o.wordMax = 0;
  }
  // Set-up is a separate step after make_shared because initToolPanel and makeButton call
  // shared_from_this(), which works only once a shared_ptr owns the bar.
  auto bar = std::make_shared<QYVInputCustomToolPanel>(frame, std::move(imgNames), std::move(titles), o);
  bar->setUpToolPanel();
  return bar;
}

// The provider is read while a bar sets up its smiley panel, so it has to be in place before the
// bar is created. The registered reset drops it again, and bars set up after that use
// kSharedRecentUser.
void QYVInputCustomToolPanel::setRecentSmileyUserProvider(UserProvider provider) {
  userProvider() = std::move(provider);
  plat::ResetRegistry::addOnce<&clearUserProvider>();
}

// Stores the options exactly as given and creates no views. The adjustments for the word limit and
// the set-up call are made in initWithFrame, so a bar should be created there.
QYVInputCustomToolPanel::QYVInputCustomToolPanel(plat::Rect frame, std::vector<std::string> imgNames,
                                                 std::vector<std::string> titles, const Options& options)
    : QYVInputToolPanel(frame),
      options_(options),
      imgNames_(std::move(imgNames)),
      titles_(std::move(titles)) {}

plat::ButtonPtr QYVInputCustomToolPanel::makeButton(plat::Rect frame, const std::string& normal,
                                                    const std::string& pressed,
                                                    void (QYVInputCustomToolPanel::*action)(plat::Control&)) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setImage(QYVInputPanelUtil::imageNamed(normal), plat::kStateNormal);
  button->setImage(QYVInputPanelUtil::imageNamed(pressed), plat::kStateHighlighted);
  // A flexible top margin keeps the button at its distance from the bottom edge while the bar
  // grows upwards with the text.
  button->setAutoresizingMask(plat::kFlexibleTopMargin);
  button->addTarget(std::static_pointer_cast<QYVInputCustomToolPanel>(shared_from_this()), action,
                    plat::kTouchUpInside);
  addSubview(button);
  return button;
}

// Lays the parts out from both ends towards the middle; what remains is the text area. With W =
// 320 and the default options the voice button ends at x = 44, the more-function button starts at
// 281 and the smiley button at 242, so the text area is 320 - 44 - 39 - 39 = 198 wide and ends
// exactly at 242.
void QYVInputCustomToolPanel::initToolPanel() {
  const double W = bounds().width();
  const double H = bounds().height();
  const double buttonY = (H - kButtonHeight) / 2;
  auto self = std::static_pointer_cast<QYVInputCustomToolPanel>(shared_from_this());

  if (options_.showHideButton) {
    hideNode_ = std::make_shared<QYVInputToolHideNode>();
    hideNode_->hideButton = makeButton(
        {{0, buttonY}, {44, 44}}, "chat_chatinterface_bottom_switchkeyboard_normal.png",
        "chat_chatinterface_bottom_switchkeyboard_pressed.png", &QYVInputCustomToolPanel::onClickHideButton);
    hideNode_->verticalLine = std::make_shared<plat::ImageView>(plat::Rect{{44, 0}, {1, H}});
    hideNode_->verticalLine->setImage(QYVInputPanelUtil::imageNamed("chat_public_line.png"));
    hideNode_->verticalLine->setAutoresizingMask(plat::kFlexibleHeight);
    addSubview(hideNode_->verticalLine);
  }
  // x is the left edge of the text area: 6 with nothing on the left, 51 after the hide button and
  // its line (45 + 6), or the right edge of the voice button, which is 44, or 89 beside a hide
  // button.
  double x = 6;
  if (hideNode_) x = hideNode_->verticalLine->frame().maxX() + 6;
  if (options_.showAudio) {
    const plat::Rect frame{{hideNode_ ? 45.0 : 0.0, buttonY}, {44, 44}};
    audioNode_ = std::make_shared<QYVInputToolAudioNode>();
    audioNode_->audioButton = makeButton(frame, "chat_chatinterface_bottom_icon_mic_normal.png",
                                         "chat_chatinterface_bottom_icon_mic_pressed.png",
                                         &QYVInputCustomToolPanel::onClickAudioButton);
    // The keyboard button takes the same frame as the voice button. The two are created as a pair
    // and one of them is hidden at a time, the keyboard button first because the bar starts in
    // text mode.
    keyboardNode_ = std::make_shared<QYVInputToolKeyboardNode>();
    keyboardNode_->keyboardButton = makeButton(frame, "chat_chatinterface_bottom_keyboard_normal.png",
                                               "chat_chatinterface_bottom_keyboard_pressed.png",
                                               &QYVInputCustomToolPanel::onClickKeyboardButton);
    keyboardNode_->keyboardButton->setHidden(true);
    x = frame.maxX();
  }
  if (options_.showMoreFunction) {
    moreFunctionNode_ = std::make_shared<QYVInputToolMoreFunctionNode>();
    auto& node = *moreFunctionNode_;
    node.moreFunctionButton =
        makeButton({{W - kSideButtonWidth, buttonY}, {kSideButtonWidth, 44}},
                   "chat_chatinterface_bottom_more_normal.png", "chat_chatinterface_bottom_more_pressed.png",
                   &QYVInputCustomToolPanel::onClickMoreFunctionButton);
    node.moreFunctionButton->setImageEdgeInsets({0, -2.5, 0, 2.5});
    node.unReadNumView = std::make_shared<plat::CountBubble>();
    node.unReadNumView->attachTo(node.moreFunctionButton, plat::CountBubble::Corner::TopRight, {-10, 10},
                                 plat::Font::boldSystemFont(11));
    setNotifyNumQYVPanel(*node.unReadNumView, 0);
    node.mainPanel = QYVMoreFunctionMainPanelView::create({{0, H}, {W, kPanelHeight}}, imgNames_, titles_);
    // bubbles_ and unreadCounts_ run parallel, with one entry per image name, and the index is
    // also the item's index in the panel. Clearing both first keeps them aligned if set-up fills
    // them again.
    bubbles_.clear();
    unreadCounts_.clear();
    for (std::size_t i = 0; i < imgNames_.size(); ++i) {
      auto bubble = std::make_shared<plat::CountBubble>();
      bubble->attachTo(node.mainPanel->getMoreFunctionButtonWithIndex(static_cast<long>(i)),
                       plat::CountBubble::Corner::TopRight, {-10, 10}, plat::Font::boldSystemFont(11));
      setNotifyNumQYVPanel(*bubble, 0);
      bubbles_.push_back(bubble);
      unreadCounts_.push_back(0);
    }
    node.mainPanel->setDelegate(self);
  }
  if (options_.showSmiley) {
    smileyNode_ = std::make_shared<QYVInputToolSmileyNode>();
    // Reads moreFunctionNode_, so this block has to come after the one that creates it. Without a
    // more-function button the smiley button moves to the right edge.
    const double m = moreFunctionNode_ ? kSideButtonWidth : 0;
    smileyNode_->smileyButton =
        makeButton({{W - kSideButtonWidth - m, buttonY}, {kSideButtonWidth, 44}},
                   "chat_chatinterface_bottom_face_normal.png", "chat_chatinterface_bottom_face_pressed.png",
                   &QYVInputCustomToolPanel::onClickSmileyButton);
    smileyNode_->mainPanel = QYVInputSmileyMainPanel::initWithFrame(
        {{0, H}, {W, kPanelHeight}}, static_cast<unsigned>(options_.smileyType));
    // Recent smileys belong to the signed-in user; without one the shared list stays in use.
    const std::uint64_t signedIn = userProvider() ? userProvider()() : 0;
    // Chosen once, during set-up: a user who signs in later does not change the list this bar has
    // asked for.
    const std::uint64_t user = signedIn ? signedIn : kSharedRecentUser;
    QYVSmileyManager::instance()->loadRecentSmileyForLoginUser(user);
    smileyNode_->mainPanel->setDelegate(self);
    // There is no text yet; growingTextViewDidChange enables the button as soon as there is some.
    smileyNode_->mainPanel->sendButton()->setEnabled(false);
  }

  // With something on the left, the 6-point right margin is kept only when no button follows on
  // the right. With nothing on the left, W - 12 leaves 6 on both sides; at W = 320 with just the
  // more-function button that gives 269, ending at 275, 6 before the button.
  double t = (audioNode_ || hideNode_) ? W - x - ((moreFunctionNode_ || smileyNode_) ? 0 : 6) : W - 12;
  if (moreFunctionNode_) t -= kSideButtonWidth;
  if (smileyNode_) t -= kSideButtonWidth;
  const plat::Rect textArea{{x, 6}, {t, H - 12}};

  textBackgroundNode_ = std::make_shared<QYVInputToolTextViewBackgroundNode>();
  textBackgroundNode_->textViewBackground = std::make_shared<plat::ImageView>(textArea);
  const plat::Image background = QYVInputPanelUtil::imageNamed("chat_public_input_bg.png")
                                     .resizableImage({5, 5, 5, 5}, plat::Image::ResizingMode::Stretch);
  textBackgroundNode_->textViewBackground->setImage(background);
  textBackgroundNode_->textViewBackground->setAutoresizingMask(plat::kFlexibleHeight | plat::kFlexibleWidth);
  addSubview(textBackgroundNode_->textViewBackground);

  textViewNode_ = std::make_shared<QYVInputToolTextViewNode>(textArea);
  textViewNode_->initNode(textViewNode_);
  textViewNode_->setDelegate(self);
  addSubview(textViewNode_->textView());

  recordNode_ = std::make_shared<QYVInputToolRecordNode>();
  // Takes the same x and width as the text area, since it replaces it in voice mode.
  auto record = std::make_shared<plat::Button>(plat::Rect{{x, 0}, {t, 44}});
  record->setBackgroundImage(background, plat::kStateNormal);
  record->setTitleColor(hex("666666"), plat::kStateNormal);
  record->setTitleColor(hex("666666"), plat::kStateHighlighted);
  record->titleLabel()->setFont(plat::Font::systemFont(14));
  record->setTitle(QYVInputPanelUtil::localizedString(kRecordKey), plat::kStateNormal);
  record->setAutoresizingMask(plat::kFlexibleTopMargin);
  auto label = std::make_shared<plat::Label>(record->bounds());
  // The label covers the whole button, so it must let touches through or the button would never
  // see the press.
  label->setUserInteractionEnabled(false);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextColor(hex("666666"));
  label->setFont(plat::Font::systemFont(14));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setText(QYVInputPanelUtil::localizedString(kRecordKey));
  record->addSubview(label);
  record->addTarget(self, &QYVInputCustomToolPanel::actionBeginRecord, plat::kTouchDown);
  // A touch cancelled by the system ends the recording just like a release inside the button, so
  // every press that began is followed by some end and the title is reset.
  record->addTarget(self, &QYVInputCustomToolPanel::actionEndRecord,
                    plat::kTouchUpInside | plat::kTouchCancel);
  record->addTarget(self, &QYVInputCustomToolPanel::actionUpOutsideRecord, plat::kTouchUpOutside);
  record->addTarget(self, &QYVInputCustomToolPanel::actionDragInsideRecord, plat::kTouchDragEnter);
  record->addTarget(self, &QYVInputCustomToolPanel::actionDragOutsideRecord, plat::kTouchDragExit);
  record->setHidden(true);
  addSubview(record);
  recordNode_->recordButton = record;
  recordNode_->recordLable = label;

  if (options_.showWordLimit) {
    wordCountNode_ = std::make_shared<QYVInputToolWordCountNode>();
    auto count = std::make_shared<plat::Label>(plat::Rect{{W - 83, 5}, {81, 20}});
    count->setBackgroundColor(plat::Color::clearColor());
    count->setFont(plat::Font::systemFont(12));
    count->setTextAlignment(plat::TextAlignment::Right);
    count->setTextColor(hex("868686"));
    count->setAutoresizingMask(plat::kFlexibleBottomMargin);
    addSubview(count);
    wordCountNode_->wordCountLabel = count;
  }
}

// Text.

void QYVInputCustomToolPanel::setText(const std::string& text) {
  // The word limit is not checked here; it applies when the text is sent.
  textViewNode_->textView()->setText(text);
}

// Works in UTF-16 units, as the selection does. With "abcd" and the selection {1, 2}, adding "XY"
// gives "aXYd" and puts the caret at 3.
void QYVInputCustomToolPanel::addText(const std::string& text) {
  if (text.empty()) return;
  const auto& view = textViewNode_->textView();
  const std::u16string current = plat::text::toUTF16(view->text());
  if (current.empty()) {
    view->setText(text);
    return;
  }
  const plat::Range selection = view->selectedRange();
  // Both ends are clamped to the text, because substr throws when its start lies beyond the end.
  const std::size_t start = std::min(selection.location, current.size());
  const std::size_t end = std::min(selection.end(), current.size());
  const std::u16string inserted = plat::text::toUTF16(text);
  view->setText(plat::text::fromUTF16(current.substr(0, start) + inserted + current.substr(end)));
  // Set after the text, since the new caret position may lie beyond the end of the old one.
  view->setSelectedRange({start + inserted.size(), 0});
}

void QYVInputCustomToolPanel::setPlaceHolder(const std::string& placeholder) {
  textViewNode_->textView()->setPlaceholder(placeholder);
}

bool QYVInputCustomToolPanel::becomeFirstResponder() {
  return textViewNode_->textView()->becomeFirstResponder();
}

bool QYVInputCustomToolPanel::isTextViewEditing() const {
  return textViewNode_->textView()->isTextFirstResponder();
}

// Meaningful only with a word limit: otherwise initWithFrame has set wordMax to 0 and any text
// with a non-zero length counts as too long.
bool QYVInputCustomToolPanel::isWordCountMoreThanLimit() const {
  return static_cast<std::uint64_t>(lengthOfContentAsSinaWeibo(textViewNode_->textView()->text())) >
         options_.wordMax;
}

std::int32_t QYVInputCustomToolPanel::lengthOfContentAsSinaWeibo(const std::string& text) {
  std::int32_t blank = 0, narrow = 0, wide = 0;
  for (const char16_t unit : plat::text::toUTF16(text)) {
    // Blanks are tested first because a space is also below 0x7F. A line break is not a blank, so
    // it counts as narrow. Two Chinese characters, a space and "abc" give 2 + ceil((3 + 1) / 2) =
    // 4, and "abc" alone gives 2. A character stored as a surrogate pair counts as two wide units.
    if (std::iswblank(static_cast<wint_t>(unit)))
      ++blank;
    else if (unit <= 0x7F)
      ++narrow;
    else
      ++wide;
  }
  if (narrow + wide == 0) return 0;
  return wide + static_cast<std::int32_t>(std::ceil(static_cast<float>(narrow + blank) / 2.0f));
}

plat::Size QYVInputCustomToolPanel::contentSizeForTextView(const plat::GrowingTextView& view) const {
  return view.internalTextView()->sizeThatFits(view.internalTextView()->frame().size);
}

// Badges.

bool QYVInputCustomToolPanel::setUnReadNumOfMoreFunctionWithIndex(std::size_t index, std::uint64_t value) {
  // Also covers a bar without the more-function button, whose bubbles_ is empty.
  if (index >= bubbles_.size()) return false;
  // The badge gets a signed number, so the value is capped at INT64_MAX; a larger one would turn
  // negative in the cast. unreadCounts_ keeps the full value for the sum.
  setNotifyNumQYVPanel(*bubbles_[index],
                       static_cast<std::int64_t>(std::min<std::uint64_t>(value, INT64_MAX)));
  unreadCounts_[index] = value;
  setUnreadNumOfMoreNode();
  return true;
}

void QYVInputCustomToolPanel::setUnreadNumOfMoreNode() {
  if (!moreFunctionNode_) return;
  std::uint64_t sum = 0;
  for (const auto count : unreadCounts_)
    sum = count > UINT64_MAX - sum ? UINT64_MAX : sum + count;
  setNotifyNumQYVPanel(*moreFunctionNode_->unReadNumView,
                       static_cast<std::int64_t>(std::min<std::uint64_t>(sum, INT64_MAX)));
}

// Messages.

plat::ProgressHUDPtr QYVInputCustomToolPanel::findHud() {
  return QYVMessageHud::instance()->findHud();
}

void QYVInputCustomToolPanel::showMsg(const std::string& text, bool withIndicator, double autoHideDelay) {
  QYVMessageHud::instance()->showMsg(text, withIndicator, autoHideDelay);
}

// Modes.

void QYVInputCustomToolPanel::showTextMode() {
  if (audioNode_) audioNode_->audioButton->setHidden(false);
  if (keyboardNode_) keyboardNode_->keyboardButton->setHidden(true);
  textViewNode_->textView()->setHidden(false);
  textBackgroundNode_->textViewBackground->setHidden(false);
  recordNode_->recordButton->setHidden(true);
}

void QYVInputCustomToolPanel::onClickHideButton(plat::Control&) {
  if (auto host = delegate()) host->onClickHideButton(*hideNode_->hideButton);
}

void QYVInputCustomToolPanel::onClickAudioButton(plat::Control&) {
  // Takes back the height the text had added, since the record button needs only the basic bar.
  // With totalYOffset() at -20 this passes 20 and the bar shrinks by 20; leaving voice mode passes
  // -20 and restores it.
  resizeChatInputViewToFit(-textViewNode_->totalYOffset());
  audioNode_->audioButton->setHidden(true);
  keyboardNode_->keyboardButton->setHidden(false);
  textViewNode_->textView()->setHidden(true);
  textBackgroundNode_->textViewBackground->setHidden(true);
  recordNode_->recordButton->setHidden(false);
  if (isTextViewEditing()) textViewNode_->textView()->resignFirstResponder();
  if (auto container = inputToolPanelDelegate()) container->removePanel();
}

void QYVInputCustomToolPanel::onClickKeyboardButton(plat::Control&) {
  resizeChatInputViewToFit(textViewNode_->totalYOffset());
  showTextMode();
  textViewNode_->textView()->becomeFirstResponder();
}

void QYVInputCustomToolPanel::onClickSmileyButton(plat::Control&) {
  // A hidden text view means voice mode, the only case in which the height was taken back. The
  // test has to come before showTextMode, which makes the view visible; resizing without it would
  // apply the offset a second time.
  if (textViewNode_->textView()->isHidden()) resizeChatInputViewToFit(textViewNode_->totalYOffset());
  showTextMode();
  // The container has its panel request before the text view gives up the keyboard; the voice
  // button does these two steps the other way round.
  if (auto container = inputToolPanelDelegate()) container->changetoSmileyPanel(smileyNode_->mainPanel);
  if (isTextViewEditing()) textViewNode_->textView()->resignFirstResponder();
}

void QYVInputCustomToolPanel::onClickMoreFunctionButton(plat::Control&) {
  if (textViewNode_->textView()->isHidden()) resizeChatInputViewToFit(textViewNode_->totalYOffset());
  showTextMode();
  if (auto container = inputToolPanelDelegate()) container->changetoMorePanel(moreFunctionNode_->mainPanel);
  if (isTextViewEditing()) textViewNode_->textView()->resignFirstResponder();
}

// Hold to talk.

void QYVInputCustomToolPanel::setRecordTitle(const std::string& key) {
  const std::string text = QYVInputPanelUtil::localizedString(key);
  recordNode_->recordButton->setTitle(text, plat::kStateNormal);
  recordNode_->recordLable->setText(text);
}

void QYVInputCustomToolPanel::actionBeginRecord(plat::Control&) {
  setRecordTitle(kEndRecordKey);
  if (auto host = delegate()) host->chatInputViewBeginRecordAudio();
}

void QYVInputCustomToolPanel::actionEndRecord(plat::Control&) {
  setRecordTitle(kRecordKey);
  if (auto host = delegate()) host->chatInputViewEndRecordAudio();
}

void QYVInputCustomToolPanel::actionUpOutsideRecord(plat::Control&) {
  setRecordTitle(kRecordKey);
  if (auto host = delegate()) host->chatInputViewUpOutsideRecordAudio();
}

void QYVInputCustomToolPanel::actionDragInsideRecord(plat::Control&) {
  setRecordTitle(kEndRecordKey);
  if (auto host = delegate()) host->chatInputViewDragInsideRecordAudio();
}

// Leaves the title alone: it still shows the end-record text until the finger is lifted.
void QYVInputCustomToolPanel::actionDragOutsideRecord(plat::Control&) {
  if (auto host = delegate()) host->chatInputViewDragOutsideRecordAudio();
}

// The text-view node.

void QYVInputCustomToolPanel::resizeChatInputViewToFit(double d) {
  if (auto host = delegate()) host->chatInputViewTopChange(d);
  plat::Rect bar = frame();
  bar.size.height -= d;
  setFrame(bar);
  if (auto container = superview()) {
    plat::Rect f = container->frame();
    f.origin.y += d;
    f.size.height -= d;
    container->setFrame(f);
  }
}

bool QYVInputCustomToolPanel::growingTextViewShouldChangeText(plat::Range range,
                                                              const std::string& replacement) {
  auto host = delegate();
  return host ? host->chatInputShouldChangeTextInRange(range, replacement) : true;
}

void QYVInputCustomToolPanel::growingTextViewDidChange(const std::string& text) {
  if (auto host = delegate()) host->chatInputMessageDidChanged(text);
  if (options_.showWordLimit && wordCountNode_) {
    const auto n = static_cast<std::uint64_t>(std::max(0, lengthOfContentAsSinaWeibo(text)));
    // The count appears only past half the limit: with wordMax 140 it is hidden up to 70 and shows
    // "71/140" from 71 on.
    if (n > options_.wordMax / 2) {
      wordCountNode_->wordCountLabel->setHidden(false);
      setWordCount(n, options_.wordMax);
    } else {
      wordCountNode_->wordCountLabel->setHidden(true);
    }
  }
  // Blanks alone enable the button too; onSendText drops them after trimming.
  if (smileyNode_) smileyNode_->mainPanel->sendButton()->setEnabled(!text.empty());
}

// Needs wordCountNode_, which exists only with a word limit.
void QYVInputCustomToolPanel::setWordCount(std::uint64_t count, std::uint64_t total) {
  const std::string digits = std::to_string(count);
  const plat::Color grey = hex("868686");
  plat::AttributedString text(digits + "/" + std::to_string(total));
  text.addColor({0, text.length()}, grey);
  // Only the digits before the slash take this colour, laid over the grey of the whole text. With
  // a total of 140, up to 70 stays grey, 71 to 139 is f8c469 and 140 or more is fa2e2b, so the
  // last colour already appears at the limit, while onSendText refuses only beyond it.
  const char* colour = count >= total ? "fa2e2b" : count > total / 2 ? "f8c469" : "868686";
  text.addColor({0, digits.size()}, hex(colour));
  wordCountNode_->wordCountLabel->setAttributedText(text);
}

// Measures the text as typed, before trimming. A refused text stays in the view so the user can
// shorten it, and the view is emptied only after the pieces have gone to the host.
void QYVInputCustomToolPanel::onSendText(const std::string& text) {
  if (options_.showWordLimit) {
    const std::int32_t length = lengthOfContentAsSinaWeibo(text);
    if (static_cast<std::uint64_t>(std::max(0, length)) > options_.wordMax) {
      auto host = delegate();
      if (!host || !host->chatInputViewSendMsgLength(length, static_cast<long>(options_.wordMax)))
        showMsg(QYVInputPanelUtil::localizedString(kCountLimitedKey), false, 1);
      return;
    }
  }
  const std::string trimmed = plat::text::trimWhitespaceAndNewlines(text);
  if (trimmed.empty()) return;
  // Without a host nothing could be sent: the text stays for when one is there.
  if (!delegate()) return;
  processSendMsg(trimmed);
  textViewNode_->textView()->setText("");
}

// Takes the text in steps of at most kMaxPieceLength units; each step has to move start forward or
// the loop would not end. Empty text sends nothing but still commits the draft's smileys.
void QYVInputCustomToolPanel::processSendMsg(const std::string& text) {
  const std::u16string units = plat::text::toUTF16(text);
  const std::size_t length = units.size();
  std::size_t start = 0;
  while (start < length) {
    const std::size_t cut = std::min(length, start + kMaxPieceLength);
    std::size_t n = cut - start;
    if (cut < length) {
      // Never split a system smiley tip: "[" near the end of the piece whose "]" lies beyond it.
      const auto open = units.rfind(u'[', cut - 1);
      if (open != std::u16string::npos && open >= start) {
        const std::size_t limit = std::min(length, cut + kMaxPieceLength);
        const auto close = units.find(u']', cut);
        if (close != std::u16string::npos && close < limit) {
          const std::size_t k = close - open - 1;
          // Ends the piece just before the "[", so the whole tip opens the next one. With start 0,
          // "[" at 2555 and "]" at 2562, k is 6 and a known tip gives n = 2555. As k is at most
          // 14, "[" lies within the last 15 units of the piece, so n never falls to 0.
          if (k <= kMaxTipLength && isSystemTip(units.substr(open + 1, k))) n = open - start;
        }
      }
    }
    // A piece never ends inside a composed character, nor one longer than a piece inside a
    // surrogate pair, and is never longer than the limit.
    const std::size_t end = plat::text::pieceEnd(units, start, n);
    const std::string piece = plat::text::fromUTF16(units.substr(start, end - start));
    // The host is fetched anew for each piece, as a call to it may change who is there. A piece
    // for which decodeRichText gives no value is passed over and the loop goes on with the next.
    if (auto host = delegate()) {
      if (auto coded = QYVSmileyManager::decodeRichText(piece)) host->chatInputViewSendMsg(*coded);
    }
    start = end;
  }
  commitDraftSmileys();
}

void QYVInputCustomToolPanel::commitDraftSmileys() {
  QYVSmileyManager::instance()->addRecentSmileyFromTmpRecentSmileyArray();
}

// The smiley panel.

void QYVInputCustomToolPanel::scrollTextToEnd() {
  const auto& inner = textViewNode_->textView()->internalTextView();
  const double fit = inner->sizeThatFits(inner->frame().size).height;
  const double visible = inner->bounds().height();
  // Scrolls only when the text is taller than the view: a height of 90 in a view of 60 gives an
  // offset of 30, which shows the last lines.
  if (fit > visible) inner->setContentOffset({0, fit - visible}, true);
}

// Adds at the end whatever the selection is, unlike addText, which inserts at the caret.
void QYVInputCustomToolPanel::appendToText(const std::string& addition) {
  const auto& view = textViewNode_->textView();
  view->setText(view->text() + addition);
  scrollTextToEnd();
}

void QYVInputCustomToolPanel::systemSmileyDidSelectedStrId(const std::string& code) {
  const auto tip = QYVSmileyManager::instance()->smileyTipForStrId(code);
  // A code without a tip adds nothing. The brackets are the form processSendMsg looks for when it
  // avoids cutting through a tip.
  if (tip && !tip->empty()) appendToText("[" + *tip + "]");
}

void QYVInputCustomToolPanel::emojiSmileyDidSelectedWithMsg(const std::string& emoji) {
  appendToText(emoji);
}

void QYVInputCustomToolPanel::smileyDidReturn() {
  const auto& view = textViewNode_->textView();
  const std::u16string units = plat::text::toUTF16(view->text());
  if (units.empty()) return;
  // One unit goes by default. Two go when the last two units form an emoji of the manager's list,
  // which need not be a surrogate pair, or when they are a surrogate pair that the list lacks.
  std::size_t remove = 1;
  if (units.size() >= 2) {
    const std::string lastTwo = plat::text::fromUTF16(units.substr(units.size() - 2));
    const auto& emoji = QYVSmileyManager::instance()->arrEmojiSmiley();
    if (std::find(emoji.begin(), emoji.end(), lastTwo) != emoji.end()) remove = 2;
    // Half a surrogate pair would leave text that is no longer valid: the pair goes whole.
    const char16_t last = units.back(), before = units[units.size() - 2];
    if (last >= 0xDC00 && last <= 0xDFFF && before >= 0xD800 && before <= 0xDBFF) remove = 2;
  }
  view->setText(plat::text::fromUTF16(units.substr(0, units.size() - remove)));
}

void QYVInputCustomToolPanel::extSmileyDidSelectedAtIndex(const std::string& code) {
  // Sent at once and already in bracketed form, so it goes through neither processSendMsg nor the
  // word limit, and the draft in the text view stays as it is.
  if (auto host = delegate()) host->chatInputViewSendMsg("[" + code + "]");
  commitDraftSmileys();
}

void QYVInputCustomToolPanel::smileyViewOnSendMsg() {
  onSendText(textViewNode_->textView()->text());
  // onSendText can return before processSendMsg, for blank or overlong text for instance; the
  // commit here runs in those cases as well.
  commitDraftSmileys();
}

void QYVInputCustomToolPanel::reviewSmileyViewDidDismiss(plat::GestureRecognizer&,
                                                         const plat::Value& message) {
  // Dismissing without a request to send leaves everything alone, the recent list included. With
  // one, an emoji is sent as its string and a text picture as its id in brackets; any other type
  // sends nothing but still reaches the commit.
  if (!message[kQYVSmileyNeedSendKey].boolValue()) return;
  const std::string type = message[kQYVSmileyTypeKey].stringValue();
  if (type == kQYVSmileyTypeEmoji)
    processSendMsg(message[kQYVSmileyStringKey].stringValue());
  else if (type == kQYVSmileyTypeTextPic)
    processSendMsg("[" + message[kQYVSmileyIdKey].stringValue() + "]");
  commitDraftSmileys();
}

// The more-function panel.

void QYVInputCustomToolPanel::onClickMoreFunctionButtonWithIndex(long index) {
  auto host = delegate();
  // A missing host counts as not handled, just like one that answers false.
  if (host && host->onClickMoreFunctionButtonWithIndex(index)) return;
  ZXU_LOG_DEBUG("customToolPanel 点击更多按钮({})没有delegate处理", index);
}
