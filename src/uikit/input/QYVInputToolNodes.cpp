/*
 * Connects a growing text view to an input bar: the node is the view's delegate and hands height
 * changes, the return key and edits on to a delegate of its own, which it holds weakly. Its own
 * logic is the deletion of smiley tips. After a change the new text is compared with the text kept
 * from the change before, and when a tip has lost its closing bracket the rest of it goes too.
 * initNode has to run before the text view is used, since the constructor only stores the frame.
 */
#include "uikit/input/QYVInputToolNodes.h"

#include "platform/base/Text.h"
#include "platform/ui/Font.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

// Expects the text between the brackets, without the brackets; while there is no system smiley
// unit, nothing counts as a tip.
bool isSystemTip(const std::string& text) {
  const auto unit = QYVSmileyManager::instance()->sysSmileyUnit();
  return unit && unit->tipKeyDict.count(text) > 0;
}

}  // namespace

QYVInputToolTextViewNode::QYVInputToolTextViewNode(plat::Rect frame) : frame_(frame) {}

// self must be the shared pointer that holds this very node, as it is what becomes the view's
// delegate.
void QYVInputToolTextViewNode::initNode(const std::shared_ptr<QYVInputToolTextViewNode>& self) {
  textView_ = plat::GrowingTextView::create(frame_);
  textView_->setMaxHeight(kMaxHeight);
  textView_->setBackgroundColor(plat::Color::clearColor());
  const auto& inner = textView_->internalTextView();
  inner->setBackgroundColor(plat::Color::clearColor());
  inner->setTextColor(plat::Color::rgba(0.2, 0.2, 0.2));
  inner->setFont(plat::Font::systemFont(14));
  inner->setTextAlignment(plat::TextAlignment::Left);
  inner->setReturnKeyType(plat::ReturnKeyType::Send);
  inner->setScrollsToTop(false);
  textView_->setEnablesReturnKeyAutomatically(true);
  textView_->setAutocorrection(false);
  textView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  textView_->setDelegate(self);
}

void QYVInputToolTextViewNode::growingTextViewWillChangeHeight(plat::GrowingTextView& view, float height) {
  // Old height minus new, so growth is negative: going from 34 to 51 points gives -17, and
  // shrinking back adds 17, which returns the total to 0.
  const double difference = view.frame().height() - height;
  totalYOffset_ += difference;
  if (difference != 0)
    if (auto d = delegate()) d->resizeChatInputViewToFit(difference);
}

bool QYVInputToolTextViewNode::growingTextViewShouldReturn(plat::GrowingTextView& view) {
  if (auto d = delegate()) d->onSendText(view.text());
  return true;
}

void QYVInputToolTextViewNode::growingTextViewDidChange(plat::GrowingTextView& view) {
  if (!view.text().empty()) {
    // The backup must still hold the earlier text here. It is refreshed afterwards from the view,
    // so it takes in the text as it stands once a tip has been removed.
    processDeleteSmilelyToTextView(view, backupInputStr_);
    backupInputStr_ = view.text();
  }
  if (auto d = delegate()) d->growingTextViewDidChange(view.text());
}

bool QYVInputToolTextViewNode::growingTextViewShouldChangeText(plat::GrowingTextView&, plat::Range range,
                                                               const std::string& replacement) {
  auto d = delegate();
  return d ? d->growingTextViewShouldChangeText(range, replacement) : true;
}

plat::Range QYVInputToolTextViewNode::findChar(char16_t character, const std::u16string& text,
                                               plat::Range range) {
  const std::size_t end = std::min(range.end(), text.size());
  // i stays one above the index it tests, so the unsigned counter can come down to location 0
  // without wrapping.
  for (std::size_t i = end; i > range.location; --i)
    if (text[i - 1] == character) return {i - 1, 1};
  return {plat::Range::notFound, 0};
}

void QYVInputToolTextViewNode::processDeleteSmilelyToTextView(plat::GrowingTextView& view,
                                                              const std::string& backup) {
  // Both texts become UTF-16 because the cursor position is used as an index into them. Example:
  // "a[ok]" turns into "a[ok" with the cursor at 4; before[4] is "]", the "[" is at 1 and the tip
  // is "ok", so the text becomes "a" with the cursor at 1.
  const std::u16string now = plat::text::toUTF16(view.text());
  const std::u16string before = plat::text::toUTF16(backup);
  const std::size_t p = view.selectedRange().location;
  if (now.size() + 1 != before.size() || p >= before.size() || before[p] != u']') return;
  const plat::Range open = findChar(u'[', before, {0, p});
  if (open.location == plat::Range::notFound) return;
  const std::size_t o = open.location;
  if (!isSystemTip(plat::text::fromUTF16(before.substr(o + 1, p - o - 1)))) return;
  view.replaceTextSilently(plat::text::fromUTF16(before.substr(0, o) + before.substr(p + 1)), {o, 0});
}
