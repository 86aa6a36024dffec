/*
 * Turns touches and edits in the form's rows into calls to blocks set from outside. Constructors
 * build the subviews, setters store a value and show it without calling a block themselves, and
 * layoutSubviews works out the frames from the current bounds and fitted sizes. Typed text runs
 * from the editor through a change handler, which cuts it, writes it back if needed and then
 * reports what the editor holds. The deadline row lays an overlay over the navigation controller's
 * view: singleTap builds it on first use and slides it in, and its three buttons end in cancel,
 * which slides it out.
 */
#include "social/microblog/vote/MicroBlogStartVoteRows.h"

#include <algorithm>

#include "platform/base/DateFormatter.h"
#include "platform/base/Text.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

// The result is empty when the helper yields no colour for the key; text-colour callers check for
// that and then leave the view's own colour in place.
std::optional<plat::Color> color(const char* key) {
  return MicroBlogComponentHelper::colorWithKey(key);
}
plat::Font font13() {
  return MicroBlogComponentHelper::fontWithKey("character_13").value_or(plat::Font());
}

std::shared_ptr<plat::Label> label(const char* colorKey) {
  auto view = std::make_shared<plat::Label>();
  if (auto c = color(colorKey)) view->setTextColor(*c);
  view->setFont(font13());
  return view;
}

// Constructors call this last, so the line lies above the row's other subviews. With interaction
// off, a touch on the line still reaches the control beneath it.
plat::ViewPtr separator(plat::View& row) {
  auto line = std::make_shared<plat::View>();
  line->setBackgroundColor(color("color_8"));
  line->setUserInteractionEnabled(false);
  row.addSubview(line);
  return line;
}

// Needs the row's final bounds, so it is called from layoutSubviews. For a 320 by 80 row and left
// 15 the line is at (15, 79.5) and measures 305 by 0.5; a row narrower than left gives width 0,
// not a negative one.
void placeSeparator(const plat::ViewPtr& line, const plat::View& row, double left) {
  const auto b = row.bounds().size;
  line->setFrame({{left, b.height - 0.5}, {std::max(0.0, b.width - left), 0.5}});
}

// A transparent control over the whole row.
std::shared_ptr<plat::Control> tapArea(plat::View& row, std::function<void()> action) {
  // The control has no frame yet: the row that asks for it must size it in its own layoutSubviews.
  // Subviews added before it end up under it, so it takes the taps meant for them.
  auto control = std::make_shared<plat::Control>();
  control->addTarget([action = std::move(action)](plat::Control&) { action(); }, plat::kTouchUpInside);
  row.addSubview(control);
  return control;
}

plat::Size fitted(const plat::View& view) {
  return view.sizeThatFits({0, 0});
}

}  // namespace

// Counts UTF-16 units, so a character stored as a surrogate pair uses two of the limit. With limit
// 50, 49 letters followed by such a character make 51 units; unit 49 is the high half, so end
// drops to 49 and the whole character goes. The end > 0 test keeps a limit of 0 from reading
// before the first unit.
std::string MicroBlogVoteCutText(const std::string& text, std::size_t limit) {
  const auto units = plat::text::toUTF16(text);
  if (units.size() <= limit) return text;
  std::size_t end = limit;
  // A high surrogate left at the end would lose its partner.
  if (end > 0 && units[end - 1] >= 0xD800 && units[end - 1] <= 0xDBFF) --end;
  return plat::text::fromUTF16(std::u16string_view(units).substr(0, end));
}

// --- Text row

