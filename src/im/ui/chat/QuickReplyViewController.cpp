/*
 * Keeps an editable list of quick replies, held in arrMessage_ and saved as a property list after
 * each add, delete or move. The constructor reads the list, the table shows it, and each change
 * goes first to arrMessage_, then to the file. The table's editing state serves two modes:
 * reordering, begun by a long press on a row, and marking rows for deletion, begun by the edit
 * button. isEditing_ is true in the marking mode alone and tells the two apart, so code that
 * changes modes must keep both in step.
 */
#include "im/ui/chat/QuickReplyViewController.h"

#include <filesystem>
#include <fstream>

#include "im/ui/chat/ChatInputSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string localized(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// A string that does not parse as a colour gives black instead of an error.
plat::Color hex(const std::string& text) {
  return qyv_colorWithHexString(text).value_or(plat::Color::blackColor());
}

// The list as a property-list array, written to a temporary file that then replaces the file.
bool writeAtomically(const std::string& path, const std::vector<std::string>& list) {
  plat::Value array = plat::Value::array();
  for (const auto& text : list)
    array.push_back(text);
  plat::Error error;
  const std::string xml = array.toPropertyList(&error);
  if (xml.empty()) return false;
  // The temporary file lies in the same directory as the target, so the rename stays within one
  // file system and needs no copy.
  const std::string temporary = path + ".tmp";
  {
    // The inner block closes the stream before the rename. Opening, writing and flushing are each
    // checked, since a full disk may show up only when the buffer is flushed; in those cases the
    // old list stays in place.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !(out << xml) || !out.flush()) return false;
  }
  std::error_code failed;
  std::filesystem::rename(temporary, path, failed);
  if (failed) std::filesystem::remove(temporary, failed);
  return !failed;
}

}  // namespace

std::string QuickReplyViewController::quickReplyPath() {
  return ChatInputSDK::shared()->docPath() + "/config/quickreply.plist";
}

// Localized when called, so the defaults follow the language in use at that moment until a list is
// saved.
std::vector<std::string> QuickReplyViewController::defaultQuickReplies() {
  return {localized("chat_quickreply_areyouthere"), localized("chat_quickreply_recivedthx"),
          localized("chat_quickreply_sure"), localized("chat_quickreply_cometohere")};
}

// Gives the defaults when the file can't be opened, is no property list or holds something other
// than an array. An empty array is a valid result: a user who deleted every reply gets an empty
// list back, not the defaults.
std::vector<std::string> QuickReplyViewController::loadQuickReplies(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return defaultQuickReplies();
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto value = plat::Value::fromPropertyList(xml);
  const auto* items = value.asArray();
  if (!items) return defaultQuickReplies();
  std::vector<std::string> list;
  for (const auto& item : *items) {
    // One item that is no string discards the whole file's list, including the strings already
    // read.
    if (!item.isString()) return defaultQuickReplies();
    list.push_back(item.stringValue());
  }
  return list;
}

QuickReplyViewController::QuickReplyViewController() : arrMessage_(loadQuickReplies(quickReplyPath())) {}

// Writes the whole list, not a difference, so the caller must have updated it completely before
// the call.
bool QuickReplyViewController::updateQuickReplyMessage(const std::vector<std::string>& list) {
  const std::string path = quickReplyPath();
  std::error_code ignored;
  // The directory may not exist before the first save. An error here is ignored because opening
  // the temporary file then fails and is reported below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  const bool written = writeAtomically(path, list);
  // The page keeps showing the changed list; the user hears that it was not kept.
  if (!written) showHint("chat_quick_reply_save_failed");
  return written;
}

void QuickReplyViewController::showHint(const std::string& key) {
  QYVToastHud::instance()->show(true, localized(key), view());
}

// --- building ---

void QuickReplyViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto page = view();
  page->setBackgroundColor(hex("f5f5f5"));
  const double width = page->bounds().size.width;
  const double height = page->bounds().size.height;
  const double screenWidth = plat::Screen::main().bounds().size.width;

  // Navigation header.
  core_initialNavigationHeader(
      *this, plat::Value::dictionary(
                 {{"title_item", plat::Value::dictionary({{"text", localized("chat_quick_reply")}})}}));
  // The button and gesture closures are stored in objects that this page owns. A strong pointer in
  // them would form a cycle and keep the page alive forever.
  std::weak_ptr<QuickReplyViewController> weak = self();
  editButton_ =
      std::make_shared<plat::BarButtonItem>(localized("IMCommon_Edit_Operate_Text"),
                                            plat::BarButtonItem::Style::Plain, [weak](plat::BarButtonItem&) {
                                              if (const auto s = weak.lock()) s->editDidClick();
                                            });
  navigationItem().setRightBarButtonItem(editButton_);

  // Table.
  // The page lies under the navigation bar; the list starts below it.
  const double top = kUIScreen_TopBarHeight;
  // The list fills what is left between the navigation bar and the input area, so its height gives
  // up both.
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{{0, top}, {width, height - kInputHeight - top}});
  tableView_->setBackgroundColor(hex("f5f5f5"));
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setDataSource(std::weak_ptr<plat::TableViewDataSource>(self()));
  tableView_->setDelegate(std::weak_ptr<plat::TableViewDelegate>(self()));
  page->addSubview(tableView_);

  // Input area.
  backgroundView_ =
      std::make_shared<plat::View>(plat::Rect{{0, height - kInputHeight}, {width, kInputHeight}});
  backgroundView_->setBackgroundColor(plat::Color::white(1));
  auto line = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 1}});
  line->setBackgroundColor(hex("#eeeeee"));
  backgroundView_->addSubview(line);
  page->addSubview(backgroundView_);

  // The field and the button share one row: on a screen 375 wide the field runs from 10 to 300 and
  // the button from 305 to 365. Changing the 85 here means changing the text view, the hint label
  // and the button's 70 as well.
  inputBackGroundView_ = std::make_shared<plat::ImageView>(plat::Rect{{10, 5}, {screenWidth - 85, 34}});
  inputBackGroundView_->setImage(IMBundleManager::imageNamed("inputbox.png"));
  backgroundView_->addSubview(inputBackGroundView_);
  textView_ = std::make_shared<plat::TextView>(plat::Rect{{10, 5}, {screenWidth - 85, 34}});
  // The box image lies behind the text view and shows through only because the text view is clear.
  textView_->setBackgroundColor(plat::Color::clearColor());
  textView_->setFont(plat::Font::systemFont(16));
  textView_->setDelegate(std::weak_ptr<plat::TextViewDelegate>(self()));
  backgroundView_->addSubview(textView_);
  // Serves as the placeholder; it lies inside the text view and textViewDidChange hides it once
  // there is text.
  tipLabel_ = std::make_shared<plat::Label>(plat::Rect{{5, 0}, {screenWidth - 85, 34}});
  tipLabel_->setFont(plat::Font::systemFont(14));
  tipLabel_->setTextColor(hex("878787"));
  tipLabel_->setText(localized("chat_quick_reply_hint"));
  textView_->addSubview(tipLabel_);

  // Builds both buttons with the same frame, one on top of the other, so one of them must be
  // hidden at any time. The action is a member function, called only if the page still exists.
  const auto makeButton = [&](const std::string& color, const std::string& titleKey,
                              void (QuickReplyViewController::*action)()) {
    auto button = std::make_shared<plat::Button>(plat::Rect{{screenWidth - 70, 5}, {60, 34}});
    button->setBackgroundColor(hex(color));
    button->layer().setCornerRadius(4);
    button->setClipsToBounds(true);
    button->setTitle(localized(titleKey));
    button->setTitleColor(hex("#ffffff"));
    button->addTarget(
        [weak, action](plat::Control&) {
          if (const auto s = weak.lock()) ((*s).*action)();
        },
        plat::kTouchUpInside);
    backgroundView_->addSubview(button);
    return button;
  };
  addButton_ = makeButton("0093fa", "chat_quick_reply_add", &QuickReplyViewController::addMessageEvent);
  deleteButton_ =
      makeButton("ff5151", "RecentCell_btn_Title_Delete", &QuickReplyViewController::deleteMessageEvent);
  // The page opens outside the marking mode, so the add button shows first; editDidClick swaps the
  // two from then on.
  deleteButton_->setHidden(true);

  // A tap elsewhere ends reorder mode; the gate lets it through only outside the rows.
  tap_ = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto s = weak.lock()) s->handleSingleFingerEvent();
  });
  // Touches still reach the views below while this recognizer watches them, so buttons in the
  // input area keep working.
  tap_->setCancelsTouchesInView(false);
  tap_->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(self()));
  page->addGestureRecognizer(tap_);
}

void QuickReplyViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView("QuickReplyViewController");
}

void QuickReplyViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView("QuickReplyViewController");
}

// --- changes ---

void QuickReplyViewController::resetTextView() {
  if (!textView_) return;
  textView_->setText("");
  // Giving up first responder also closes the keyboard.
  textView_->resignFirstResponder();
}

// Compares exactly: case and surrounding spaces count, so "ok" and "ok " are two different
// replies.
bool QuickReplyViewController::stringExist(const std::string& text) const {
  return std::find(arrMessage_.begin(), arrMessage_.end(), text) != arrMessage_.end();
}

