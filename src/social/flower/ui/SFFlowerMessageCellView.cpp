/*
 * Builds one cell for typing, recording or showing a flower message and turns touches and edits
 * into calls on a weakly held delegate. The constructor lays out the controls and wire connects
 * them afterwards, so a working cell has to come from make. Typed text passes through
 * shouldChangeText and textViewDidChange to onSetMessage, which checks it and hands it on; the
 * cell itself stores and sends nothing. The owner answers with setFlowerMessageViewWithMessage,
 * which swaps the input for the bubble, or deleteMessageSuccessLayoutView, which brings the input
 * back. The hidden flags of the controls are the only record of the current mode.
 */
#include "social/flower/ui/SFFlowerMessageCellView.h"

#include "foundation/categories/ZXUImageColor.h"
#include "foundation/categories/ZXUStringCreated.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/flower/ui/SFUtil.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string text(const std::string& key) {
  return SFUtil::localizedString(key);
}
// A key without a colour in the skin falls back to black.
plat::Color skinColor(const std::string& key) {
  return SFUtil::colorWithKey(key).value_or(plat::Color::blackColor());
}
plat::Image stretched(const std::string& name, plat::EdgeInsets insets) {
  return zxu_stretchableImageWithCapInsets(SFUtil::imageNamed(name), insets);
}
std::shared_ptr<plat::Button> backgroundButton(plat::Rect frame) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setBackgroundImage(SFUtil::imageNamed("flower_message_record_bg.png"));
  button->setBackgroundImage(SFUtil::imageNamed("flower_message_record_bg_selected.png"),
                             plat::kStateHighlighted);
  return button;
}

}  // namespace

// Counting in halves keeps the sum in integers until the final rounding up. Three ASCII letters
// give 3 halves and (3 + 1) / 2 = 2 words; two letters and one CJK character give 4 halves, also 2
// words. A character stored as a surrogate pair is two units and so costs 2 words. Only an empty
// string yields 0.
std::uint64_t SFFlowerMessageCellView::lengthOfWishesText(const std::string& value) {
  std::uint64_t halves = 0;
  for (const char16_t unit : plat::text::toUTF16(value))
    halves += unit < 128 ? 1 : 2;
  return (halves + 1) / 2;
}

std::shared_ptr<SFFlowerMessageCellView> SFFlowerMessageCellView::make(std::int64_t messageType) {
  // wire needs shared_from_this, which works only once a shared_ptr owns the cell, so it cannot
  // run inside the constructor.
  auto cell = std::make_shared<SFFlowerMessageCellView>(messageType);
  cell->wire();
  return cell;
}