class MicroBlogStartVoteTextCell::TextViewWatcher : public plat::TextViewDelegate {
 public:
  explicit TextViewWatcher(MicroBlogStartVoteTextCell* row) : row_(row) {}
  // The argument is not needed, because the row reads its own textView_.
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
  // The Done key arrives as this event, and giving up first responder ends the editing.
  textFeild_->addTarget([this](plat::Control&) { textFeild_->resignFirstResponder(); },
                        plat::kEditingDidEndOnExit);
  addSubview(textFeild_);
  textView_ = std::make_shared<plat::TextView>();
  if (auto c = color("color_1")) textView_->setTextColor(*c);
  textView_->setFont(font13());
  // Both editors exist from the start and the one-line field is the default; setUseTextView(true)
  // swaps them.
  textView_->setHidden(true);
  // The row holds the watcher in a member, so the delegate lives as long as the row does.
  watcher_ = std::make_shared<TextViewWatcher>(this);
  textView_->setDelegate(watcher_);
  addSubview(textView_);
  placeholderLabel_ = std::make_shared<plat::Label>();
  placeholderLabel_->setNumberOfLines(2);
  placeholderLabel_->setEnabled(false);
  // The label lies inside the text view, over the place where typing starts, so touches must pass
  // through it to the editor.
  placeholderLabel_->setUserInteractionEnabled(false);
  textView_->addSubview(placeholderLabel_);
  separator_ = separator(*this);
}

MicroBlogStartVoteTextCell::~MicroBlogStartVoteTextCell() = default;

// Fills both editors whichever is in use, so it can be called before or after setUseTextView.
void MicroBlogStartVoteTextCell::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  textFeild_->setPlaceholder(placeholder_);
  textFeild_->setPlaceholderColor(color("color_5"));
  plat::AttributedString attributed(placeholder_);
  if (auto c = color("color_5")) attributed.addColor({0, attributed.length()}, *c);
  attributed.addFont({0, attributed.length()}, font13());
  placeholderLabel_->setAttributedText(attributed);
}

