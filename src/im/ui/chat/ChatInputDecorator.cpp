/*
 * Routes events from the input bar, keyboard, recording overlay and message table to the
 * MessageStrategy, and keeps the table clear of the bar as it moves. viewDidLoad builds the views
 * and hands them weak references to this object, so handlers test members that stay null if the
 * page had no view then. Text changes land in sendMsgText_, the copy that mentions and drafts work
 * from, while a send uses the text the bar passes in and splits it in cutMessage. Voice is
 * answered later, with a file or an error. Appearing registers keyboard observers; leaving removes
 * them and stores the draft.
 */
#include "im/ui/chat/ChatInputDecorator.h"

#include <algorithm>
#include <cmath>

#include <cstdlib>

#include "foundation/categories/ZXUStringHelper.h"
#include "foundation/device/ZXUBundleProduct.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chat/ChatInputSDK.h"
#include "im/ui/chat/MessageStrategy.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/groups/SelectGroupMemberViewController.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVTableViewUtil.h"
#include "uikit/QYVToastHud.h"
#include "uikit/input/QYVMoreFunctionMainPanelView.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCEUserInfoOperation.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// One event name shared by the keyboard, voice, smiley and more-function trackings; the second
// argument tells them apart.
constexpr const char* kPanelEvent = "IM_inputpannel";
constexpr unsigned kInputSmileyType = 27;

std::string localized(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Goes through a double-based duration first, because plat::Duration cannot be built directly from
// fractional seconds without an explicit cast.
plat::Duration after(double seconds) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds));
}

// Blanks and tabs only: line breaks stay.
std::string trimBlanksAndTabs(const std::string& text) {
  // With "  hi\n " the result is "hi\n". A text of nothing but line breaks survives whole and so
  // still counts as a draft.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Takes the text between the brackets, without "[" and "]". It may be a smiley's tip or its string
// id, so both lookups are tried, and an empty answer counts as not found.
bool isKnownSmiley(const std::string& run) {
  const auto smileys = QYVSmileyManager::instance();
  const auto id = smileys->smileyIdForTip(run);
  if (id && !id->empty()) return true;
  const auto tip = smileys->smileyTipForStrId(run);
  return tip && !tip->empty();
}

}  // namespace

// Delegates and timers are not set up here: they need self(), which works only once a shared_ptr
// owns the object. viewDidLoad does that part.
ChatInputDecorator::ChatInputDecorator(std::shared_ptr<MessageStrategy> strategy,
                                       std::shared_ptr<IMSConversation> conversation)
    : messageStrategy_(std::move(strategy)), conversation_(std::move(conversation)) {}

