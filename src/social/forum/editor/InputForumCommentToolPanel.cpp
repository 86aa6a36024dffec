/*
 * Runs the comment bar: a growing text area, a smiley button, a more-functions button and a word
 * count that appears as the limit nears. Creation first builds the parts that are the same for
 * both levels, then those that depend on the level. Edits arrive through the text node and update
 * the count and the send button, while smiley picks are written into the text at the selection.
 * Sending, picture and mention requests go to the weakly held host, and without one they do
 * nothing. The bar neither clears the text nor enforces the limit when it sends.
 */
#include "social/forum/editor/InputForumCommentToolPanel.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "social/forum/editor/ForumCurrentUser.h"
#include "social/forum/editor/ForumInputBadge.h"
#include "social/forum/editor/ForumTextRules.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

// Takes the text between the brackets, without them. A missing id and an empty id both mean
// unknown.
bool isKnownTip(std::u16string_view tip) {
  const auto id = QYVSmileyManager::instance()->smileyIdForTip(plat::text::fromUTF16(tip));
  return id && !id->empty();
}

bool isListedEmoji(const std::u16string& units) {
  const auto& emoji = QYVSmileyManager::instance()->arrEmojiSmiley();
  return std::find(emoji.begin(), emoji.end(), plat::text::fromUTF16(units)) != emoji.end();
}

// The first boundary of a composed character sequence at or after `index`.
std::size_t sequenceEndAtOrAfter(std::u16string_view units, std::size_t index) {
  // Steps forward while the index is inside a sequence: for a surrogate pair at units 4 and 5,
  // index 5 moves on to 6, while index 4 stays.
  while (index < units.size() && plat::text::composedSequenceStart(units, index) != index)
    ++index;
  return std::min(index, units.size());
}

}  // namespace

std::shared_ptr<InputForumCommentToolPanel> InputForumCommentToolPanel::create(plat::Rect frame,
                                                                               bool isFirstLevel) {
  auto bar = std::make_shared<InputForumCommentToolPanel>(frame);
  bar->setUpToolPanel();
  // initToolPanel takes no arguments, so whatever depends on the level has to wait until it has
  // run.
  bar->finishBuilding(isFirstLevel);
  return bar;
}

void InputForumCommentToolPanel::initToolPanel() {
  const double w = bounds().width();
  const double h = bounds().height();
  auto self = std::static_pointer_cast<InputForumCommentToolPanel>(shared_from_this());
  // At a width of 320 the text area spans 5 to 247, the smiley button follows from 247 to 286, and
  // the more button starts at 286.
  const plat::Rect textFrame{5, 6, w - 78, h - 12};

  // Shares the text view's frame and is added before it, so it lies behind. Both have flexible
  // width and height and therefore stay matched when the bar grows.
  textViewBackgroundNode_ = std::make_shared<ForumInputToolTextViewBackgroundNode>();
  textViewBackgroundNode_->textViewBackground->setFrame(textFrame);
  addSubview(textViewBackgroundNode_->textViewBackground);

  textViewNode_ = ForumInputToolTextViewNode::create(textFrame);
  textViewNode_->setDelegate(self);
  addSubview(textViewNode_->textView());

  smileyNode_ = std::make_shared<ForumInputToolSmileyNode>();
  const auto& smiley = smileyNode_->smileyButton;
  smiley->setFrame({textFrame.maxX(), (h - 44) / 2, 39, 44});
  smiley->setImageEdgeInsets({0, 2.5, 0, -2.5});
  smiley->addTarget(self, &InputForumCommentToolPanel::onClickSmileyButton, plat::kTouchUpInside);
  // The panel's frame starts at the bar's height, directly below the bar.
  auto smileyPanel = QYVInputSmileyMainPanel::initWithFrame({0, h, w, 216}, kSmileyPanelType);
  QYVSmileyManager::instance()->loadRecentSmileyForLoginUser(forumCurrentUid());
  smileyPanel->setDelegate(self);
  smileyNode_->mainPanel = smileyPanel;
  addSubview(smiley);

  wordCountNode_ = std::make_shared<ForumInputToolWordCountNode>();
  wordCountNode_->wordCountLabel->setFrame({w - 83, 5, 81, 20});
  // Stays hidden until an edit takes the length above half the limit.
  wordCountNode_->wordCountLabel->setHidden(true);
  addSubview(wordCountNode_->wordCountLabel);
}

