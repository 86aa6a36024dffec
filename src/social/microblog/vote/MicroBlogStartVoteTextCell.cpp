/*
 * Lets the user type into one of two editors that both exist from the start, a single-line field
 * and a multi-line view, with useTextView_ telling which one is in use. Typing in either ends in a
 * handler that cuts the text, writes it back if it was too long and reports the result. Choose the
 * editor before setting the original text, because that text goes only to the editor in use at
 * that moment.
 */
#include "social/microblog/vote/MicroBlogStartVoteTextCell.h"

#include <algorithm>

#include "platform/ui/TextMetrics.h"
#include "social/microblog/vote/MicroBlogStartVoteRowStyle.h"

using namespace vote_rows;

// Passes the text view's delegate call on to the row, so that the row need not be a delegate
// itself.
class MicroBlogStartVoteTextCell::TextViewWatcher : public plat::TextViewDelegate {
 public:
  explicit TextViewWatcher(MicroBlogStartVoteTextCell* row) : row_(row) {}
  void textViewDidChange(plat::TextView&) override { row_->textViewDidChange(); }

 private:
  MicroBlogStartVoteTextCell* row_;  // the row owns the watcher
};

MicroBlogStartVoteTextCell::MicroBlogStartVoteTextCell(plat::Rect frame) : plat::View(frame) {
  textFeild_ = std::make_shared<plat::TextField>();
  if (auto c = color("color_1")) textFeild_->setTextColor(*c);
  textFeild_->setFont(font13());
  textFeild_->setReturnKeyType(plat::ReturnKeyType::Done);
  textFeild_->addTarget([this](plat::Control&) { textFieldDidChange(); }, plat::kEditingChanged);
  textFeild_->addTarget([this](plat::Control&) { textFeild_->resignFirstResponder(); },
                        plat::kEditingDidEndOnExit);
  addSubview(textFeild_);
  textView_ = std::make_shared<plat::TextView>();
  if (auto c = color("color_1")) textView_->setTextColor(*c);
  textView_->setFont(font13());
  textView_->setHidden(true);
  watcher_ = std::make_shared<TextViewWatcher>(this);
  textView_->setDelegate(watcher_);
  addSubview(textView_);
  placeholderLabel_ = std::make_shared<plat::Label>();
  placeholderLabel_->setNumberOfLines(2);
  placeholderLabel_->setEnabled(false);
  placeholderLabel_->setUserInteractionEnabled(false);
  // As a child of the text view the placeholder is hidden along with it, so the single-line form
  // shows only the field's own placeholder.
  textView_->addSubview(placeholderLabel_);
  separator_ = separator(*this);
}

MicroBlogStartVoteTextCell::~MicroBlogStartVoteTextCell() = default;

// Fills both editors, so it may be called before or after setUseTextView.
void MicroBlogStartVoteTextCell::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  textFeild_->setPlaceholder(placeholder_);
  textFeild_->setPlaceholderColor(color("color_4"));
  plat::AttributedString attributed(placeholder_);
  if (auto c = color("color_4")) attributed.addColor({0, attributed.length()}, *c);
  attributed.addFont({0, attributed.length()}, font13());
  placeholderLabel_->setAttributedText(attributed);
}

void MicroBlogStartVoteTextCell::setOriginalText(std::string text) {
  originalText_ = std::move(text);
  if (useTextView_) {
    textView_->setText(originalText_);
    // Set here by hand, since this path does not go through textViewDidChange.
    placeholderLabel_->setHidden(!originalText_.empty());
  } else {
    textFeild_->setText(originalText_);
  }
}

void MicroBlogStartVoteTextCell::setUseTextView(bool on) {
  useTextView_ = on;
  if (on) {
    textView_->setHidden(false);
    textFeild_->setHidden(true);
  }
}

void MicroBlogStartVoteTextCell::clearContent() {
  if (useTextView_) {
    textView_->setText("");
    placeholderLabel_->setHidden(false);
  } else {
    textFeild_->setText("");
  }
  // The nil differs from the empty string reported when the user deletes the last character: it
  // lets the owner drop the value altogether.
  if (textDidChangedBlock) textDidChangedBlock(std::nullopt);
}

void MicroBlogStartVoteTextCell::textFieldDidChange() {
  const auto text = textFeild_->text();
  const auto cut = MicroBlogVoteCutText(text, kLineLimit);
  // Written back only when something was cut; 53 characters become 50, while a text within the
  // limit is left untouched.
  if (cut != text) textFeild_->setText(cut);
  if (textDidChangedBlock) textDidChangedBlock(textFeild_->text());
}

void MicroBlogStartVoteTextCell::textViewDidChange() {
  const auto text = textView_->text();
  const auto cut = MicroBlogVoteCutText(text, kTextViewLimit);
  if (cut != text) textView_->setText(cut);
  placeholderLabel_->setHidden(!textView_->text().empty());
  if (textDidChangedBlock) textDidChangedBlock(textView_->text());
}

void MicroBlogStartVoteTextCell::layoutSubviews() {
  const auto b = bounds().size;
  const double fieldHeight = std::min(b.height, plat::TextMetrics::lineHeight(font13()) + 8);
  textFeild_->setFrame({{17, (b.height - fieldHeight) / 2}, {std::max(0.0, b.width - 34), fieldHeight}});
  textView_->setFrame({{13, 12}, {std::max(0.0, b.width - 30), std::max(0.0, b.height - 24)}});
  const double placeholderWidth = std::max(0.0, textView_->bounds().size.width - 8);
  // Starting 4 inside a text view that starts at 13, the placeholder lines up with the single-line
  // field at 17.
  placeholderLabel_->setFrame(
      {{4, 8}, {placeholderWidth, placeholderLabel_->sizeThatFits({placeholderWidth, 0}).height}});
  placeSeparator(separator_, *this, 15);
}