void QuickReplyViewController::addMessageEvent() {
  const std::string text = textView_ ? textView_->text() : "";
  // Empty input is no error: it just closes the keyboard without a hint.
  if (text.empty()) return resetTextView();
  std::string error;
  // The limit counts UTF-16 units, not the bytes of the string: a Chinese character counts 1
  // although it takes 3 bytes in UTF-8, and most emoji count 2. Repeats are refused because marks
  // and deletion identify a reply by its text.
  if (plat::text::utf16Length(text) > kMaxReplyLength)
    error = "chat_quick_reply_failed_too_long";
  else if (stringExist(text))
    error = "chat_quick_reply_failed_repeat";
  if (!error.empty()) {
    // Rejected text is cleared too, so the user has to type it again.
    resetTextView();
    showHint(error);
    return;
  }
  // The list must grow before insertRows, since the table then asks numberOfRows and expects the
  // new count. With four replies already there, the fifth is inserted at row 4.
  arrMessage_.push_back(text);
  resetTextView();
  tableView_->insertRows({plat::IndexPath::forRow(static_cast<long>(arrMessage_.size()) - 1, 0)},
                         plat::TableView::RowAnimation::Bottom);
  updateQuickReplyMessage(arrMessage_);
}

void QuickReplyViewController::editDidClick() {
  // Marks from an earlier round are dropped both on entering and on leaving, so a cancelled
  // selection can't be deleted later.
  deleteDictionary_.clear();
  // Ends a reorder mode that may still be on, so that the marking mode starts from a table at
  // rest.
  tableView_->setEditing(false);
  isEditing_ = !isEditing_;
  // Check circles: several rows may be marked while editing.
  tableView_->setAllowsMultipleSelection(isEditing_);
  // A table takes no row selection while editing unless this is set, and the marks come from
  // selection.
  tableView_->setAllowsSelectionDuringEditing(isEditing_);
  tableView_->setEditing(isEditing_, true);
  editButton_->setTitle(localized(isEditing_ ? "Common_msg_Cancel" : "IMCommon_Edit_Operate_Text"));
  // The delete button takes the place of the add button and the text field, and gives it back when
  // the mode ends.
  deleteButton_->setHidden(!isEditing_);
  addButton_->setHidden(isEditing_);
  textView_->setHidden(isEditing_);
  inputBackGroundView_->setHidden(isEditing_);
}

// Removes the marked replies and stays in the marking mode, so more rows can be marked straight
// away.
void QuickReplyViewController::deleteMessageEvent() {
  if (deleteDictionary_.empty()) return showHint("IMCommon_Delete_Operate_Exception_Text");
  std::vector<plat::IndexPath> rows;
  for (const auto& [text, path] : deleteDictionary_) {
    // The paths all refer to positions before the deletion, which is what deleteRows expects.
    // Texts are erased by value, so an earlier erase doesn't upset a later one: with A, B, C, D
    // and marks on B and D, rows 1 and 3 go and A, C remain.
    rows.push_back(path);
    arrMessage_.erase(std::remove(arrMessage_.begin(), arrMessage_.end(), text), arrMessage_.end());
  }
  tableView_->deleteRows(rows, plat::TableView::RowAnimation::Fade);
  // The remaining rows have moved up, so the stored paths no longer fit and must not be used
  // again.
  deleteDictionary_.clear();
  updateQuickReplyMessage(arrMessage_);
}

// Sets the table's editing state but not isEditing_, and that combination is what reorder mode is.
// In the marking mode the table is already editing, so a long press changes nothing.
void QuickReplyViewController::beginReorder() {
  if (!tableView_->isEditing()) tableView_->setEditing(true, true);
}

void QuickReplyViewController::handleSingleFingerEvent() {
  // Leaves the marking mode alone; that one ends through the edit button, which also has to
  // restore the input area.
  if (tableView_->isEditing() && !isEditing_) tableView_->setEditing(false, true);
}

// Called for the page's tap and for each cell's long press, since the page is the delegate of
// both. The mode switch happens here, as a side effect of the question whether the gesture may
// begin.
bool QuickReplyViewController::gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) {
  // The point is taken in the page view's coordinates because the table's frame, a subview of it,
  // is given in the same ones.
  const auto point = recognizer.locationInView(view().get());
  const auto frame = tableView_->frame();
  const double rowsBottom =
      frame.origin.y + static_cast<double>(tableView_->visibleCells().size()) * kRowHeight;
  const bool onRows = point.x > frame.origin.x && point.x < frame.origin.x + frame.size.width &&
                      point.y > frame.origin.y && point.y < rowsBottom;
  if (!onRows) return true;
  if (dynamic_cast<plat::LongPressGestureRecognizer*>(&recognizer)) {
    beginReorder();
    return true;
  }
  // A tap on the rows ends reorder mode and reaches the table itself.
  handleSingleFingerEvent();
  // Refusing the tap leaves the touch to the table, so selecting a row to mark it still works.
  return false;
}