SFFlowerMessageCellView::SFFlowerMessageCellView(std::int64_t messageType) : messageType_(messageType) {
  const bool ask = messageType == SFFlowerMessage::kAskMessage;
  const double width = plat::Screen::main().bounds().size.width;
  setFrame({0, 0, width, kHeight});
  titleLabel_ = std::make_shared<plat::Label>(plat::Rect{10, 10, 200, 20});
  titleLabel_->setFont(plat::Font::systemFont(15));
  titleLabel_->setTextColor(skinColor("flower_message_cell_view_title"));
  titleLabel_->setText(
      text(ask ? "SFFlowerMessageCellView_Ask_Title" : "SFFlowerMessageCellView_Thank_Title"));
  // The label shrinks to its measured text because the counter is placed from that width: a title
  // 60 wide ends at 70 and the counter starts at 74.
  titleLabel_->setFrame({10, 10, plat::TextMetrics::width(titleLabel_->text(), titleLabel_->font()), 20});
  addSubview(titleLabel_);
  wordCountLabel_ =
      std::make_shared<plat::Label>(plat::Rect{titleLabel_->frame().size.width + 14, 10, 100, 20});
  wordCountLabel_->setFont(plat::Font::systemFont(15));
  wordCountLabel_->setTextColor(skinColor("flower_message_cell_view_word_count"));
  wordCountLabel_->setHidden(true);
  addSubview(wordCountLabel_);

  const plat::Rect box{10, 45, width - 75, 35};
  textBgView_ = std::make_shared<plat::ImageView>(box);
  textBgView_->setImage(stretched("flower_message_inputbox.png", {10, 5, 0, 0}));
  // textView_ is a child of this image view, so touches have to pass through it, and hiding it
  // hides the editor too.
  textBgView_->setUserInteractionEnabled(true);
  addSubview(textBgView_);
  textView_ = std::make_shared<plat::TextView>(plat::Rect{2, 2, box.size.width - 4, box.size.height - 4});
  textView_->setBackgroundColor(plat::Color::whiteColor());
  textView_->setFont(plat::Font::systemFont(13));
  textView_->setReturnKeyType(plat::ReturnKeyType::Done);
  textView_->setClipsToBounds(true);
  textBgView_->addSubview(textView_);

  recordButton_ = std::make_shared<plat::Button>(box);
  recordButton_->setBackgroundImage(stretched("flower_message_record_bg.png", {30, 40, 30, 40}));
  recordButton_->setBackgroundImage(stretched("flower_message_record_bg_selected.png", {30, 40, 30, 40}),
                                    plat::kStateHighlighted);
  recordButton_->setTitle(text("SFFlowerMessageViewController_PressForRecord"));
  recordButton_->titleLabel()->setFont(plat::Font::systemFont(16));
  recordButton_->setTitleColor(skinColor("flower_message_cell_record_button"));
  recordButton_->setTitleColor(skinColor("flower_message_cell_record_button"), plat::kStateHighlighted);
  recordButton_->setHidden(true);
  addSubview(recordButton_);

  // Switch, delete and confirm share this one rectangle. With a width of 320 the box ends at 255
  // and the buttons span 260 to 310. Confirm is added last and covers the switch button while
  // visible, so switching to recording is out of reach until the text is empty.
  const plat::Rect side{box.origin.x + box.size.width + 5, box.origin.y + 1, 50, 33};
  switchButton_ = backgroundButton(side);
  switchButton_->setImage(SFUtil::imageNamed("flower_message_record.png"));
  addSubview(switchButton_);
  deleteButton_ = std::make_shared<plat::Button>(side);
  deleteButton_->setBackgroundImage(SFUtil::imageNamed("flower_message_delete_normal.png"));
  deleteButton_->setBackgroundImage(SFUtil::imageNamed("flower_message_delete_touch.png"),
                                    plat::kStateHighlighted);
  deleteButton_->setHidden(true);
  addSubview(deleteButton_);
  confirmButton_ = backgroundButton(side);
  confirmButton_->setTitle(text("SFFlowerMessageViewController_AlertView_Confirm"));
  confirmButton_->setTitleColor(skinColor("flower_message_cell_confirm_button"));
  confirmButton_->titleLabel()->setFont(plat::Font::systemFont(16));
  confirmButton_->setHidden(true);
  addSubview(confirmButton_);

  remarkLabel_ =
      std::make_shared<plat::Label>(plat::Rect{10, box.origin.y + box.size.height + 10, width - 20, 30});
  remarkLabel_->setNumberOfLines(2);
  remarkLabel_->setFont(plat::Font::systemFont(12));
  remarkLabel_->setTextColor(skinColor("flower_message_cell_view_remark"));
  remarkLabel_->setText(
      text(ask ? "SFFlowerMessageCellView_Ask_Remark" : "SFFlowerMessageCellView_Thank_Remark"));
  addSubview(remarkLabel_);
}

SFFlowerMessageCellView::~SFFlowerMessageCellView() {
  // The textView accessor hands out shared ownership, so the text view can outlive the cell and
  // must not keep it as delegate.
  textView_->setDelegate({});
}