// The timer and observer callbacks hold weak references, so they would do nothing after this
// point, yet they would stay registered. The observers are normally gone already through
// viewDidDisappear; this covers an object destroyed while its page is showing.
ChatInputDecorator::~ChatInputDecorator() {
  if (typingTimer_) typingTimer_->invalidate();
  if (quickPhotoBtnTimer_) quickPhotoBtnTimer_->invalidate();
  for (const auto token : keyboardObservers_)
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// Null when there is no controller, so callers check the result before they build on it.
plat::ViewPtr ChatInputDecorator::pageView() const {
  const auto page = controller();
  return page ? page->view() : nullptr;
}

std::shared_ptr<plat::TableView> ChatInputDecorator::messageTable() const {
  const auto page = controller();
  return page ? page->tableView() : nullptr;
}

// A null conversation counts as no group. Callers rely on this: processAtInput uses conversation_
// without a further check once this has returned true.
bool ChatInputDecorator::isGroupChat() const {
  return conversation_ && conversation_->entityGroupType() == 1;
}

void ChatInputDecorator::scrollMessagesToBottom() const {
  if (const auto table = messageTable()) qyv_scrollsToBottom(*table, false);
}

void ChatInputDecorator::toast(const std::string& text) const {
  QYVToastHud::instance()->show(true, text, pageView());
}

// --- building the input area ---

void ChatInputDecorator::viewDidLoad() {
  MessageDecorator::viewDidLoad();
  lastShakingTime_ = 0;
  lastNoticeTime_ = 0;
  const auto page = controller();
  const auto view = pageView();
  // Leaving here keeps inputPanel_, customToolPanel_ and the recording view null and the typing
  // timer unset, which is why the other methods test them before use.
  if (!page || !view) return;
  // Lets touches that the swipe-back recognizer is also watching reach their views at once,
  // instead of being held until the recognizer has decided.
  if (const auto navigation = page->navigationController())
    if (const auto pop = navigation->interactivePopGestureRecognizer()) pop->setDelaysTouchesBegan(false);

  chatSoundRecordingView_ = QYVAudioRecordingView::initWithParentView(view);
  chatSoundRecordingView_->setAlarmLabelY(0);
  // Together with the minimum below, this bounds a recording to between 1 and 120; a recording
  // that ends badly comes back through audioRecordingViewFailed.
  chatSoundRecordingView_->setMaxDurtion(120);
  chatSoundRecordingView_->setMinDurtion(1);
  chatSoundRecordingView_->setDelegate(std::weak_ptr<QYVAudioRecordingViewDelegate>(self()));

  // The two lists run in parallel: an image and its title share an index. The titles are kept in
  // inputToolBarTitleArray_ in the same order as the grid gets them.
  std::vector<std::string> images, titles;
  moreFunctionItems(images, titles);
  const double width = view->bounds().size.width;
  const double height = view->bounds().size.height;
  auto toolPanel = QYVInputCustomToolPanel::initWithFrame({{0, 0}, {width, kToolPanelHeight}}, images, titles,
                                                          kInputSmileyType);
  inputToolBarTitleArray_ = titles;
  // The bar sits at the bottom edge of the view: with a height of 667 its top is 667 - 44 = 623.
  // The tool panel starts at 0,0 because its frame is relative to the bar that holds it.
  inputPanel_ =
      QYVInputPanel::initWithFrame({{0, height - kToolPanelHeight}, {width, kToolPanelHeight}}, toolPanel);
  inputPanel_->setDelegate(std::weak_ptr<QYVChatInputViewDelegate>(self()));
  view->addSubview(inputPanel_);
  customToolPanel_ = toolPanel;

  // The callbacks below capture this weak reference. This object owns the timer and the
  // recognizer, so a shared_ptr in their closures would form a cycle and the destructor that stops
  // the timer would not run.
  std::weak_ptr<ChatInputDecorator> weak = self();
  typingTimer_ = plat::Timer::scheduledTimer(after(kTypingInterval), true, [weak](plat::Timer&) {
    if (const auto decorator = weak.lock()) decorator->sendTypingNotice();
  });

  if (const auto table = messageTable()) {
    tableTap_ = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
      if (const auto decorator = weak.lock()) decorator->handleSingleFingerEvent();
    });
    tableTap_->setNumberOfTapsRequired(1);
    // As its delegate, this object can refuse the tap in gestureRecognizerShouldBegin when there
    // is nothing to dismiss.
    tableTap_->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(self()));
    table->addGestureRecognizer(tableTap_);
  }
}

// --- appearing and leaving ---

void ChatInputDecorator::viewWillAppear(bool animated) {
  MessageDecorator::viewWillAppear(animated);
  if (inputPanel_) {
    // Removing before adding keeps a single registration even if the page appears twice without
    // viewWillDisappear in between.
    inputPanel_->removeObserverForUIKeyboard();
    inputPanel_->addObserverForUIKeyboard();
  }
  updateQuickReplyMessage();
}

