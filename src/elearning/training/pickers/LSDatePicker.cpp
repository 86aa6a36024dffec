/*
 * Builds a date sheet out of plain views, lays it over the bottom of a given view and reports the
 * tapped bar button to a weakly held delegate. initWithInfo stores the delegate and start date and
 * then builds the views; showInView places the finished sheet. Taps on the two bar buttons meet in
 * itemBtnPress, which tells them apart by tag, while the lower button goes straight to dismiss.
 * The date travels as text in curDate_, read once when the picker is built and written again on
 * confirmation.
 */
#include "elearning/training/pickers/LSDatePicker.h"

#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kDayFormat = "yyyy-MM-dd";

}  // namespace

// The views are built here and not in the constructor because loadUI and barButton call
// shared_from_this, which needs an object already owned by a shared_ptr. A "Date" that is not a
// string counts as no start date.
std::shared_ptr<LSDatePicker> LSDatePicker::initWithInfo(
    const plat::Value& info, const std::shared_ptr<LSDatePickerDelegate>& delegate) {
  auto sheet = std::make_shared<LSDatePicker>();
  sheet->m_delegate_ = delegate;
  const plat::Value& date = info["Date"];
  sheet->curDate_ = date.isString() ? date.stringValue() : std::string();
  sheet->loadUI();
  return sheet;
}

LSDatePicker::LSDatePicker(plat::Rect frame) : plat::View(frame) {}

// The tag is what itemBtnPress later reads: 1 for cancel, 2 for done. The closure holds the sheet
// weakly, since the sheet owns the button and a strong pointer would keep both alive for good.
std::shared_ptr<plat::Button> LSDatePicker::barButton(const std::string& title, double x, long tag,
                                                      plat::ContentHorizontalAlignment alignment) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{x, 0}, {40, kBarHeight}});
  button->setTitle(title);
  button->setTitleColor(plat::Color::blackColor());
  button->titleLabel()->setFont(plat::Font::systemFont(17));
  button->setContentHorizontalAlignment(alignment);
  button->setBackgroundColor(plat::Color::clearColor());
  button->setTag(tag);
  const std::weak_ptr<LSDatePicker> weak = std::static_pointer_cast<LSDatePicker>(shared_from_this());
  button->addTarget(
      [weak](plat::Control& sender) {
        if (const auto me = weak.lock()) me->itemBtnPress(sender);
      },
      plat::kTouchUpInside);
  return button;
}

// The sheet is 270 + 44 = 314 high. Inside the container the bar takes 0 to 44 and the picker 44
// to 248, which leaves 22 free above the lower button at 270.
void LSDatePicker::loadUI() {
  const double width = plat::Screen::main().bounds().size.width;
  setFrame({{0, 0}, {width, kContainerHeight + kCancelHeight}});
  setBackgroundColor(plat::Color::rgb255(0xE8, 0xE8, 0xE8));

  auto container = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kContainerHeight}});
  container->setUserInteractionEnabled(true);
  addSubview(container);
  auto bar = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kBarHeight}});
  bar->setBackgroundColor(plat::Color::whiteColor());
  bar->setUserInteractionEnabled(true);
  container->addSubview(bar);
  cancelButton_ = barButton(kCancelTitle, 10, 1, plat::ContentHorizontalAlignment::Left);
  bar->addSubview(cancelButton_);
  doneButton_ = barButton(kDoneTitle, width - 50, 2, plat::ContentHorizontalAlignment::Right);
  bar->addSubview(doneButton_);

  datePicker_ = std::make_shared<plat::DatePicker>(plat::Rect{{0, kBarHeight}, {width, kPickerHeight}});
  datePicker_->setLocaleIdentifier("zh_CN");
  datePicker_->setBackgroundColor(plat::Color::clearColor());
  datePicker_->setMode(plat::DatePicker::Mode::Date);
  // An empty or unreadable date leaves the picker at its own default; curDate_ keeps the text
  // either way.
  if (!curDate_.empty()) {
    if (const auto start = getDateFromString(curDate_, kDayFormat)) datePicker_->setDate(*start, true);
  }
  container->addSubview(datePicker_);

  // The sheet's own button under the container: it only takes the sheet away.
  sheetCancelButton_ =
      std::make_shared<plat::Button>(plat::Rect{{0, kContainerHeight}, {width, kCancelHeight}});
  sheetCancelButton_->setTitle(kSheetCancelTitle);
  sheetCancelButton_->setTitleColor(plat::Color::blackColor());
  sheetCancelButton_->setBackgroundColor(plat::Color::whiteColor());
  const std::weak_ptr<LSDatePicker> weak = std::static_pointer_cast<LSDatePicker>(shared_from_this());
  sheetCancelButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->dismiss();
      },
      plat::kTouchUpInside);
  addSubview(sheetCancelButton_);
}

void LSDatePicker::showInView(const std::shared_ptr<plat::View>& view) {
  if (!view) return;
  const plat::Size area = view->bounds().size;
  // Keeps the sheet's height and aligns its lower edge with the view's: in a view 568 high, a
  // sheet of 314 starts at 254.
  setFrame({{0, area.height - frame().size.height}, {area.width, frame().size.height}});
  view->addSubview(std::static_pointer_cast<plat::View>(shared_from_this()));
}

void LSDatePicker::itemBtnPress(const plat::View& button) {
  // Keeps the sheet alive while the delegate runs, whatever it does with it.
  const auto keep = shared_from_this();
  // The date is stored before the delegate is told, so the delegate can read curDate() in its
  // callback. The index is the tag less one: done 2 gives 1, cancel 1 gives 0.
  if (button.tag() == 2) curDate_ = DateGetstrFromNSDate(datePicker_->date(), kDayFormat);
  if (const auto delegate = m_delegate_.lock()) delegate->datePicker(*this, button.tag() - 1);
  dismiss();
}

void LSDatePicker::dismiss() {
  removeFromSuperview();
}

std::string LSDatePicker::DateGetstrFromNSDate(const std::optional<plat::Date>& date,
                                               const std::string& format) {
  return RZPubFunction::DateGetstrFromNSDate(date, format);
}

std::optional<plat::Date> LSDatePicker::getDateFromString(const std::string& text,
                                                          const std::string& dateFormat) {
  // The second, looser reading is tried only for the day format; with another format a failed
  // reading is returned as it is.
  const auto read = RZPubFunction::getDateFromString(text, dateFormat);
  // The form starts the sheet at "2014-1-1": days without leading zeros read the same.
  if (!read && dateFormat == kDayFormat) return RZPubFunction::getDateFromString(text, "yyyy-M-d");
  return read;
}
