/*
 * Runs the chat page: a table whose rows, time tips and messages, come from arrChatMsg. Row
 * heights and cells take the same branches, first time tips, then recalled messages, then the cell
 * handler chain, so the two have to be changed together. Life-cycle, scroll and header events go
 * to the outermost layer. Either chain may be null, and its part of the work is then skipped. The
 * rest handles keyword effects, pinch zooming of the text and the phone button, whose setup, alert
 * and dialling share phone_.
 */
#include "im/ui/chat/MessageViewController.h"

#include <algorithm>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/chat/IMSKeywordDetectionDataSource.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMPersonChange.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/app/Application.h"
#include "platform/base/SelectorTable.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr const char* kDefaultCellIdentifier = "DefaultCell";
constexpr const char* kRecallCellIdentifier = "RecallMessageCell";
constexpr double kTopBarHeight = 64;
// The input bar's place at the page's bottom; a page without one gives the list all of it.
constexpr double kInputBarHeight = 44;
constexpr double kMaxFontOffset = 5;

// One baseline for every chat page of the process, as one pinch can only run at a time.
double& pinchBaseline() {
  static double baseline = 1.0;
  return baseline;
}

std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// The localised text, or the English fallback when the bundle has none.
std::string textOr(const std::string& key, const std::string& fallback) {
  const std::string text = IMBundleManager::localizedText(key);
  // A missing text is recognised by the lookup giving back the key itself.
  return text == key ? fallback : text;
}

// Only what a dialled number can hold goes into a "tel:" address.
bool isDialable(const std::string& number) {
  if (number.empty()) return false;
  // One other character rejects the whole number; nothing is stripped. "+12,3" passes, "12 34"
  // fails on the space and "12-34" on the hyphen.
  for (const char c : number)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#' || c == ',' || c == ';')) return false;
  return true;
}

template <class T>
const T* rowAs(const IMChatRows& rows, long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return nullptr;
  return std::get_if<T>(&rows[static_cast<std::size_t>(index)]);
}

// Null outside the list, so callers may ask for the rows before and after an index without
// checking the ends. The pointer leads into the list itself and must not be kept across a change
// to it.
const IMChatRow* rowAt(const IMChatRows& rows, long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return nullptr;
  return &rows[static_cast<std::size_t>(index)];
}

bool isTimeTip(const IMChatRow& row) {
  return std::holds_alternative<std::string>(row) || std::holds_alternative<std::shared_ptr<IMTimeLine>>(row);
}

}  // namespace

// The table can outlive the page if something else still holds it, so its links back are cut here.
// There is no table if the view never loaded.
MessageViewController::~MessageViewController() {
  if (tableView_) {
    tableView_->setDelegate({});
    tableView_->setDataSource({});
  }
  ZXU_LOG_DEBUG("[zad.av.uvariz.ed.ui] {}", className());
}

// Works only while a shared_ptr owns the page, as the factory's make_shared ensures; it cannot be
// used in the constructor or destructor.
std::shared_ptr<MessageViewController> MessageViewController::self() {
  return std::static_pointer_cast<MessageViewController>(shared_from_this());
}

// Maps the action names that buttons carry as text to methods. The names of the two right-hand
// buttons must match the "action" entries in viewDidLoad and setPhone exactly. The table is built
// once, on the first call, and its casts are unchecked, so the object passed in has to be a page
// of this class.
const plat::SelectorTable& MessageViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<MessageViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    t.add("rightHeaderButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<MessageViewController&>(self).rightHeaderButtonClick();
      return plat::Value();
    });
    t.add("callButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<MessageViewController&>(self).callButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// ---- life cycle

void MessageViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto root = view();
  // A skin is taken to be present when this picture exists. needConfigSkin then makes the table
  // and its cells transparent, as anything opaque would cover the picture.
  const plat::Image skinBackground = IMBundleManager::imageNamed("config_chat_bg.png");
  if (!skinBackground.isEmpty()) {
    needConfigSkin = true;
    root->setBackgroundColor(plat::Color::clearColor());
    auto background = std::make_shared<plat::ImageView>(skinBackground);
    background->setContentMode(plat::ContentMode::ScaleToFill);
    const plat::Rect bounds = root->bounds();
    background->setFrame({{0, kTopBarHeight}, {bounds.size.width, bounds.size.height - kTopBarHeight}});
    background->setAutoresizingMask(plat::kFlexibleSize);
    root->insertSubview(background, 0);
  }
  // Has to come before the layers' viewDidLoad below, or it would throw away rows they had put in.
  arrChatMsg.clear();
  root->setAutoresizingMask(plat::kFlexibleSize);
  if (!needConfigSkin) root->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  core_setLeftBarButtonItem(*this, plat::Value());
  core_setRightBarButtonItem(
      *this, plat::Value::dictionary({{"foreground_image", "general_top_icon_man_normal.png"},
                                      {"foreground_highlighted_image", "general_top_icon_man_pressed.png"},
                                      {"action", "rightHeaderButtonClick:"}}));
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{}, plat::TableView::Style::Plain);
  layOutTableAbove(kInputBarHeight);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self()));
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self()));
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setDelaysContentTouches(false);
  root->addSubview(tableView_);
  // Called once the table is in the view, so a layer can already reach it and change its layout.
  if (imDecoratorController_) imDecoratorController_->viewDidLoad();
  // Set again after the layers have run, so a colour one of them gave the table does not hide the
  // skin picture.
  if (needConfigSkin) tableView_->setBackgroundColor(plat::Color::clearColor());
  // The page owns its view and the view its recognisers, so a strong pointer in the callback would
  // keep the page alive for good.
  std::weak_ptr<MessageViewController> weakSelf = self();
  root->addGestureRecognizer(
      std::make_shared<plat::PinchGestureRecognizer>([weakSelf](plat::GestureRecognizer& g) {
        if (auto page = weakSelf.lock()) page->pinchAction(static_cast<plat::PinchGestureRecognizer&>(g));
      }));
}