void ChatInputDecorator::viewDidAppear(bool animated) {
  MessageDecorator::viewDidAppear(animated);
  const auto center = plat::NotificationCenter::defaultCenter();
  // Tokens of an earlier appearance go first. If viewDidDisappear did not run in between, two
  // observers would otherwise handle one keyboard event and track it twice.
  for (const auto token : keyboardObservers_)
    center->removeObserver(token);
  keyboardObservers_.clear();
  std::weak_ptr<ChatInputDecorator> weak = self();
  keyboardObservers_.push_back(
      center->addObserver(plat::kKeyboardWillShowNotification, [weak](const plat::Notification&) {
        if (const auto decorator = weak.lock()) decorator->keybordWillShow();
      }));
  keyboardObservers_.push_back(
      center->addObserver(plat::kKeyboardWillHideNotification, [weak](const plat::Notification&) {
        if (const auto decorator = weak.lock()) decorator->keybordWillHide();
      }));
  // Set by processAtInput before it pushes the member picker, so the text field gets the focus
  // back on return. Clearing the flag first makes this happen once per picker.
  if (isNeddToolPanelBecomeFirstResponder_) {
    isNeddToolPanelBecomeFirstResponder_ = false;
    if (customToolPanel_) customToolPanel_->becomeFirstResponder();
  }
}

void ChatInputDecorator::viewWillDisappear(bool animated) {
  MessageDecorator::viewWillDisappear(animated);
  if (inputPanel_) inputPanel_->removeObserverForUIKeyboard();
  // Runs for any way of leaving, including the push of the member picker, so the draft does not
  // depend on a back button.
  processDraft();
}

void ChatInputDecorator::viewDidDisappear(bool animated) {
  MessageDecorator::viewDidDisappear(animated);
  const auto center = plat::NotificationCenter::defaultCenter();
  for (const auto token : keyboardObservers_)
    center->removeObserver(token);
  keyboardObservers_.clear();
}

// --- keyboard, panels and the dismiss gestures ---

void ChatInputDecorator::keybordWillShow() {
  IMTrackEventManager::trackingEventName(kPanelEvent, "发送信息");
  dismissQuickReplayPopView();
}

// The keyboard also hides when the smiley or more panel replaces it. The main panel is then set
// and the pop-up stays, since it belongs above that panel.
void ChatInputDecorator::keybordWillHide() {
  if (!inputPanel_ || !inputPanel_->mainPanel()) dismissQuickReplayPopView();
}

void ChatInputDecorator::scrollViewWillBeginDragging(plat::ScrollView& scrollView) {
  MessageDecorator::scrollViewWillBeginDragging(scrollView);
  // The address check limits this to the message table; dragging another scroll view that reports
  // here leaves the keyboard alone.
  if (const auto table = messageTable(); table && table.get() == &scrollView) dismissKeyBoard();
}

// The tap may begin only while a panel is open or the field is being edited. At other times it is
// refused, so it does not compete with touches meant for the messages.
bool ChatInputDecorator::gestureRecognizerShouldBegin(plat::GestureRecognizer& /*recognizer*/) {
  if (inputPanel_ && inputPanel_->mainPanel()) return true;
  return customToolPanel_ && customToolPanel_->isTextViewEditing();
}

void ChatInputDecorator::handleSingleFingerEvent() {
  dismissKeyBoard();
}

// Panel and keyboard are handled separately. Ending the editing hides the keyboard, and the hide
// notification then reaches keybordWillHide, which removes the pop-up; closing a panel has no such
// notification here, so the pop-up is dismissed directly.
void ChatInputDecorator::dismissKeyBoard() {
  if (inputPanel_ && inputPanel_->mainPanel()) {
    inputPanel_->hideMainPanel();
    // The smiley or more panel going away is a change of the main panel.
    dismissQuickReplayPopView();
  } else if (customToolPanel_ && customToolPanel_->isTextViewEditing()) {
    customToolPanel_->endEditing(true);
  }
}

void ChatInputDecorator::adjustTableForTopChange(double difference) {
  const auto table = messageTable();
  if (!table) return;
  auto inset = table->contentInset();
  // A negative difference means the bar moved up. With -216 a bottom inset of 44 becomes 260, and
  // +216 later brings it back to 44.
  inset.bottom -= difference;
  table->setContentInset(inset);
  table->setScrollIndicatorInsets(inset);
  const double contentHeight = table->contentSize().height;
  const double frameHeight = table->frame().size.height;
  // Content that fits between the insets is left where it is; scrolling it to the target would
  // push short conversations out of place.
  if (inset.top + contentHeight + inset.bottom > frameHeight) {
    const double target = contentHeight - frameHeight + inset.bottom;
    const auto offset = table->contentOffset();
    // Animates only if the table has further to go than the bar moved. Content 1000, frame 600 and
    // inset 260 give target 660: from offset 444 the distance is 216, not above 216, so it jumps
    // along with the bar; from 400 it is 260 and the scroll is animated.
    const bool animated = std::floor(target - offset.y) > -difference;
    table->setContentOffset({offset.x, target}, animated);
  }
}