void SFFlowerMessageCellView::wire() {
  const auto self = std::static_pointer_cast<SFFlowerMessageCellView>(shared_from_this());
  std::weak_ptr<SFFlowerMessageCellView> weak = self;
  textView_->setDelegate(std::static_pointer_cast<plat::TextViewDelegate>(self));
  // The cell owns the buttons and they keep these handlers, so a strong capture would form a
  // cycle. The lock also keeps the cell alive while the action runs.
  auto on = [weak](auto action) {
    return [weak, action](plat::Control&) {
      if (auto cell = weak.lock()) action(*cell);
    };
  };
  const std::string pressed = text("SFFlowerMessageViewController_PressEndForRecord");
  const std::string released = text("SFFlowerMessageViewController_PressForRecord");
  recordButton_->addTarget(on([pressed](SFFlowerMessageCellView& cell) {
                             cell.recordButton_->setTitle(pressed);
                             if (auto d = cell.delegate())
                               d->flowerMessageCellViewBeginRecordAudio(cell.messageType_);
                           }),
                           plat::kTouchDown);
  // Leaving the button only changes the title and tells the delegate; recording goes on, and
  // coming back restores the pressed title. The outcome is decided when the finger lifts.
  recordButton_->addTarget(on([released](SFFlowerMessageCellView& cell) {
                             cell.recordButton_->setTitle(released);
                             if (auto d = cell.delegate()) d->flowerMessageCellViewDragOutsideRecordAudio();
                           }),
                           plat::kTouchDragExit);
  recordButton_->addTarget(on([pressed](SFFlowerMessageCellView& cell) {
                             cell.recordButton_->setTitle(pressed);
                             if (auto d = cell.delegate()) d->flowerMessageCellViewDragInsideRecordAudio();
                           }),
                           plat::kTouchDragEnter);
  // The title needs no reset here, since the drag out of the button has already done it.
  recordButton_->addTarget(on([](SFFlowerMessageCellView& cell) {
                             if (auto d = cell.delegate()) d->flowerMessageCellViewUpOutsideRecordAudio();
                           }),
                           plat::kTouchUpOutside);
  // A touch cancelled by the system ends the recording just as a lift inside does; it does not
  // discard it.
  recordButton_->addTarget(on([released](SFFlowerMessageCellView& cell) {
                             cell.recordButton_->setTitle(released);
                             if (auto d = cell.delegate()) d->flowerMessageCellViewEndRecordAudio();
                           }),
                           plat::kTouchUpInside | plat::kTouchCancel);
  switchButton_->addTarget(on([](SFFlowerMessageCellView& cell) { cell.actionSwitch(); }),
                           plat::kTouchUpInside);
  confirmButton_->addTarget(on([](SFFlowerMessageCellView& cell) { cell.onSetMessage(); }),
                            plat::kTouchUpInside);
  // The cell stays as it is here; its layout changes only when the owner calls
  // deleteMessageSuccessLayoutView.
  deleteButton_->addTarget(on([](SFFlowerMessageCellView& cell) {
                             if (auto d = cell.delegate())
                               d->flowerMessageCellViewDeleteMessage(cell.messageType_);
                           }),
                           plat::kTouchUpInside);
}

// Only a replacement that is exactly one line break submits. Pasted text that merely contains a
// line break is inserted unchanged.
bool SFFlowerMessageCellView::shouldChangeText(plat::TextView&, plat::Range, const std::string& replacement) {
  if (replacement != "\n") return true;
  onSetMessage();
  return false;
}

// Counts the text as typed, whereas onSetMessage counts it trimmed. Twenty CJK characters and a
// trailing space show 21 in red, yet are accepted on submit. A lone space counts 1, so confirm
// appears, and submitting it brings up the empty notice.
void SFFlowerMessageCellView::textViewDidChange(plat::TextView& view) {
  const std::uint64_t n = lengthOfWishesText(view.text());
  if (n == 0) {
    confirmButton_->setHidden(true);
    wordCountLabel_->setHidden(true);
    return;
  }
  wordCountLabel_->setHidden(false);
  confirmButton_->setHidden(false);
  const std::string number = std::to_string(n);
  const std::string counter = "( " + number + "/" + std::to_string(kMaxWords) + " )";
  // Drops the red marking left by an earlier text that was over the limit before the plain counter
  // is set.
  wordCountLabel_->setAttributedText(std::nullopt);
  wordCountLabel_->setText(counter);
  if (n <= kMaxWords) return;
  plat::AttributedString marked(counter);
  // The range is measured in UTF-16 units, and find returns the first match, which is the count
  // before the slash. For 25 words the counter is "( 25/20 )" and the range starts at 2 with
  // length 2.
  const std::size_t at = plat::text::toUTF16(counter).find(plat::text::toUTF16(number));
  marked.addColor({at, plat::text::toUTF16(number).size()}, plat::Color(1, 0, 0));
  wordCountLabel_->setAttributedText(marked);
}