// With bounds 600 high and a margin of 44 the list gets 600 - 64 - 44 = 492. A margin of 560 would
// give -24, which becomes 0. Until viewDidLoad has made the table, the call does nothing.
void MessageViewController::layOutTableAbove(double bottomMargin) {
  if (!tableView_) return;
  // The list starts below the status and navigation bars rather than under them behind an
  // inset: a row scrolled up past the top, or pushed up by the keyboard or a panel, is cut at
  // the bar's edge instead of lying under it. What rises from the bottom only shrinks it there.
  const plat::Rect bounds = view()->bounds();
  tableView_->setFrame(
      {{0, kTopBarHeight},
       {bounds.size.width, std::max(0.0, bounds.size.height - kTopBarHeight - bottomMargin)}});
}

void MessageViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  if (imDecoratorController_) imDecoratorController_->viewWillAppear(animated);
}

void MessageViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (imDecoratorController_) imDecoratorController_->viewDidAppear(animated);
}

void MessageViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  if (imDecoratorController_) imDecoratorController_->viewWillDisappear(animated);
  // Only a page that is really leaving clears its handlers' state; one merely covered by another
  // page keeps it for its return.
  if ((isBeingDismissed() || isMovingFromParentViewController()) && cellHandler_) cellHandler_->clearState();
}

void MessageViewController::viewDidDisappear(bool animated) {
  plat::ViewController::viewDidDisappear(animated);
  if (imDecoratorController_) imDecoratorController_->viewDidDisappear(animated);
}

void MessageViewController::removeFromParentViewController() {
  plat::ViewController::removeFromParentViewController();
  if (imDecoratorController_) imDecoratorController_->removeFromParentViewController();
}

void MessageViewController::core_leftButtonClick() {
  // The layers hear of the tap before the pop starts, while the page is still on the navigation
  // stack.
  if (imDecoratorController_) imDecoratorController_->leftHeaderButtonClick();
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

void MessageViewController::rightHeaderButtonClick() {
  if (imDecoratorController_) imDecoratorController_->rightHeaderButtonClick();
}

// ---- table

long MessageViewController::numberOfSections(plat::TableView& /*table*/) {
  return 1;
}

long MessageViewController::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return static_cast<long>(arrChatMsg.size());
}

// Needs a non-null message. Recalled ones return first because cellForRow draws them with
// ChatDynamicTextCell and does not ask the handler.
double MessageViewController::messageRowHeight(const IMSMessage::Ptr& message) {
  if (message->isRecall) return ChatDynamicTextCell::cellHeightForRecalledMsg(message, kRecalledRowHeight);
  double height = cellHandler_ ? cellHandler_->cellHeightForMessage(message) : 0;
  const bool fromOthers = zxu_unsignedLongLongValue(message->sender->uriString()) != signedInUid();
  if (contentType != 0 && fromOthers && !dynamic_cast<const IMSSystemMessage*>(message.get())) {
    // The sender's name line above the bubble.
    const double size =
        IMBundleManager::fontWithKey("character_6").pointSize() - 1 + IMBundleManager::getSettingFontIndex();
    // With a 15 point character_6 font and a setting of 2, size is 15 - 1 + 2 = 16. If that font's
    // line height is 20, the row grows by 20 * 0.5 + 8.5 + 3 = 21.5.
    height += plat::Font::systemFont(size).lineHeight() * 0.5 + 8.5 + 3;
  }
  return height;
}