void InputForumCommentToolPanel::finishBuilding(bool isFirstLevel) {
  isFirstLevel_ = isFirstLevel;
  maxWordCount_ = isFirstLevel ? kFirstLevelMaxWordCount : kSecondLevelMaxWordCount;
  // The badges do not exist yet, so this only sets the photo count to 0 and brings the send button
  // in line with the text. It needs the smiley panel from initToolPanel.
  setSelectPhotoCount(0);

  const double w = bounds().width();
  const double h = bounds().height();
  auto self = std::static_pointer_cast<InputForumCommentToolPanel>(shared_from_this());
  moreFunctionNode_ = std::make_shared<ForumInputToolMoreFunctionNode>();
  const auto& more = moreFunctionNode_->moreFunctionButton;
  const plat::Rect smileyFrame = smileyNode_->smileyButton->frame();
  more->setFrame({smileyFrame.maxX(), smileyFrame.y(), 39, 44});
  more->setImageEdgeInsets({0, -2.5, 0, 2.5});
  more->addTarget(self, &InputForumCommentToolPanel::onClickMoreFunctionButton, plat::kTouchUpInside);
  // A second-level bar offers mentions only, without the camera and album entries.
  const unsigned type =
      isFirstLevel ? kForumMoreFunctionTakePhoto | kForumMoreFunctionSelectPhoto | kForumMoreFunctionAtFriend
                   : kForumMoreFunctionAtFriend;
  auto panel = ForumInputMoreFunctionMainPanel::create({0, h, w, 216}, type);
  panel->setDelegate(self);
  moreFunctionNode_->mainPanel = panel;
  addSubview(more);

  moreFunctionBadgeView_ = makeForumInputBadge(more, {-15, 10});
  // The entry may be absent, as on a second-level bar; the badge is then made without a button and
  // setSelectPhotoCount keeps it hidden.
  const auto photoEntry = panel->getMoreFunctionNodeWithType(kForumMoreFunctionSelectPhoto);
  selectPhotoBadgeView_ =
      makeForumInputBadge(photoEntry ? photoEntry->moreFunctionNodeButton : nullptr, {-10, 10});
}

std::shared_ptr<QYVInputSmileyMainPanel> InputForumCommentToolPanel::smileyPanel() const {
  return std::static_pointer_cast<QYVInputSmileyMainPanel>(smileyNode_->mainPanel);
}

// Null until finishBuilding has made the node; smileyPanel has no such check and needs
// initToolPanel to have run.
std::shared_ptr<ForumInputMoreFunctionMainPanel> InputForumCommentToolPanel::moreFunctionPanel() const {
  return moreFunctionNode_
             ? std::static_pointer_cast<ForumInputMoreFunctionMainPanel>(moreFunctionNode_->mainPanel)
             : nullptr;
}

void InputForumCommentToolPanel::showKeyboard() {
  textView()->becomeFirstResponder();
}

bool InputForumCommentToolPanel::isTextViewEditing() const {
  return textView()->isTextFirstResponder();
}

void InputForumCommentToolPanel::setText(const std::string& text) {
  textView()->setText(text);
}

void InputForumCommentToolPanel::addText(const std::string& text) {
  textView()->setText(textView()->text() + text);
}

void InputForumCommentToolPanel::setPlaceHolder(const std::string& placeholder) {
  textView()->setPlaceholder(placeholder);
}

void InputForumCommentToolPanel::changeEnablesReturnKeyAutomatically(bool on) {
  textView()->setEnablesReturnKeyAutomatically(on);
}

void InputForumCommentToolPanel::setSelectPhotoCount(std::size_t count) {
  const std::string text = count == 0 ? std::string() : std::to_string(count);
  if (moreFunctionBadgeView_) setForumInputBadgeText(*moreFunctionBadgeView_, text);
  if (selectPhotoBadgeView_) {
    setForumInputBadgeText(*selectPhotoBadgeView_, text);
    // Without the photo entry the badge has no place to show.
    if (!selectPhotoBadgeView_->superviewPtr()) selectPhotoBadgeView_->setHidden(true);
  }
  // Stored before the refresh, which reads it: pictures alone are enough to enable sending.
  photoCount_ = static_cast<long>(count);
  refreshSendButton();
}

bool InputForumCommentToolPanel::isWordCountMoreThanLimit() const {
  // A length equal to the limit still passes, although the label already shows the over colour
  // there. With a limit of 10, a length of 10 gives false and 11 gives true.
  return lengthOfContentAsSinaWeibo(text()) > maxWordCount_;
}