void ChatInputDecorator::chatInputViewTopChange(double difference) {
  // The table is moved before the delegate is told, so a listener that reads its insets sees the
  // new values.
  adjustTableForTopChange(difference);
  if (const auto listener = delegate.lock()) listener->inputViewTopChange(difference);
}

// --- sending text ---

std::vector<std::string> ChatInputDecorator::cutMessage(const std::string& text) {
  std::vector<std::string> pieces;
  std::u16string remaining = plat::text::toUTF16(text);
  // Lengths are counted in UTF-16 units, not bytes. A rest of exactly 256 leaves the loop and goes
  // out as the last piece.
  while (remaining.size() > kMaxMessageLength) {
    std::size_t limit = plat::text::pieceEnd(remaining, 0, kMaxMessageLength);
    // A message ends between words where the text has such a place, its spaces kept at its end;
    // only a word longer than a message is cut inside.
    if (const std::size_t between = plat::text::wordBoundaryBefore(remaining, limit); between > 0) {
      limit = between;
      // With a boundary at 250 and blanks at 250 to 252, limit moves on to 253. The bound of 256
      // stops a long run of blanks from making the piece too long; what is left of it opens the
      // next piece.
      while (limit < kMaxMessageLength && limit < remaining.size() &&
             (remaining[limit] == u' ' || remaining[limit] == u'\t' || remaining[limit] == u'\n'))
        ++limit;
    }
    const std::u16string head = remaining.substr(0, limit);
    const std::u16string tail = remaining.substr(limit);
    std::size_t pieceLength = limit;
    // Looks for a smiley code lying across the cut: the last "[" before it and the first "]" after
    // it, the latter searched within 256 units.
    const std::size_t open = head.rfind(u'[');
    const std::size_t close = tail.find(u']');
    if (open != std::u16string::npos && close != std::u16string::npos && close < kMaxMessageLength) {
      // The "]" stands at limit + close in the whole text. With open 250, limit 256 and close 3 it
      // is at 259, so the run is the 8 units from 251 to 258. If that is a known smiley, the piece
      // ends at 250 and the code moves whole into the next one.
      const std::u16string run = remaining.substr(open + 1, limit + close - open - 1);
      // A "[" at the very start would leave nothing to send: cut at the limit then.
      if (open > 0 && isKnownSmiley(plat::text::fromUTF16(run))) pieceLength = open;
    }
    pieces.push_back(plat::text::fromUTF16(remaining.substr(0, pieceLength)));
    // A piece has to be longer than zero here, or the loop would not end; that is what the open >
    // 0 test above protects.
    remaining.erase(0, pieceLength);
  }
  if (!remaining.empty()) pieces.push_back(plat::text::fromUTF16(remaining));
  return pieces;
}

// Pieces go out one by one in reading order. The smileys collected while typing join the recent
// list after the send, once per text and not per piece.
void ChatInputDecorator::processSendMessage(const std::string& text) {
  if (text.empty()) return;
  for (const auto& piece : cutMessage(text))
    if (messageStrategy_) messageStrategy_->sendTextMessage(piece);
  QYVSmileyManager::instance()->addRecentSmileyFromTmpRecentSmileyArray();
}

void ChatInputDecorator::chatInputViewSendMsg(const std::string& message) {
  scrollMessagesToBottom();
  processSendMessage(message);
  // The next change sends a typing notice at once and the period restarts from the send.
  if (typingTimer_ && typingTimer_->isValid()) {
    // The old timer is stopped before its replacement is stored, otherwise both would go on arming
    // the notice.
    typingTimer_->invalidate();
    std::weak_ptr<ChatInputDecorator> weak = self();
    typingTimer_ = plat::Timer::scheduledTimer(after(kTypingInterval), true, [weak](plat::Timer&) {
      if (const auto decorator = weak.lock()) decorator->sendTypingNotice();
    });
  }
  typingNoticeEnable_ = true;
}