// A row that fits no branch gets height 0, so the empty cell that cellForRow returns for it takes
// no room. At the ends of the list a time tip is measured with a null neighbour.
std::optional<double> MessageViewController::heightForRow(plat::TableView& /*table*/,
                                                          plat::IndexPath indexPath) {
  const long index = indexPath.row;
  const IMChatRow* row = rowAt(arrChatMsg, index);
  if (!row) return 0.0;
  if (isTimeTip(*row))
    return IMTimeTipCell::cellHeightBeforeObj(rowAt(arrChatMsg, index - 1), rowAt(arrChatMsg, index + 1));
  if (const auto* message = std::get_if<IMSMessage::Ptr>(row); message && *message)
    return messageRowHeight(*message);
  return 0.0;
}

plat::TableViewCellPtr MessageViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const long index = indexPath.row;
  const IMChatRow* row = rowAt(arrChatMsg, index);
  // Called after a cell has been filled, so it overrides background colours set while filling.
  // Without a skin it changes nothing.
  const auto clear = [this](const plat::TableViewCellPtr& cell, const plat::ViewPtr& inner) {
    if (!needConfigSkin) return;
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->contentView()->setBackgroundColor(plat::Color::clearColor());
    if (inner) inner->setBackgroundColor(plat::Color::clearColor());
  };
  if (row && isTimeTip(*row)) {
    auto cell = IMTimeTipCell::cellWithTableView(table);
    cell->setObj(*row, rowAt(arrChatMsg, index - 1));
    clear(cell, cell->containView());
    return cell;
  }
  const auto* message = row ? std::get_if<IMSMessage::Ptr>(row) : nullptr;
  if (message && *message && (*message)->isRecall) {
    auto cell =
        std::dynamic_pointer_cast<ChatDynamicTextCell>(table.dequeueReusableCell(kRecallCellIdentifier));
    if (!cell)
      cell =
          std::make_shared<ChatDynamicTextCell>(plat::TableViewCell::Style::Subtitle, kRecallCellIdentifier);
    cell->showMessage(*message);
    // The line's dark box stays: only the row takes the skin's background.
    clear(cell, nullptr);
    return cell;
  }
  if (message && *message && cellHandler_) {
    // A null answer means the handlers have no cell for this message; control then falls through
    // to the default cell, since the table must get some cell for the row.
    if (auto cell = cellHandler_->cellRowForMessage(*message, table)) {
      const auto messageCell = std::dynamic_pointer_cast<MessageCell>(cell);
      clear(cell, messageCell ? messageCell->chatContentView() : nullptr);
      return cell;
    }
  }
  auto cell = table.dequeueReusableCell(kDefaultCellIdentifier);
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kDefaultCellIdentifier);
    if (needConfigSkin) cell->setBackgroundColor(plat::Color::clearColor());
  }
  return cell;
}

// Time tips are passed on as well as messages, so the handlers have to tell the kinds apart. An
// index outside the list is ignored.
void MessageViewController::didSelectRow(plat::TableView& /*table*/, plat::IndexPath indexPath) {
  const IMChatRow* row = rowAt(arrChatMsg, indexPath.row);
  if (row && cellHandler_) cellHandler_->didSelectRow(*row);
}

void MessageViewController::scrollViewWillBeginDragging(plat::ScrollView& s) {
  if (imDecoratorController_) imDecoratorController_->scrollViewWillBeginDragging(s);
}
void MessageViewController::scrollViewDidScroll(plat::ScrollView& s) {
  if (imDecoratorController_) imDecoratorController_->scrollViewDidScroll(s);
}
void MessageViewController::scrollViewDidEndDecelerating(plat::ScrollView& s) {
  if (imDecoratorController_) imDecoratorController_->scrollViewDidEndDecelerating(s);
}
void MessageViewController::scrollViewDidEndDragging(plat::ScrollView& s, bool decelerate) {
  if (imDecoratorController_) imDecoratorController_->scrollViewDidEndDragging(s, decelerate);
}

void MessageViewController::scrollViewDidScrollToTop(plat::ScrollView& s) {
  if (imDecoratorController_) imDecoratorController_->scrollViewDidScrollToTop(s);
}

// ---- effect, font, phone

bool MessageViewController::checkMsgEffect(const std::string& text) {
  // The answer is given at once, while the effect starts later on the main queue. True therefore
  // means that the text has an entry, not that anything is falling yet.
  const auto entry = IMSKeywordDetectionDataSource::sharedDataSource()->isEffective(text);
  if (!entry) return false;
  std::weak_ptr<MessageViewController> weakSelf = self();
  // The entry is copied into the task, as the local one is gone by the time it runs. If the page
  // has closed in the meantime, nothing is shown.
  plat::DispatchQueue::main()->async([weakSelf, entry = *entry] {
    const auto page = weakSelf.lock();
    if (!page) return;
    if (!page->imagesFalling_) {
      page->imagesFalling_ = std::make_shared<IMImagesFalling>();
      page->imagesFalling_->setSuperView(page->view());
    }
    auto& falling = *page->imagesFalling_;
    falling.canReduceImage = entry["zoomable"].boolValue();
    falling.maxCount = static_cast<long>(entry["maxCount"].integerValue());
    // The object is reused from one effect to the next, so without this the previous pictures
    // would fall along with the new ones.
    falling.imageNames.clear();
    if (const auto* names = entry["images"].asArray())
      for (const auto& name : *names)
        falling.imageNames.push_back(name.stringValue());
    falling.startFalling();
  });
  return true;
}