void InputForumCommentToolPanel::refreshSendButton() {
  smileyPanel()->sendButton()->setEnabled(!text().empty() || photoCount_ > 0);
}

std::size_t InputForumCommentToolPanel::lengthOfContentAsSinaWeibo(const std::string& text) {
  return forumLengthOfContent(text);
}

// The size the whole text needs at the view's present width; insertAtSelection compares its height
// with the visible height.
plat::Size InputForumCommentToolPanel::contentSizeForTextView(const plat::TextView& textView) {
  return textView.sizeThatFits(textView.frame().size);
}

// Sends a long text as several messages of about kPieceLength UTF-16 units, moving a cut that
// would split a known smiley code to just before the code. With pieces of 10, eight letters
// followed by "[ab]" would be cut at 10; if "ab" is a known tip, the cut moves to 8 and the code
// opens the second message. An empty text sends nothing.
void InputForumCommentToolPanel::processSendMsg(const std::string& text) {
  const std::u16string units = plat::text::toUTF16(text);
  const std::size_t n = units.size();
  std::size_t p = 0;
  auto host = delegate();
  while (p < n) {
    std::size_t e = std::min(p + kPieceLength, n);
    if (e < n) {
      // Looks back from the cut for "[" and forward from it for "]", so only a code that straddles
      // the cut matters. A bracket before p belongs to a piece already sent.
      const std::size_t open = units.rfind(u'[', e - 1);
      if (open != std::u16string::npos && open >= p) {
        const std::size_t window = std::min(kPieceLength, n - e);
        const std::size_t close = units.find(u']', e);
        if (close != std::u16string::npos && close < e + window) {
          const std::size_t tipLength = close - open - 1;
          // A code that starts the piece keeps the cut where it is, because moving it to the
          // code's start would leave an empty piece.
          if (tipLength <= kMaxTipLength &&
              isKnownTip(std::u16string_view(units).substr(open + 1, tipLength)) && open > p)
            e = open;
        }
      }
    }
    // Both ends are widened to whole composed sequences so that no surrogate pair is split; a
    // piece can therefore run slightly over kPieceLength.
    const std::size_t start = plat::text::composedSequenceStart(units, p);
    const std::size_t end = sequenceEndAtOrAfter(units, e);
    if (host)
      host->chatInputViewSendMsg(
          plat::text::fromUTF16(std::u16string_view(units).substr(start, end - start)));
    // Advances by at least one unit, so the loop ends whatever the boundaries turn out to be.
    p = std::max(end, p + 1);
  }
  // Called once after the last piece, not for each piece, and also when there is no host.
  QYVSmileyManager::instance()->addRecentSmileyFromTmpRecentSmileyArray();
}

void InputForumCommentToolPanel::openPanel(const std::shared_ptr<QYVInputMainPanel>& panel) {
  if (auto holder = inputToolPanelDelegate()) holder->changeMainPanel(panel);
  // The panel is up before the keyboard goes down, so the panel stays where it is.
  textView()->resignFirstResponder();
}

void InputForumCommentToolPanel::onClickSmileyButton(plat::Control&) {
  openPanel(smileyNode_->mainPanel);
}

void InputForumCommentToolPanel::onClickMoreFunctionButton(plat::Control&) {
  openPanel(moreFunctionNode_->mainPanel);
}

// Reached from the return key and from the smiley panel's send. The text goes out as one message,
// without the splitting processSendMsg does.
void InputForumCommentToolPanel::onSendText(const std::string& text) {
  if (auto host = delegate()) host->chatInputViewSendMsg(text);
  QYVSmileyManager::instance()->addRecentSmileyFromTmpRecentSmileyArray();
}

// Keeps the bottom edge in place while the text area changes height. For a difference of -17 a bar
// of height 44 becomes 61, and a holder at y 400 with height 260 moves to 383 with height 277, so
// its bottom stays at 660.
void InputForumCommentToolPanel::resizeChatInputViewToFit(double difference) {
  if (auto host = delegate()) host->chatInputViewTopChange(difference);
  plat::Rect own = frame();
  own.size.height -= difference;
  setFrame(own);
  if (auto holder = superview()) {
    plat::Rect outer = holder->frame();
    outer.origin.y += difference;
    outer.size.height -= difference;
    holder->setFrame(outer);
  }
}

