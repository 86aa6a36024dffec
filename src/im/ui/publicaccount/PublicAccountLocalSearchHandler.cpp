/*
 * Turns a row's value into a filled cell and a tap into an opened chat. The account is unpacked
 * from the value both when the cell is drawn and when a chat is opened, so a row without an
 * account still gets a cell with empty texts. Row taps and avatar taps meet in openChat, which
 * does the check for a missing account.
 */
#include "im/ui/publicaccount/PublicAccountLocalSearchHandler.h"

#include "foundation/ZXULog.h"
#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/publicaccount/PublicAccountLocalSearchCell.h"
#include "im/ui/publicaccount/PublicAccountRows.h"

double PublicAccountLocalSearchHandler::heightForRowAtIndexPath(plat::TableView&, plat::IndexPath,
                                                                const plat::Value&) {
  return PublicAccountLocalSearchCell::defaultHeight();
}

plat::TableViewCellPtr PublicAccountLocalSearchHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                              plat::IndexPath indexPath,
                                                                              const plat::Value& data) {
  auto cell = std::dynamic_pointer_cast<PublicAccountLocalSearchCell>(
      tableView.dequeueReusableCell(PublicAccountLocalSearchCell::identifier()));
  if (!cell)
    cell = JWBaseTableViewCell::create<PublicAccountLocalSearchCell>(
        plat::TableViewCell::Style::Default, PublicAccountLocalSearchCell::identifier());
  const auto info = publicAccountOfRow(data);
  cell->drawPublicCellWithPublicInfo(info);
  // The last row of a section has no line below it: with 10 rows, row 9 gives 9 + 1 >= 10 and
  // hides it. It is set both ways because a reused cell may come from another position.
  cell->lineView()->setHidden(indexPath.row + 1 >= tableView.numberOfRows(indexPath.section));
  std::weak_ptr<PublicAccountLocalSearchHandler> weak = weak_from_this();
  // Replaces the block left by the cell's previous row. The row's value is captured by copy, since
  // the reference ends with this call while the tap comes later.
  cell->setOnAvatarClick([weak, data](const IPublicAccountInfoPtr&) {
    if (const auto handler = weak.lock()) handler->openChat(data);
  });
  return cell;
}

void PublicAccountLocalSearchHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                              plat::IndexPath indexPath,
                                                              const plat::Value& data) {
  tableView.deselectRow(indexPath, true);
  openChat(data);
}

void PublicAccountLocalSearchHandler::openChat(const plat::Value& data) {
  const auto info = publicAccountOfRow(data);
  if (!info) {
    ZXU_LOG_INFO("{}", kNoDataLog);
    return;
  }
  // The page may be gone by now; the coordinator then gets a null navigation controller.
  const auto page = controller();
  PublicAccountCoordinatingController::sharedInstance()
      .openPublicAccountConversationViewControllerWithPulbicAccount(
          info, false, page ? page->navigationController() : nullptr);
}
