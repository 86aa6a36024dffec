/*
 * Answers table calls for rows whose data holds a group, as one link in a chain. Each row call
 * unpacks the data first; height and cell requests are answered here or handed on, while a
 * selection is handed on in both cases. Chat and settings pages come from the factories in
 * IMScreens and are pushed from the controller; when the factory, its page or the controller is
 * missing, nothing opens.
 */
#include "im/ui/groups/SearchLocalGroupCellHandler.h"

#include "foundation/ZXULog.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/GroupListCell.h"
#include "im/ui/groups/IMSGroupData.h"
#include "im/ui/groups/JWBaseTableViewCell.h"
#include "uikit/QYVNavigationExtensions.h"

double SearchLocalGroupCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                            plat::IndexPath indexPath,
                                                            const plat::Value& data) {
  if (!IMSGroupData::from(data)) {
    // The last link answers 0, which gives unknown data a row without height.
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
  }
  return SearchLocalGroupCell::defaultHeight();
}

plat::TableViewCellPtr SearchLocalGroupCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                          plat::IndexPath indexPath,
                                                                          const plat::Value& data) {
  const auto group = IMSGroupData::from(data);
  if (!group) {
    if (nextHandler()) return nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
    // At the end of the chain the base class's answer is used.
    return JWBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  }
  auto cell = std::dynamic_pointer_cast<GroupListCell>(tableView.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = GroupListCell::create(plat::TableViewCell::Style::Default, kCellIdentifier);
  // Rows count from 0, so in a section of 5 rows row 4 is the bottom one.
  const bool isBottom = indexPath.row + 1 == tableView.numberOfRows(indexPath.section);
  cell->setCellWithGroup(*group, isBottom);
  // A cell may outlive its handler (a table keeps its cells): the block holds the page weakly and
  // nothing of the handler.
  const std::weak_ptr<plat::ViewController> owner = controller();
  // The weak pointer is locked at the tap; once the page is gone openGroupSettings gets null and
  // returns.
  cell->setAvatarClickBlock([owner](const IMSGroup& tapped) { openGroupSettings(owner.lock(), tapped); });
  return cell;
}

void SearchLocalGroupCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                          plat::IndexPath indexPath,
                                                          const plat::Value& data) {
  if (const auto group = IMSGroupData::from(data)) {
    const auto conversation = IMSComponentSDK::shared()->getConversation(group->convId);
    const auto& factory = IMScreens::shared().messageViewController;
    // A conversation that is not found leaves page null, so the push is skipped but the selection
    // still goes down the chain.
    const auto page = conversation && factory ? factory(conversation, plat::Value()) : nullptr;
    if (const auto owner = controller(); page && owner) qyv_pushViewController(*owner, page, true, nullptr);
  }
  if (nextHandler()) nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void SearchLocalGroupCellHandler::avatarDidClickWithGroup(const IMSGroup& group) {
  openGroupSettings(controller(), group);
}

void SearchLocalGroupCellHandler::openGroupSettings(const std::shared_ptr<plat::ViewController>& owner,
                                                    const IMSGroup& group) {
  if (!owner) return;
  // Looked up again by id, so the settings page gets the SDK's stored group and not the copy the
  // row was drawn from.
  const auto groupObject = IMSComponentSDK::shared()->getGroupByGid(group.groupId);
  if (!groupObject) {
    ZXU_LOG_WARN("[zad.av.uvariz.ed.ui] no stored group {} for its settings page",
                 static_cast<unsigned long long>(group.groupId));
    return;
  }
  const auto& factory = IMScreens::shared().groupChatManageViewController;
  if (!factory) return;
  if (const auto page = factory(groupObject, false)) qyv_pushViewController(*owner, page, true, nullptr);
}
