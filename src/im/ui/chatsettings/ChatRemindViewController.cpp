/*
 * Shows four settings rows in two sections, all described by one list of tagged models. The
 * position in that list links a table row to its model, and the model's tag then decides how the
 * cell looks and what a tap or a switch does. The page holds no switch state of its own: cells
 * read the user defaults, a flipped switch writes them, and the table reloads to show what is
 * stored. Start values are registered before the table is built, so the first cells already see
 * them.
 */
#include "im/ui/chatsettings/ChatRemindViewController.h"

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/device/ZXUBundleProduct.h"
#include "im/ui/chatsettings/FontSizeViewController.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMPersonChange.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/app/Application.h"
#include "platform/base/TextFormat.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVCommon.h"

// The constructor is private, which std::make_shared cannot reach, so the object is created with
// new and wrapped here.
std::shared_ptr<ChatRemindViewController> ChatRemindViewController::create() {
  auto page = std::shared_ptr<ChatRemindViewController>(new ChatRemindViewController());
  page->setHidesBottomBarWhenPushed(true);
  return page;
}

// Someone else may still hold the table after the page is gone; clearing both links keeps it from
// calling back into a destroyed page.
ChatRemindViewController::~ChatRemindViewController() {
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

void ChatRemindViewController::configDefaultSoundVibrate() {
  const auto defaults = plat::UserDefaults::standard();
  const auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  for (const auto& [key, property] : {std::pair{kSoundRemindKey, "im_message_voice_remind"},
                                      std::pair{kVibrateRemindKey, "im_message_vibrate_remind"}}) {
    // A key that already has a value is skipped, so calling this again does not overturn a choice
    // made by the user.
    if (!defaults->objectForKey(key).isNull()) continue;
    // The start value is off when the component is not found, and also when it lacks the property,
    // because false is passed as the fallback.
    defaults->registerDefaults(
        plat::Value::dictionary({{key, component ? component->getPropertyBool(property, false) : false}}));
    ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  }
}

void ChatRemindViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  configDefaultSoundVibrate();
  core_setLeftBarButtonItem(*this, plat::Value());
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  core_setTitleWithText(
      *this, plat::Value::dictionary(
                 {{"text", IMBundleManager::localizedText("ChatRemindViewController_remind_set")}}));
  // The models have to exist before the table gets its data source, since cells are filled from
  // them.
  initTags();
  // The stand-in lays every page under the bars: the table starts below them.
  plat::Rect frame = view()->bounds();
  // The top moves down and the height shrinks by the same amount, which keeps the bottom edge in
  // place. With a bar of 64 and a view 568 high, the table starts at 64 and is 504 high.
  frame.origin.y = kUIScreen_TopBarHeight;
  frame.size.height -= kUIScreen_TopBarHeight;
  tableView_ = std::make_shared<plat::TableView>(frame, plat::TableView::Style::Grouped);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  // One owning pointer is converted to both table interfaces, so the two share ownership with the
  // page's existing pointer.
  auto self = std::static_pointer_cast<ChatRemindViewController>(plat::ViewController::shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  tableView_->setBackgroundView(nullptr);
  tableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  view()->addSubview(tableView_);
}

// The order of the rows matters: modelAt finds them by position, the notification row at 0 and the
// sound, vibration and font size rows at 1 to 3. Moving an entry moves its row on the page.
void ChatRemindViewController::initTags() {
  const struct {
    long tag;
    const char* image;
    const char* key;
  } rows[] = {
      {kTagNotification, "chatMsgRemind.png", "ChatRemindViewController_receive_new_message_notification"},
      {kTagSound, "soundRemind.png", "ChatRemindViewController_sound_remind"},
      {kTagVibrate, "vibrateRemind.png", "ChatRemindViewController_shake_remind"},
      {kTagFontSize, nullptr, "Chat_Setting_Font_Size"},
  };
  // Starting from an empty list keeps a repeated call from doubling the rows and shifting every
  // position.
  tags_.clear();
  for (const auto& row : rows) {
    TagModel model;
    // The font size row has no picture and gets an empty image.
    model.tagInit(row.tag, row.image ? IMBundleManager::imageNamed(row.image) : plat::Image(),
                  IMBundleManager::localizedText(row.key));
    tags_.push_back(std::move(model));
  }
}

bool ChatRemindViewController::mayPresentNotifications() {
  return plat::Application::shared().userNotificationTypes() != 0;
}

long ChatRemindViewController::numberOfSections(plat::TableView&) {
  return 2;
}

// One row and three rows match the four models from initTags. A new model shows up only if these
// counts and the mapping in modelAt allow for it; an unknown section has no rows.
long ChatRemindViewController::numberOfRows(plat::TableView&, long section) {
  return section == 0 ? 1 : section == 1 ? 3 : 0;
}

// Section 0 starts at model 0 and section 1 at model 1, so section 1, row 2 gives index 3, the
// font size row. Other sections become -1 and, like an index past the end, give null. The pointer
// refers into tags_ and is valid only until that list changes.
const TagModel* ChatRemindViewController::modelAt(plat::IndexPath indexPath) const {
  const long index = indexPath.section == 0 ? indexPath.row : indexPath.section == 1 ? indexPath.row + 1 : -1;
  if (index < 0 || index >= static_cast<long>(tags_.size())) return nullptr;
  return &tags_[static_cast<std::size_t>(index)];
}

plat::TableViewCellPtr ChatRemindViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  // A reused cell may come from a different row, so the delegate and selection style are set only
  // on creation while everything that depends on the row is set again below.
  auto cell = std::dynamic_pointer_cast<SettingCell>(table.dequeueReusableCell("SettingCell"));
  if (!cell) {
    cell = SettingCell::create("SettingCell");
    cell->delegate =
        std::static_pointer_cast<ChatRemindViewController>(plat::ViewController::shared_from_this());
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  const TagModel* model = modelAt(indexPath);
  if (!model) return cell;
  cell->cellStyle = 1;
  cell->cellAccessoryType = kSettingAccessorySwitch;
  cell->setTag(model->tagNumber);
  cell->lbCellTitle->setText(model->tagStr);
  // Clears the text that a reused notification cell would otherwise carry into a switch row.
  cell->lbCellContent->setText("");
  const auto defaults = plat::UserDefaults::standard();
  // The general look set above is that of a switch row; the notification and font size rows
  // replace it here, and the two switch rows only add their stored state.
  switch (model->tagNumber) {
    case kTagNotification:
      cell->cellStyle = 3;
      cell->cellAccessoryType = kSettingAccessoryNone;
      cell->lbCellContent->setText(IMBundleManager::localizedText(
          mayPresentNotifications() ? "ChatRemindViewController_receive_new_message_notification_enable"
                                    : "ChatRemindViewController_receive_new_message_notification_disable"));
      break;
    case kTagSound:
      cell->setSwitchStatus(defaults->boolForKey(kSoundRemindKey), true);
      break;
    case kTagVibrate:
      cell->setSwitchStatus(defaults->boolForKey(kVibrateRemindKey), true);
      break;
    case kTagFontSize:
      cell->cellStyle = 1;
      cell->cellAccessoryType = kSettingAccessoryStowed;
      break;
    default:
      break;
  }
  cell->setNeedsLayout();
  return cell;
}

// Only the first section explains itself; the other gets an empty text, not a missing one. The
// app's name is passed twice to fill two places in the localized sentence.
std::optional<std::string> ChatRemindViewController::titleForFooter(plat::TableView&, long section) {
  if (section != 0) return std::string();
  const std::string name = zxu_displayNameString();
  return plat::formatText(
      IMBundleManager::localizedText("ChatRemindViewController_receive_new_message_notification_footer"),
      {name, name});
}

// The highlight is removed for every row, but only the font size row leads anywhere. Without a
// navigation controller the tap has no further effect.
void ChatRemindViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const TagModel* model = modelAt(indexPath);
  if (!model || model->tagNumber != kTagFontSize) return;
  if (const auto navigation = navigationController())
    navigation->pushViewController(FontSizeViewController::create(), true);
}

// The tag tells which switch was flipped; a switch with another tag writes nothing.
void ChatRemindViewController::settingCell(plat::TableViewCell&, CustomUISwitch& sender) {
  const auto defaults = plat::UserDefaults::standard();
  const char* key = sender.tag() == kTagSound     ? kSoundRemindKey
                    : sender.tag() == kTagVibrate ? kVibrateRemindKey
                                                  : nullptr;
  if (key) {
    // The new value is the opposite of the stored one, not the switch's own position. If true is
    // stored, false is written; should that write fail, the switch is put back to true, matching
    // what is still stored.
    const bool on = !defaults->boolForKey(key);
    if (!IMPersonChange::writeDefault(key, plat::Value(on), view())) sender.setOn(!on);
  }
  // The cells read the defaults again, so the page ends up showing the stored values whether or
  // not the write succeeded.
  tableView_->reloadData();
}
