/*
 * Serves table rows whose data holds a group and hands other data to the next handler in the
 * chain. A row tap requests the group's extra info and pushes the chat page whatever that request
 * returns; an avatar tap goes out through onUserfaceClick.
 */
#include "im/ui/groups/lists/IMRecentGroupListCellHandler.h"

#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/GroupListCell.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/groups/IMSGroupData.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

double IMRecentGroupListCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  // Without a next handler, data that is no group gets height 0 here and a null cell below.
  if (!IMSGroupData::from(data))
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
  return kRowHeight;
}

plat::TableViewCellPtr IMRecentGroupListCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                           plat::IndexPath indexPath,
                                                                           const plat::Value& data) {
  const auto group = IMSGroupData::from(data);
  if (!group)
    return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
  // The cast yields null for an empty reuse queue and for a cell of another type, and both lead to
  // a new cell.
  auto cell = std::dynamic_pointer_cast<GroupListCell>(tableView.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = GroupListCell::create(plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  // The flag marks the section's last row: with 5 rows, row 4 passes true because 4 + 1 == 5.
  cell->setCellWithGroup(*group, indexPath.row + 1 == tableView.numberOfRows(indexPath.section));
  // The handler lives as long as its page, which owns the table and its cells.
  cell->setAvatarClickBlock([this](const IMSGroup& tapped) { userfaceDidClickWithGroup(tapped); });
  return cell;
}

void IMRecentGroupListCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                           plat::IndexPath indexPath,
                                                           const plat::Value& data) {
  const auto group = IMSGroupData::from(data);
  if (!group) {
    if (nextHandler()) nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
    return;
  }
  // The callback holds the page weakly, so a pending request does not keep it alive and an error
  // arriving after it is gone is dropped.
  const std::weak_ptr<plat::ViewController> page = controller();
  GroupsSDK::shared()->getGroupExtInfo(*group, nullptr, [page](const plat::Error& error) {
    if (const auto owner = page.lock())
      QYVToastHud::instance()->show(true, imsdkErrorDescription(error), owner->view());
  });
  const auto conversation = IMSComponentSDK::shared()->getConversation(group->convId);
  const auto& factory = IMScreens::shared().messageViewController;
  // A null conversation or an unset factory gives a null chat, and the tap then ends with no push
  // and no event.
  const auto chat = conversation && factory ? factory(conversation, plat::Value()) : nullptr;
  const auto owner = controller();
  if (!chat || !owner) return;
  IMTrackEventManager::trackingEventName("IM_group_home", "进入聊天");
  qyv_pushViewController(*owner, chat, true, nullptr);
}

void IMRecentGroupListCellHandler::userfaceDidClickWithGroup(const IMSGroup& group) {
  // The callback is optional; with none set, an avatar tap does nothing.
  if (onUserfaceClick) onUserfaceClick(group);
}
