/*
 * Shows a grouped table whose rows are the report reasons and whose footer holds the description
 * field and the submit button. viewDidLoad fills dicOption_ and marks row 0, and taps then move
 * the mark by repainting two cells and storing selIndex_. The chosen row becomes a code through
 * kReasonOrder, so the list, the mark and selectedReasonCode all share that array's order. The
 * footer, and with it txtMessage_, exists once the table has asked for it, which is why readers of
 * the field check it for null first.
 */
#include "social/microblog/detail/MicroblogReportViewController.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableViewCell.h"
#include "social/microblog/detail/MicroblogDetailSkin.h"

// Passes the field's editing events on to the page. It holds a plain reference, so it must not be
// used after the page is gone; the page keeps it in textListener_.
class MicroblogReportViewController::TextListener : public plat::TextViewDelegate {
 public:
  explicit TextListener(MicroblogReportViewController& page) : page_(page) {}
  void textViewDidBeginEditing(plat::TextView& view) override { page_.textViewDidBeginEditing(view); }
  void textViewDidEndEditing(plat::TextView& view) override { page_.textViewDidEndEditing(view); }

 private:
  MicroblogReportViewController& page_;
};

namespace {

// Listed in this order: the four kinds, then "other" (code 30) last.
constexpr long kReasonOrder[] = {31, 32, 33, 34, 30};

}  // namespace

MicroblogReportViewController::MicroblogReportViewController() {
  keyboardToken_ = plat::NotificationCenter::defaultCenter()->addObserver(
      plat::kKeyboardWillChangeFrameNotification,
      [this](const plat::Notification& notification) { keyboardWillChangeFrame(notification); });
}

// The observer's closure captures this, so it has to be removed before the page's memory goes. The
// table is detached as well because it can outlive the page: a running keyboard animation holds
// its own shared pointer to it.
MicroblogReportViewController::~MicroblogReportViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(keyboardToken_);
  if (tableView_) {
    tableView_->setDelegate({});
    tableView_->setDataSource({});
  }
}

void MicroblogReportViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  navigationItem().setTitle(mb_detail::text(kTitleKey));
  const auto page = view();
  page->setBackgroundColor(plat::Color::whiteColor());
  const auto size = page->bounds().size;
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{0, 0, size.width, size.height},
                                                 plat::TableView::Style::Grouped);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setBackgroundView(nullptr);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  const auto self = std::dynamic_pointer_cast<MicroblogReportViewController>(shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  page->addSubview(tableView_);
  // The map sorts by code, which would put 30 first; kReasonOrder, not the map, decides what each
  // row shows. Both must hold the same codes, since the map gives the row count and the array
  // gives the row's reason.
  dicOption_ = {{31, "MicroBlogEditDecorator.reportType1"},
                {32, "MicroBlogEditDecorator.reportType2"},
                {33, "MicroBlogEditDecorator.reportType3"},
                {34, "MicroBlogEditDecorator.reportType4"},
                {30, "MicroBlogEditDecorator.reportType5"}};
  selIndex_ = 0;
}

// Goes from row to code to text key: row 4 gives code 30, which gives reportType5. A row outside
// the array or a code missing from the map gives an empty key.
std::string MicroblogReportViewController::reasonKeyAt(long row) const {
  if (row < 0 || row >= static_cast<long>(std::size(kReasonOrder))) return "";
  const auto found = dicOption_.find(kReasonOrder[row]);
  return found == dicOption_.end() ? "" : found->second;
}

// Row 0 gives 31 and row 4 gives 30. An index outside the array gives 0, which is not one of the
// codes.
long MicroblogReportViewController::selectedReasonCode() const {
  return selIndex_ >= 0 && selIndex_ < static_cast<std::int64_t>(std::size(kReasonOrder))
             ? kReasonOrder[selIndex_]
             : 0;
}

// The placeholder is real text in the field, so it has to be recognised by comparison and kept out
// of the description.
std::string MicroblogReportViewController::reportDescription() const {
  if (!txtMessage_) return "";
  const auto text = txtMessage_->text();
  return text == mb_detail::text(kPlaceholderKey) ? "" : text;
}

long MicroblogReportViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(dicOption_.size());
}

plat::TableViewCellPtr MicroblogReportViewController::cellForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  auto row = table.dequeueReusableCell(kCellIdentifier);
  if (!row) {
    row = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    row->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  // The image is set on every pass because a reused cell still carries the mark of the row it
  // showed before.
  row->imageView()->setImage(
      mb_detail::image(indexPath.row == selIndex_ ? kOptionSelectedImage : kOptionImage));
  row->textLabel()->setText(mb_detail::text(reasonKeyAt(indexPath.row)));
  return row;
}