void InputForumCommentToolPanel::growingTextViewDidChange(const std::string& text) {
  const std::size_t n = lengthOfContentAsSinaWeibo(text);
  // The same threshold as the near colour: with a limit of 10 the label is hidden at 5 and appears
  // at 6, already in that colour.
  wordCountNode_->wordCountLabel->setHidden(n <= maxWordCount_ / 2);
  wordCountNode_->setWordCount(n, maxWordCount_);
  refreshSendButton();
}

bool InputForumCommentToolPanel::growingTextViewShouldChangeText(plat::GrowingTextView& view,
                                                                 plat::Range range,
                                                                 const std::string& replacement) {
  // This question goes to the square comment delegate, not to the host that receives the messages;
  // without it the edit is allowed.
  auto host = squareCommentDelegate_.lock();
  return host ? host->growingTextViewShouldChangeText(view, range, replacement) : true;
}

// Replaces the selected text and puts the caret behind the insertion. With "abcd" and "bc"
// selected, inserting "[x]" gives "a[x]d" with the caret at 4. It works in UTF-16 units because
// the selection is counted in them.
void InputForumCommentToolPanel::insertAtSelection(const std::string& inserted) {
  const auto& view = textView();
  const std::u16string units = plat::text::toUTF16(view->text());
  const plat::Range selection = view->selectedRange();
  // The location is limited first, then the length to what remains behind it. A stale selection
  // past the end thus appends, where substr would otherwise throw.
  const std::size_t location = std::min(selection.location, units.size());
  const std::size_t length = std::min(selection.length, units.size() - location);
  const std::u16string add = plat::text::toUTF16(inserted);
  view->setText(plat::text::fromUTF16(units.substr(0, location) + add + units.substr(location + length)));
  view->setSelectedRange({location + add.size(), 0});
  const auto& inner = view->internalTextView();
  // Scrolls to the end when the text is taller than the view: a needed height of 90 in a view of
  // 70 gives an offset of 20.
  const double overflow = contentSizeForTextView(*inner).height - inner->bounds().height();
  if (overflow > 0) inner->setContentOffset({0, overflow}, true);
}

void InputForumCommentToolPanel::systemSmileyDidSelectedStrId(const std::string& code) {
  const auto tip = QYVSmileyManager::instance()->smileyTipForStrId(code);
  // An unknown code inserts nothing; an empty tip would otherwise leave bare brackets in the text.
  if (!tip || tip->empty()) return;
  insertAtSelection("[" + *tip + "]");
}

void InputForumCommentToolPanel::emojiSmileyDidSelectedWithMsg(const std::string& emoji) {
  insertAtSelection(emoji);
}

// The smiley panel's delete key: removes what stands just before the caret and keeps the text
// behind it. At the start of the text it does nothing.
void InputForumCommentToolPanel::smileyDidReturn() {
  const auto& view = textView();
  const std::u16string units = plat::text::toUTF16(view->text());
  const std::size_t caret = std::min(view->selectedRange().location, units.size());
  std::u16string before = units.substr(0, caret);
  if (before.empty()) return;
  // An emoji from the manager's list takes two units and goes as a whole; otherwise one unit is
  // removed.
  const bool emoji = before.size() >= 2 && isListedEmoji(before.substr(before.size() - 2));
  before.resize(before.size() - (emoji ? 2 : 1));
  view->setText(plat::text::fromUTF16(before + units.substr(caret)));
  // Removing the last character must disable sending again when no picture is chosen.
  refreshSendButton();
}

void InputForumCommentToolPanel::extSmileyDidSelectedAtIndex(const std::string& code) {
  // Sent at once as a message of its own; the text being written is left untouched.
  if (auto host = delegate()) host->chatInputViewSendMsg(code);
}

void InputForumCommentToolPanel::smileyViewOnSendMsg() {
  onSendText(text());
}

void InputForumCommentToolPanel::onClickMoreFunctionButtonWithType(unsigned type) {
  auto host = delegate();
  if (!host) return;
  using Method = ForumChatInputViewDelegate::Method;
  // Each call is made only if the host says it answers that method. The type is compared as a
  // single value, so a combination of several flags matches no branch.
  if (type == kForumMoreFunctionTakePhoto && host->answers(Method::TakePic))
    host->chatInputViewTakePic();
  else if (type == kForumMoreFunctionSelectPhoto && host->answers(Method::PickPic))
    host->chatInputViewPickPic();
  else if (type == kForumMoreFunctionAtFriend && host->answers(Method::AtFriend))
    host->chatInputViewAtFriend();
}