void QuickReplyViewController::textViewDidChange(plat::TextView& view) {
  tipLabel_->setHidden(!view.text().empty());
}

void QuickReplyViewController::scrollViewWillBeginDragging(plat::ScrollView& /*scrollView*/) {
  // Scrolling the list closes the keyboard but keeps the text typed so far.
  if (textView_) textView_->resignFirstResponder();
}

// --- table ---

long QuickReplyViewController::numberOfSections(plat::TableView&) {
  return 1;
}

long QuickReplyViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(arrMessage_.size());
}

std::optional<double> QuickReplyViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

std::optional<double> QuickReplyViewController::heightForHeader(plat::TableView&, long) {
  return kHeaderHeight;
}

plat::ViewPtr QuickReplyViewController::viewForHeader(plat::TableView& table, long) {
  auto label = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {table.frame().size.width, kHeaderHeight}});
  label->setBackgroundColor(plat::Color::clearColor());
  label->setFont(plat::Font::systemFont(11));
  label->setTextColor(hex("#818181"));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setText(localized("Chat_Quickreply_Longpress_Tips_Text"));
  return label;
}

plat::TableViewCellPtr QuickReplyViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  // Cells are reused, so what is the same for every row is set up once below, while the text is
  // set on each call.
  auto cell = table.dequeueReusableCell("CommonCellIdentifier");
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "CommonCellIdentifier");
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::Blue);
    cell->textLabel()->setTextColor(hex("333333"));
    cell->textLabel()->setFont(plat::Font::systemFont(16));
    // Stands in for the table's own separators, which viewDidLoad turned off.
    auto line = std::make_shared<plat::View>(plat::Rect{{10, 43}, {view()->bounds().size.width, 1}});
    line->setBackgroundColor(hex("eeeeee"));
    cell->contentView()->addSubview(line);
    // The reorder gesture: its own action does nothing, the page's gate switches the mode.
    auto press = std::make_shared<plat::LongPressGestureRecognizer>();
    // Added once per new cell; outside this block a reused cell would collect another recognizer
    // on each pass. The press takes 0.3 seconds with almost no movement, so that scrolling doesn't
    // start it.
    press->setMinimumPressDuration(0.3);
    press->setAllowableMovement(1);
    press->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(self()));
    cell->addGestureRecognizer(press);
  }
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the list gives an empty text instead of reading past the end; a negative row
  // becomes a huge unsigned number and is caught as well.
  cell->textLabel()->setText(row < arrMessage_.size() ? arrMessage_[row] : "");
  return cell;
}

void QuickReplyViewController::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The text is the key and the path the value: deleteMessageEvent needs the text to change the
  // list and the path to change the table.
  if (isEditing_ && row < arrMessage_.size()) deleteDictionary_[arrMessage_[row]] = indexPath;
}

void QuickReplyViewController::didDeselectRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Uses the same key as didSelectRow, so taking a mark back removes exactly that entry.
  if (isEditing_ && row < arrMessage_.size()) deleteDictionary_.erase(arrMessage_[row]);
}

bool QuickReplyViewController::canMoveRow(plat::TableView&, plat::IndexPath) {
  // Rows stay put in the marking mode, otherwise the paths stored with the marks would point at
  // other rows.
  return !isEditing_;
}

plat::TableViewCell::EditingStyle QuickReplyViewController::editingStyleForRow(plat::TableView&,
                                                                               plat::IndexPath) {
  // No delete or insert control appears at the rows; deletion goes through the marks and the
  // delete button.
  return plat::TableViewCell::EditingStyle::None;
}

void QuickReplyViewController::moveRow(plat::TableView&, plat::IndexPath from, plat::IndexPath to) {
  const auto source = static_cast<std::size_t>(from.row);
  const auto target = static_cast<std::size_t>(to.row);
  // Both positions are checked before anything changes, so a bad move leaves the list and the file
  // as they were.
  if (source >= arrMessage_.size() || target >= arrMessage_.size()) return;
  const std::string text = arrMessage_[source];
  arrMessage_.erase(arrMessage_.begin() + static_cast<long>(source));
  // The target is the row's final position, so it needs no correction after the erase. Moving A
  // from 0 to 2 in A, B, C, D first leaves B, C, D and then gives B, C, A, D; a move to the last
  // row inserts at the end of the shortened list.
  arrMessage_.insert(arrMessage_.begin() + static_cast<long>(target), text);
  // The table has already moved the row on screen, so the list is saved without a reload.
  updateQuickReplyMessage(arrMessage_);
}