// Sends nothing itself: it arms the flag, and the next text change sends the notice. A person who
// stops typing therefore causes no further notices.
void ChatInputDecorator::sendTypingNotice() {
  typingNoticeEnable_ = true;
}

void ChatInputDecorator::chatInputMessageDidChanged(const std::string& text) {
  sendMsgText_ = text;
  // Clearing the flag limits notices to one per timer period of 2 seconds, however fast the
  // typing. A change 0.5 seconds after loading sends none, because the flag starts false and waits
  // for the first tick.
  if (typingNoticeEnable_) {
    chatInputViewTyping();
    typingNoticeEnable_ = false;
  }
}

void ChatInputDecorator::chatInputViewTyping() {
  if (messageStrategy_) messageStrategy_->sendCustomMessage("TYPING", "");
}

// --- mentions ---

bool ChatInputDecorator::chatInputShouldChangeTextInRange(plat::Range range, const std::string& replacement) {
  return processAtInput(replacement, range);
}

// Returns true to let the field apply the change itself, and false once "@" has been put in here
// and the member picker pushed. Letting the field go on in that case would insert a second "@".
bool ChatInputDecorator::processAtInput(const std::string& text, plat::Range range) {
  if (!isGroupChat() || text != "@") return true;
  const auto page = controller();
  if (!page || !customToolPanel_) return true;
  if (!sendMsgText_.empty()) {
    // The location counts UTF-16 units while the string holds UTF-8, so the cut goes through the
    // plat::text helpers; a byte offset would split Chinese text. "hello" with location 2 becomes
    // "he@llo".
    const std::size_t at = std::min(range.location, plat::text::utf16Length(sendMsgText_));
    customToolPanel_->resetText(plat::text::substringTo(sendMsgText_, at) + "@" +
                                plat::text::substringFrom(sendMsgText_, at));
  } else {
    customToolPanel_->addText("@");
  }
  auto picker = SelectGroupMemberViewController::initWithGid(conversation_->groupId(), 0);
  std::weak_ptr<ChatInputDecorator> weak = self();
  const std::size_t location = range.location;
  // The picker keeps this block and the lookup answers by callback, so both hold the decorator
  // weakly and check it again when they run.
  picker->setSelectBlock([weak, location](const std::string& uri) {
    const std::uint64_t uid = zxu_unsignedLongLongValue(uri);
    ChatInputSDK::shared()->userInfoWithUid(
        uid, [weak, uid, location](const std::shared_ptr<UCUser>& user, bool) {
          const auto decorator = weak.lock();
          if (!decorator || !decorator->customToolPanel_) return;
          std::string name;
          // Without a user the number itself serves as the name. A user whose display name is
          // empty adds nothing, and the "@" stays alone.
          if (user) {
            name = user->uce_displayName().value_or("");
            if (name.empty()) return;
          } else {
            name = std::to_string(uid);
          }
          // The field may have changed while the name was looked up.
          const std::string& current = decorator->sendMsgText_;
          // One past the typed "@". For "he@llo" and location 2 this is 3, giving "he@member7
          // llo"; if the field has shrunk to "h", it is held at 1 instead of running past the end.
          const std::size_t at = std::min(location + 1, plat::text::utf16Length(current));
          decorator->customToolPanel_->resetText(plat::text::substringTo(current, at) + name + " " +
                                                 plat::text::substringFrom(current, at));
        });
  });
  isNeddToolPanelBecomeFirstResponder_ = true;
  qyv_pushViewController(*page, picker, true, nullptr);
  return false;
}