// Turns one long pinch into several steps by moving the baseline to the current scale after each
// step. From 1.0, the text grows at 1.5 and again at 2.0. A single jump from 1.0 to 2.0 counts as
// one step, since the baseline lands on 2.0.
void MessageViewController::pinchAction(plat::PinchGestureRecognizer& gesture) {
  double& baseline = pinchBaseline();
  if (gesture.state() == plat::GestureRecognizer::State::Began) {
    baseline = 1.0;
    return;
  }
  if (gesture.state() != plat::GestureRecognizer::State::Changed) return;
  const double scale = gesture.scale();
  // The difference is kept in single precision, so a pinch to 0.8 counts as the full 0.2.
  const float d = static_cast<float>(scale - baseline);
  // Growing takes 0.5 and shrinking 0.2. In double precision 0.8 - 1.0 falls just short of -0.2,
  // while the float's size, about 0.200000003, passes the test against 0.2.
  if (d >= 0.5) {
    zoomFontSize(true);
    baseline = scale;
  } else if (d < 0 && -d >= 0.2) {
    zoomFontSize(false);
    baseline = scale;
  }
}

// Moves the stored offset one step, held between 0 and 5: at 5, bigger gives min(6, 5) = 5.
// Reaching an end does not stop the rest, so the value is still written and posted and the table
// reloaded.
void MessageViewController::zoomFontSize(bool bigger) {
  const auto defaults = plat::UserDefaults::standard();
  const auto value = static_cast<double>(defaults->integerForKey(IMBundleManager::kFontSizeDefaultsKey));
  ZXU_LOG_INFO("[zad.av.uvariz.ed.ui] chat font offset {}", value);
  const long next =
      static_cast<long>(bigger ? std::min(value + 1, kMaxFontOffset) : std::max(value - 1, 0.0));
  // The texts keep their size unless the new one was written.
  if (!IMPersonChange::writeDefault(IMBundleManager::kFontSizeDefaultsKey, plat::Value(next), view())) return;
  plat::NotificationCenter::defaultCenter()->post(kFontSizeNotification, plat::Value(next));
  // Has to come before the reload, which could otherwise find layouts made for the old size. Time
  // tips are skipped.
  for (auto& row : arrChatMsg)
    if (auto* message = std::get_if<IMSMessage::Ptr>(&row); message && *message) {
      // The in-memory layouts, not the stored ext.
      (*message)->ex.erase("101");
      (*message)->ex.erase("box");
    }
  if (tableView_) tableView_->reloadData();
}

// The first call adds the button and the spacer; later ones only change the number. phone_ doubles
// as the sign that this was done, so it is set last, after the test has seen it empty.
void MessageViewController::setPhone(const std::string& phone) {
  if (!phone_) {
    core_addRightBarButtonItem(
        *this, plat::Value::dictionary({{"foreground_image", "general_top_icon_phone_normal.png"},
                                        {"foreground_highlighted_image", "general_top_icon_phone_press.png"},
                                        {"action", "callButtonClick:"}}));
    // Balances the two right items so that the title stays centred.
    auto items = navigationItem().leftBarButtonItems();
    items.push_back(
        std::make_shared<plat::BarButtonItem>(std::make_shared<plat::View>(plat::Rect{{0, 0}, {30, 30}})));
    navigationItem().setLeftBarButtonItems(std::move(items));
  }
  phone_ = phone;
}

void MessageViewController::callButtonClick() {
  // Kept in a member so the alert lives on after this method returns; the tag lets
  // clickedButtonAtIndex recognise it.
  callAlert_ =
      std::make_shared<plat::AlertView>("", phone_.value_or(""), textOr("Common_msg_Cancel", "Cancel"),
                                        std::vector<std::string>{textOr("Common_msg_Call", "Call")});
  callAlert_->setTag(kCallAlertTag);
  callAlert_->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(self()));
  callAlert_->show();
}

void MessageViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  // Index 1 is the Call button, the one after Cancel. The number is read from phone_ at the tap,
  // so a setPhone made while the alert was open counts.
  if (alert.tag() != kCallAlertTag || index != 1 || !phone_) return;
  if (!isDialable(*phone_)) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] not a phone number, not dialled");
    return;
  }
  plat::Application::shared().openURL("tel://" + *phone_);
}