// Writes only to the editor in use, so setUseTextView(true) has to come first: it does not carry
// text from one editor to the other. The text is not cut here; the limits are applied in the
// change handlers.
void MicroBlogStartVoteTextCell::setOriginalText(std::string text) {
  originalText_ = std::move(text);
  if (useTextView_) {
    textView_->setText(originalText_);
    // The multi-line placeholder is a separate label, so each path that changes the text must also
    // show or hide it.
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
  // Clearing reports nullopt, while deleting the text by hand reports an empty string, so the
  // block can tell the two apart.
  if (textDidChangedBlock) textDidChangedBlock(std::nullopt);
}

// A paste that makes 60 plain letters leaves the first 50. The field is written only when the cut
// changed something, so an ordinary keystroke leaves it alone, and the block gets the text read
// back after the cut.
void MicroBlogStartVoteTextCell::textFieldDidChange() {
  const auto text = textFeild_->text();
  const auto cut = MicroBlogVoteCutText(text, kLineLimit);
  if (cut != text) textFeild_->setText(cut);
  if (textDidChangedBlock) textDidChangedBlock(textFeild_->text());
}

void MicroBlogStartVoteTextCell::textViewDidChange() {
  const auto text = textView_->text();
  const auto cut = MicroBlogVoteCutText(text, kTextViewLimit);
  if (cut != text) textView_->setText(cut);
  // Decided after the cut, from the text that the editor really holds now.
  placeholderLabel_->setHidden(!textView_->text().empty());
  if (textDidChangedBlock) textDidChangedBlock(textView_->text());
}

void MicroBlogStartVoteTextCell::layoutSubviews() {
  const auto b = bounds().size;
  // The field is one line plus 8 points, centred, and never taller than the row. With a line
  // height of 16 in a row of 44 it is 24 high and starts at y 10.
  const double fieldHeight = std::min(b.height, plat::TextMetrics::lineHeight(font13()) + 8);
  textFeild_->setFrame({{17, (b.height - fieldHeight) / 2}, {std::max(0.0, b.width - 34), fieldHeight}});
  // The editor's left edge at 13 plus the label's inset of 4 puts the placeholder at 17, level
  // with the one-line field.
  textView_->setFrame({{13, 12}, {std::max(0.0, b.width - 30), std::max(0.0, b.height - 24)}});
  // Reads the text view's new bounds, so the text view's frame must be set first. The 8 points are
  // the label's 4 on either side.
  const double placeholderWidth = std::max(0.0, textView_->bounds().size.width - 8);
  placeholderLabel_->setFrame(
      {{4, 8}, {placeholderWidth, placeholderLabel_->sizeThatFits({placeholderWidth, 0}).height}});
  placeSeparator(separator_, *this, 15);
}

// --- Button row

MicroBlogStartVoteAddMoreCell::MicroBlogStartVoteAddMoreCell(plat::Rect frame) : plat::View(frame) {
  addMoreButton_ = std::make_shared<plat::Button>();
  if (auto c = color("color_3")) addMoreButton_->setTitleColor(*c);
  addMoreButton_->titleLabel()->setFont(font13());
  addMoreButton_->addTarget([this](plat::Control&) { addMoreButtonClick(); }, plat::kTouchUpInside);
  addSubview(addMoreButton_);
  separator_ = separator(*this);
}

void MicroBlogStartVoteAddMoreCell::setTitle(std::string title) {
  title_ = std::move(title);
  addMoreButton_->setTitle(title_);
  // The button's width follows its title, so a new title needs a new layout.
  setNeedsLayout();
}

void MicroBlogStartVoteAddMoreCell::addMoreButtonClick() {
  if (addMoreBlock) addMoreBlock();
}

void MicroBlogStartVoteAddMoreCell::layoutSubviews() {
  const auto b = bounds().size;
  auto size = fitted(*addMoreButton_);
  // Keeps the button at least 30 points high to tap, even if its title is lower.
  size.height = std::max(size.height, 30.0);
  addMoreButton_->setFrame({{17, (b.height - size.height) / 2}, size});
  placeSeparator(separator_, *this, 0);
}

// --- Two-choice row

MicroBlogStartVoteSwitchTypeCell::MicroBlogStartVoteSwitchTypeCell(plat::Rect frame) : plat::View(frame) {
  titleLabel_ = label("color_4");
  addSubview(titleLabel_);
  // Both choices are built alike and share one handler, which tells them apart by the sender.
  for (auto* slot : {&switchButtonOne_, &switchButtonTwo_}) {
    auto button = std::make_shared<plat::Button>();
    button->setImage(MicroBlogComponentHelper::imageNamed("general_doodle_icon_regulate_big"));
    button->setImage(MicroBlogComponentHelper::imageNamed("general_doodle_icon_drag_pressed"),
                     plat::kStateHighlighted);
    button->setImage(MicroBlogComponentHelper::imageNamed("general_doodle_icon_drag_normal"),
                     plat::kStateSelected);
    if (auto c = color("color_1")) button->setTitleColor(*c);
    button->titleLabel()->setFont(font13());
    button->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
    // Moves the title 8 points away from the image without changing the fitted width; the content
    // inset below adds those 8 points to the width, so the moved title still fits in the button.
    button->setTitleEdgeInsets({0, 8, 0, -8});
    button->setContentEdgeInsets({0, 0, 0, 8});
    button->addTarget([this](plat::Control& sender) { switchButtonClick(sender); }, plat::kTouchUpInside);
    addSubview(button);
    *slot = button;
  }
  // One choice is selected from the start, and the click handler keeps it at exactly one.
  switchButtonOne_->setSelected(true);
  separator_ = separator(*this);
}

void MicroBlogStartVoteSwitchTypeCell::setSelectButtonTitles(std::vector<std::string> titles) {
  selectButtonTitles_ = std::move(titles);
  // Any other number of titles is stored but leaves both buttons' titles as they were.
  if (selectButtonTitles_.size() == 2) {
    switchButtonOne_->setTitle(selectButtonTitles_[0]);
    switchButtonTwo_->setTitle(selectButtonTitles_[1]);
  }
  setNeedsLayout();
}

void MicroBlogStartVoteSwitchTypeCell::setTitle(std::string title) {
  title_ = std::move(title);
  titleLabel_->setText(title_);
  setNeedsLayout();
}

// Does not call typeDidChangeBlock, so the page can set its starting choice without being told of
// a change.
void MicroBlogStartVoteSwitchTypeCell::setOriginalIndex(std::uint64_t index) {
  originalIndex_ = index;
  if (index == 1) {
    switchButtonOne_->setSelected(false);
    switchButtonTwo_->setSelected(true);
  }
}

void MicroBlogStartVoteSwitchTypeCell::switchButtonClick(plat::Control& sender) {
  // The block carries no value and the page flips its own, so reporting a tap on the choice
  // already selected would put the page out of step with the buttons.
  if (sender.isSelected()) return;
  sender.setSelected(true);
  (&sender == switchButtonOne_.get() ? switchButtonTwo_ : switchButtonOne_)->setSelected(false);
  if (typeDidChangeBlock) typeDidChangeBlock();
}

// Places the parts from left to right, each after the fitted width of the one before. With a title
// 60 wide and a first button 80 wide, the first button starts at 17 + 60 + 30 = 107 and the second
// at 107 + 80 + 19 = 206.
void MicroBlogStartVoteSwitchTypeCell::layoutSubviews() {
  const auto b = bounds().size;
  const auto title = fitted(*titleLabel_);
  titleLabel_->setFrame({{17, 0}, {title.width, b.height}});
  auto one = fitted(*switchButtonOne_);
  one.height = std::max(one.height, 30.0);
  switchButtonOne_->setFrame({{17 + title.width + 30, (b.height - one.height) / 2}, one});
  auto two = fitted(*switchButtonTwo_);
  two.height = std::max(two.height, 30.0);
  switchButtonTwo_->setFrame({{17 + title.width + 30 + one.width + 19, (b.height - two.height) / 2}, two});
  placeSeparator(separator_, *this, 15);
}

// --- Expandable header row

MicroBlogStartVoteExpandableCell::MicroBlogStartVoteExpandableCell(plat::Rect frame) : plat::View(frame) {
  titleLabel_ = label("color_1");
  addSubview(titleLabel_);
  rightImageView_ = std::make_shared<plat::ImageView>(
      MicroBlogComponentHelper::imageNamed("general_arrow_down_icon_normal"));
  // The arrow's highlighted flag is the row's record of being expanded: down means collapsed, up
  // means expanded.
  rightImageView_->setHighlightedImage(MicroBlogComponentHelper::imageNamed("general_arrow_up_icon_normal"));
  addSubview(rightImageView_);
  tapControl_ = tapArea(*this, [this] { singleTap(); });
  separator_ = separator(*this);
}

void MicroBlogStartVoteExpandableCell::setTitle(std::string title) {
  title_ = std::move(title);
  titleLabel_->setText(title_);
  setNeedsLayout();
}

// The state is read before the block runs, so the block gets the old state and the flip afterwards
// starts from that same value. The arrow flips even when no block is set.
void MicroBlogStartVoteExpandableCell::singleTap() {
  const bool expanded = rightImageView_->isHighlighted();
  if (clickBlock) clickBlock(expanded);
  rightImageView_->setHighlighted(!expanded);
}

void MicroBlogStartVoteExpandableCell::layoutSubviews() {
  const auto b = bounds().size;
  titleLabel_->setFrame({{17, 0}, {std::max(0.0, b.width - 17), 44}});
  const auto arrow = rightImageView_->intrinsicContentSize();
  rightImageView_->setFrame({{b.width - 10 - arrow.width, (b.height - arrow.height) / 2}, arrow});
  tapControl_->setFrame({{0, 0}, b});
  placeSeparator(separator_, *this, 0);
}

// --- Deadline row

MicroBlogStartVoteDatePickerCell::MicroBlogStartVoteDatePickerCell(plat::Rect frame) : plat::View(frame) {
  titleLabel_ = label("color_4");
  addSubview(titleLabel_);
  timeLabel_ = label("color_5");
  // Matches the initial date_, which is the no-deadline value, so the row reads correctly before
  // any setDate call.
  timeLabel_->setText(MicroBlogComponentHelper::localizedString("MicroBlogStartVoteDatePickerCell_noLimit"));
  addSubview(timeLabel_);
  rightImageView_ = std::make_shared<plat::ImageView>(
      MicroBlogComponentHelper::imageNamed("general_arrow_right_icon_normal"));
  addSubview(rightImageView_);
  tapControl_ = tapArea(*this, [this] { singleTap(); });
  separator_ = separator(*this);
}

void MicroBlogStartVoteDatePickerCell::setTitle(std::string title) {
  title_ = std::move(title);
  titleLabel_->setText(title_);
  setNeedsLayout();
}

void MicroBlogStartVoteDatePickerCell::setDate(plat::Date date) {
  date_ = date;
  // An exact comparison: only the constant itself counts as no deadline, so callers must pass
  // kNoLimitSeconds unchanged. Any other value is formatted as a date.
  if (date.secondsSince1970 != kNoLimitSeconds) {
    timeLabel_->setText(plat::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(date));
    if (auto c = color("color_1")) timeLabel_->setTextColor(*c);
  } else {
    timeLabel_->setText(
        MicroBlogComponentHelper::localizedString("MicroBlogStartVoteDatePickerCell_noLimit"));
    if (auto c = color("color_5")) timeLabel_->setTextColor(*c);
  }
  setNeedsLayout();
}

// Gives null when the block is not set, when it returns no page, or when the page is in no
// navigation controller.
std::shared_ptr<plat::NavigationController> MicroBlogStartVoteDatePickerCell::navigation() const {
  if (!getViewControllerBlock) return nullptr;
  auto page = getViewControllerBlock();
  return page ? page->navigationController() : nullptr;
}

void MicroBlogStartVoteDatePickerCell::singleTap() {
  if (!getViewControllerBlock) return;
  auto nav = navigation();
  if (!nav) return;
  // The overlay is built once and used again on later taps, which relies on cancel moving the
  // frames back to where they started.
  if (!datePicker_) initDatePicker();
  auto host = nav->view();
  // The order matters: the dimming view goes in first, so the picker and toolbar lie above it.
  host->addSubview(modalView_);
  host->addSubview(datePicker_);
  host->addSubview(toolBar_);
  // The swipe back is off while the overlay is up, so the page cannot be swiped away beneath it;
  // cancel turns it on again.
  if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
  // Set at each opening, because the picker is reused and an earlier minimum would be out of date.
  datePicker_->setMinimumDate(plat::Date::now());
  auto picker = datePicker_;
  auto bar = toolBar_;
  auto modal = modalView_;
  // The copied pointers keep the three views alive for the animation. kRise is toolbar plus
  // picker, 44 + 216 = 260: on a page 600 high the toolbar moves from 600 to 340 and the picker
  // from 644 to 384, so its bottom edge meets the page's.
  plat::View::animate(kDuration, [picker, bar, modal] {
    modal->setAlpha(1);
    auto p = picker->frame();
    p.origin.y -= kRise;
    picker->setFrame(p);
    auto t = bar->frame();
    t.origin.y -= kRise;
    bar->setFrame(t);
  });
}

// Places the toolbar just below the page's bottom edge and the picker right under it, out of sight
// and with the dimming view transparent, ready for singleTap to slide in. Without a page the sizes
// are zero.
void MicroBlogStartVoteDatePickerCell::initDatePicker() {
  auto page = getViewControllerBlock ? getViewControllerBlock() : nullptr;
  const auto bounds = page ? page->view()->bounds() : plat::Rect{};
  const double w = bounds.size.width;
  const double h = bounds.size.height;
  modalView_ = std::make_shared<plat::View>(page ? page->view()->frame() : plat::Rect{});
  modalView_->setBackgroundColor(plat::Color::rgba(0, 0, 0, 0.3));
  modalView_->setAlpha(0);
  datePicker_ = std::make_shared<plat::DatePicker>(plat::Rect{{0, h + kToolbarHeight}, {w, kPickerHeight}});
  datePicker_->setBackgroundColor(plat::Color::white(1));
  datePicker_->setMinuteInterval(5);
  toolBar_ = std::make_shared<plat::Toolbar>(plat::Rect{{0, h}, {w, kToolbarHeight}});
  const auto text = [](const char* key) { return MicroBlogComponentHelper::localizedString(key); };
  using Item = plat::BarButtonItem;
  // The flexible space keeps cancel at the left and pushes clear and finish to the right.
  toolBar_->setItems({
      std::make_shared<Item>(text("MicroBlogStartVoteDatePickerCell_cancel"), Item::Style::Bordered,
                             [this](plat::BarButtonItem&) { cancel(); }),
      std::make_shared<Item>(Item::SystemItem::FlexibleSpace),
      std::make_shared<Item>(text("MicroBlogStartVoteDatePickerCell_clear"), Item::Style::Bordered,
                             [this](plat::BarButtonItem&) { clearDate(); }),
      std::make_shared<Item>(text("MicroBlogStartVoteDatePickerCell_finish"), Item::Style::Bordered,
                             [this](plat::BarButtonItem&) { finish(); }),
  });
}

// Slides the overlay back down by the same kRise that singleTap moved it up. The other two buttons
// also close through here, and it does nothing if the overlay was never built.
void MicroBlogStartVoteDatePickerCell::cancel() {
  if (!datePicker_) return;
  auto picker = datePicker_;
  auto bar = toolBar_;
  auto modal = modalView_;
  // Held weakly, so a running animation does not keep the navigation controller alive.
  std::weak_ptr<plat::NavigationController> nav = navigation();
  plat::View::animate(
      kDuration,
      [picker, bar, modal] {
        modal->setAlpha(0);
        auto p = picker->frame();
        p.origin.y += kRise;
        picker->setFrame(p);
        auto t = bar->frame();
        t.origin.y += kRise;
        bar->setFrame(t);
      },
      [picker, bar, modal, nav](bool) {
        // The views are removed only when the slide has ended, since removing them earlier would
        // cut it short; the swipe back returns at the same moment.
        modal->removeFromSuperview();
        picker->removeFromSuperview();
        bar->removeFromSuperview();
        if (auto n = nav.lock())
          if (auto pop = n->interactivePopGestureRecognizer()) pop->setEnabled(true);
      });
}

void MicroBlogStartVoteDatePickerCell::clearDate() {
  // The page is told nullopt, while the row itself keeps the no-deadline constant as its date.
  if (didPickDateBlock) didPickDateBlock(std::nullopt);
  cancel();
  setDate(plat::Date{kNoLimitSeconds});
}

void MicroBlogStartVoteDatePickerCell::finish() {
  // The time is checked again here because it moves on while the overlay is open: if 10:05 is
  // chosen and finish is tapped at 10:06, the old deadline stays, the block is not called and the
  // overlay just closes.
  if (datePicker_ && datePicker_->date() > plat::Date::now()) {
    const auto picked = datePicker_->date();
    setDate(picked);
    if (didPickDateBlock) didPickDateBlock(picked);
  }
  cancel();
}

void MicroBlogStartVoteDatePickerCell::layoutSubviews() {
  const auto b = bounds().size;
  const auto title = fitted(*titleLabel_);
  titleLabel_->setFrame({{17, (b.height - title.height) / 2}, title});
  const auto time = fitted(*timeLabel_);
  // The time follows the title's fitted width, and its own width depends on the text shown, which
  // is why setTitle and setDate both ask for a new layout.
  timeLabel_->setFrame({{17 + title.width + 30, (b.height - time.height) / 2}, time});
  const auto arrow = rightImageView_->intrinsicContentSize();
  rightImageView_->setFrame({{b.width - 10 - arrow.width, (b.height - arrow.height) / 2}, arrow});
  tapControl_->setFrame({{0, 0}, b});
  placeSeparator(separator_, *this, 0);
}