void ChatInputDecorator::avatarLongPressOnMessage(const IMSMessage::Ptr& message) {
  MessageDecorator::avatarLongPressOnMessage(message);
  if (!isGroupChat() || !message || !message->sender) return;
  // strtoll reads the leading digits and gives 0 for a URI that does not start with a number.
  const auto uid =
      static_cast<std::uint64_t>(std::strtoll(message->sender->uriString().c_str(), nullptr, 10));
  std::weak_ptr<ChatInputDecorator> weak = self();
  auto operation =
      UCEUserInfoOperation::initWithUid(uid, [weak](const std::shared_ptr<UCEUserInfoOperation>& op,
                                                    const std::shared_ptr<UCUser>& user, const plat::Error&) {
        const auto decorator = weak.lock();
        if (!decorator || !decorator->customToolPanel_ || (op && op->isCancelled()) || !user) return;
        const auto name = user->uce_displayName().value_or("");
        if (name.empty()) return;
        // Nothing was typed in this case, so the "@" is part of the added text, unlike the
        // picker's path, where it is already in the field.
        decorator->customToolPanel_->addText(plat::formatText("@%@ ", {name}));
        decorator->customToolPanel_->becomeFirstResponder();
      });
  operation->start();
}

// --- drafts ---

void ChatInputDecorator::didEndLoadData() {
  MessageDecorator::didEndLoadData();
  if (!conversation_ || !customToolPanel_) return;
  const auto ext = conversation_->ext();
  if (!ext) return;
  const auto& draft = (*ext)[kDraftTextKey];
  // A panel built later (the public-account menu's) may have shown it already.
  if (draftShown_) return;
  // Set even if there is no draft text, so a later load does not fill in a draft stored meanwhile.
  // The returns above, for no panel or no ext, leave the flag unset and a later call can still
  // show it.
  draftShown_ = true;
  if (draft.isString() && !draft.stringValue().empty()) customToolPanel_->addText(draft.stringValue());
}

void ChatInputDecorator::processDraft() {
  processDraft(sendMsgText_);
}

void ChatInputDecorator::processDraft(const std::string& text) {
  if (!conversation_) return;
  const std::string trimmed = trimBlanksAndTabs(text);
  // Starts from what the conversation already has, so other entries in ext survive; a value that
  // is absent or no dictionary is replaced by an empty one.
  auto ext = conversation_->ext().value_or(plat::Value::dictionary());
  if (!ext.isDictionary()) ext = plat::Value::dictionary();
  const auto& stored = ext[std::string_view(kDraftTextKey)];
  // The time changes only along with the text. Opening and leaving a chat without editing its
  // draft keeps the old time.
  if (!stored.isString() || stored.stringValue() != trimmed) {
    ext.set(kDraftTimeKey, plat::Value(plat::Date::now()));
    ext.set(kDraftTextKey, trimmed);
  }
  // An empty draft removes both keys, including any the block above has just set, so no time is
  // left behind without a text.
  if (trimmed.empty()) {
    ext.erase(kDraftTimeKey);
    ext.erase(kDraftTextKey);
  }
  // The check below calls updateConversationConfig before it looks at trimmed. Swapping the two
  // conditions would skip the save when a draft was cleared, and the stored one could come back.
  conversation_->setExt(ext);
  // The conversation keeps the draft either way, so it shows again while the app runs and goes
  // to the disk with the next configuration written; the person is told a draft is not kept yet.
  if (!ChatInputSDK::shared()->updateConversationConfig(conversation_) && !trimmed.empty())
    QYVToastHud::instance()->show(true, kDraftNotSavedTip, QYVToastHud::applicationWindow());
}

// --- panel buttons ---

void ChatInputDecorator::onClickAudioButtonExtraAction() {
  IMTrackEventManager::trackingEventName(kPanelEvent, "语音");
}

void ChatInputDecorator::onClickSmileyButtonExtraAction() {
  IMTrackEventManager::trackingEventName(kPanelEvent, "表情");
  // The smiley panel takes the main panel's place.
  dismissQuickReplayPopView();
}