// Reached from both the return key and the confirm button. The keyboard closes first, even if the
// text is then refused; refused text stays in the box for editing.
void SFFlowerMessageCellView::onSetMessage() {
  textView_->resignFirstResponder();
  const std::string trimmed = zxu_trimString(textView_->text());
  const std::uint64_t n = lengthOfWishesText(trimmed);
  if (n == 0) {
    QYVToastHud::instance()->show(true, text("SFFlowerMessageCellView_ContenCantEmpty"));
    return;
  }
  // The literal 40 is the ASCII equivalent of kMaxWords and has to change along with it.
  if (n > kMaxWords) {
    QYVMessageHud::instance()->showDetailMsg(
        plat::formatText(text("SFFlowerMessageCellView_WordsOverTheLimit"),
                         {std::to_string(kMaxWords), "40"}),
        1.5);
    return;
  }
  // Hiding confirm prevents a second tap while the owner handles the text. The delegate receives
  // the trimmed form.
  confirmButton_->setHidden(true);
  if (auto d = delegate()) d->flowerMessageCellViewSetTextMessage(trimmed, messageType_);
}

// Flips both controls, so it relies on exactly one of them being visible beforehand. The new state
// of the record button then picks the icon, which shows the mode a tap would lead to.
void SFFlowerMessageCellView::actionSwitch() {
  textBgView_->setHidden(!textBgView_->isHidden());
  recordButton_->setHidden(!recordButton_->isHidden());
  if (recordButton_->isHidden()) {
    switchButton_->setImage(SFUtil::imageNamed("flower_message_record.png"));
    textView_->becomeFirstResponder();
  } else {
    switchButton_->setImage(SFUtil::imageNamed("flower_message_text.png"));
    textView_->resignFirstResponder();
  }
}

void SFFlowerMessageCellView::setFlowerMessageViewWithMessage(
    const std::shared_ptr<SFFlowerMessage>& message) {
  // With no text, voice or local recording there is nothing to show, and the cell keeps its
  // current layout. A fresh recording passes through its voicePath alone.
  if (!message || (!message->hasText() && !message->hasVoice() && !message->voicePath)) return;
  // The bubble is created on first use and then reused, so messageView() is null until a message
  // has been shown.
  if (!messageView_) {
    messageView_ = SFSetMessageView::make(textBgView_->frame());
    messageView_->setDelegate(std::static_pointer_cast<SFFlowerMessageCellView>(shared_from_this()));
    addSubview(messageView_);
  }
  messageView_->setHidden(false);
  messageView_->setFlowerMessage(message);
  deleteButton_->setHidden(false);
  textBgView_->setHidden(true);
  wordCountLabel_->setHidden(true);
  recordButton_->setHidden(true);
  switchButton_->setHidden(true);
  confirmButton_->setHidden(true);
}

// Goes back to text mode whatever mode was active before. The bubble is hidden rather than
// destroyed, so it is ready for the next message.
void SFFlowerMessageCellView::deleteMessageSuccessLayoutView() {
  if (messageView_) messageView_->setHidden(true);
  textBgView_->setHidden(false);
  deleteButton_->setHidden(true);
  textView_->setText("");
  switchButton_->setImage(SFUtil::imageNamed("flower_message_record.png"));
  switchButton_->setHidden(false);
  recordButton_->setHidden(true);
}

void SFFlowerMessageCellView::resubmitFlowerMessage(const std::shared_ptr<SFFlowerMessage>& message) {
  if (auto d = delegate()) d->flowerMessageCellViewResubmitFlowerMessage(message);
}

void SFFlowerMessageCellView::flowerMessageViewWillBeginPlayAudioMessage(std::int64_t type) {
  if (auto d = delegate()) d->flowerMessageCellViewWillBeginPlayAudioMessage(type);
}