// Repaints just the old and the new row instead of reloading the table. A row without a cell is
// skipped, as cellForRow draws it from selIndex_ when it comes back. selIndex_ changes last
// because the old value is needed to find the row to unmark.
void MicroblogReportViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.row == selIndex_) return;
  if (const auto previous = table.cellForRow(plat::IndexPath{0, static_cast<long>(selIndex_)}))
    previous->imageView()->setImage(mb_detail::image(kOptionImage));
  if (const auto chosen = table.cellForRow(indexPath))
    chosen->imageView()->setImage(mb_detail::image(kOptionSelectedImage));
  selIndex_ = indexPath.row;
}

plat::ViewPtr MicroblogReportViewController::viewForHeader(plat::TableView&, long) {
  auto header = std::make_shared<plat::View>();
  header->setBackgroundColor(plat::Color::whiteColor());
  return header;
}

plat::ViewPtr MicroblogReportViewController::viewForFooter(plat::TableView& table, long) {
  // Built once and handed out again on later requests, so typed text and the editing state survive
  // a table reload.
  if (footer_) return footer_;
  const double width = table.bounds().size.width;
  footer_ = std::make_shared<plat::View>(plat::Rect{0, 0, width, 100});
  footer_->setBackgroundColor(plat::Color::whiteColor());
  txtMessage_ = std::make_shared<plat::TextView>(plat::Rect{10, 10, width - 20, 80});
  txtMessage_->layer().setBorderColor(plat::Color::grayColor());
  txtMessage_->layer().setBorderWidth(0.5);
  txtMessage_->layer().setCornerRadius(5);
  textListener_ = std::make_shared<TextListener>(*this);
  txtMessage_->setDelegate(textListener_);
  txtMessage_->setText(mb_detail::text(kPlaceholderKey));
  txtMessage_->setTextColor(plat::Color::grayColor());
  footer_->addSubview(txtMessage_);
  submitButton_ = plat::Button::withType(plat::Button::Type::System);
  submitButton_->setFrame({10, 100, width - 20, 40});
  submitButton_->setBackgroundImage(mb_detail::image("loginButton.png"), plat::kStateNormal);
  submitButton_->setBackgroundImage(mb_detail::image("loginButton_clicked.png"), plat::kStateHighlighted);
  submitButton_->setTitleColor(plat::Color::whiteColor());
  submitButton_->setTitle(mb_detail::text(kSubmitKey));
  submitButton_->addTarget([this](plat::Control&) { sendReportMessage(); }, plat::kTouchUpInside);
  footer_->addSubview(submitButton_);
  return footer_;
}

void MicroblogReportViewController::sendReportMessage() {
  // Nothing to send to: the page is given no post. The choice stays on the page.
  if (txtMessage_) txtMessage_->resignFirstResponder();
}

void MicroblogReportViewController::scrollViewWillBeginDragging(plat::ScrollView&) {
  view()->endEditing(true);
}

// Empties the field only if it still shows the placeholder, so returning to text typed earlier
// leaves it alone. textViewDidEndEditing puts the grey placeholder back if nothing was typed.
void MicroblogReportViewController::textViewDidBeginEditing(plat::TextView& field) {
  if (field.text() == mb_detail::text(kPlaceholderKey)) {
    field.setText("");
    field.setTextColor(plat::Color::blackColor());
  }
}

void MicroblogReportViewController::textViewDidEndEditing(plat::TextView& field) {
  if (field.text().empty()) {
    field.setText(mb_detail::text(kPlaceholderKey));
    field.setTextColor(plat::Color::grayColor());
  }
}

void MicroblogReportViewController::keyboardWillChangeFrame(const plat::Notification& notification) {
  if (!tableView_) return;
  const auto& info = notification.userInfo;
  const plat::Rect begin = plat::rectValue(info[plat::kKeyboardFrameBeginUserInfoKey]);
  const plat::Rect end = plat::rectValue(info[plat::kKeyboardFrameEndUserInfoKey]);
  const double duration = info[plat::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  // The shift is relative, so opening and closing cancel out. With a top edge going from 667 to
  // 409 the table moves by -258, and the way back adds 258. A change of keyboard height while it
  // is open moves the table by the difference alone.
  const double moved = end.origin.y - begin.origin.y;
  const auto table = tableView_;
  plat::View::animate(duration, 0, 0, [table, moved] {
    auto frame = table->frame();
    frame.origin.y += moved;
    table->setFrame(frame);
  });
}