void ChatInputDecorator::onClickMoreFunctionButtonExtraAction() {
  IMTrackEventManager::trackingEventName(kPanelEvent, "更多");
  // The pop-up belongs to pages with quick replies. There the button works as a switch: an open
  // pop-up is closed, otherwise checkRecentAsset starts the offer.
  if (!isQuickReply) return;
  if (popTipView_)
    dismissQuickReplayPopView();
  else
    checkRecentAsset();
}

// --- voice ---

void ChatInputDecorator::chatInputViewBeginRecordAudio() {
  // Playback stops before the recorder starts, so the microphone does not pick up a message being
  // played.
  if (const auto audio = audioControlDelegate.lock()) audio->stopPlayAudio();
  if (chatSoundRecordingView_) chatSoundRecordingView_->beginRecord();
  plat::NotificationCenter::defaultCenter()->post(kAudioActiveNotification);
}

// Sliding off the button changes only what the overlay shows. The recording goes on until the
// finger lifts: outside cancels it, inside ends it.
void ChatInputDecorator::chatInputViewDragOutsideRecordAudio() {
  if (chatSoundRecordingView_) chatSoundRecordingView_->showCancelView(true);
}

void ChatInputDecorator::chatInputViewDragInsideRecordAudio() {
  if (chatSoundRecordingView_) chatSoundRecordingView_->showCancelView(false);
}

void ChatInputDecorator::chatInputViewUpOutsideRecordAudio() {
  if (chatSoundRecordingView_) chatSoundRecordingView_->cancelRecord();
}

// Does not send. The overlay reports back through audioRecordingViewDidEndRecord with a file, or
// audioRecordingViewFailed.
void ChatInputDecorator::chatInputViewEndRecordAudio() {
  if (chatSoundRecordingView_) chatSoundRecordingView_->endRecord();
}

void ChatInputDecorator::audioRecordingViewDidEndRecord(QYVAudioRecordingView& /*view*/,
                                                        const std::string& audioFilePath) {
  // Other audio users hear that the session went inactive.
  plat::AudioSession::sharedInstance()->setActive(false);
  plat::NotificationCenter::defaultCenter()->post(kAudioActiveNotification);
  scrollMessagesToBottom();
  if (messageStrategy_) messageStrategy_->sendAudioMessage(audioFilePath);
}

void ChatInputDecorator::audioRecordingViewFailed(const plat::Error& error) {
  const auto view = pageView();
  // The code picks the message: 0, 2 and 5 show a short tip, 1 an alert that has to be confirmed,
  // with the app's display name filled in. Other codes show nothing.
  switch (error.code) {
    case 0:
      showHUDTips(localized("ChatViewController_hub_Msg_CannotFindVoiceInput"), view, 1.5);
      break;
    case 1: {
      auto alert = std::make_shared<plat::AlertView>(
          localized("RecordVoice_microphoneCannotUse_alert_title"),
          plat::formatText(localized("RecordVoice_microphoneCannotUse_alert_msg"), {zxu_displayNameString()}),
          localized("Common_msg_Confirm"));
      alert->show();
      break;
    }
    case 2:
      showHUDTips(error.localizedDescription(), view, 1.5);
      break;
    case 5:
      showHUDTips(localized("ChatViewController_hub_Msg_VoiceIsTooShort"), view, 1.5);
      break;
    default:
      break;
  }
  // Placed after the switch so it is posted for every code, even those without a message.
  plat::NotificationCenter::defaultCenter()->post(kAudioActiveNotification);
}

void ChatInputDecorator::showHUDTips(const std::string& text, const plat::ViewPtr& view, double hide) {
  if (!view) return;
  // Clears tips still showing on the view, so quick repeated failures replace one another instead
  // of piling up.
  plat::ProgressHUD::hideAllHUDsForView(view, false);
  auto hud = plat::ProgressHUD::showHUDAddedTo(view, true);
  hud->setMode(plat::ProgressHUD::Mode::Text);
  hud->setDetailsLabelFont(hud->labelFont());
  hud->setDetailsLabelText(text);
  // Touches pass through to the page while the tip shows; it hides by itself after the given
  // seconds.
  hud->setUserInteractionEnabled(false);
  hud->hide(false, hide);
}
