/*
 * Supplies cells and category headers to a collection view from row values, and keeps the edit
 * state in three fields: a flag, the edited account and its index path. Cells report back through
 * the delegate they are given at dequeue, which is how editing starts, while selecting a tile and
 * tapping the grid both end it through endEditing. The account and path keep their last values
 * after a session, so the flag decides whether they count. Page, collection view and delegate are
 * held weakly and checked before use.
 */
#include "im/ui/publicaccount/PublicAccountInfoHandler.h"

#include "foundation/ZXULog.h"
#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/publicaccount/PublicAccountRows.h"

std::shared_ptr<PublicAccountInfoHandler> PublicAccountInfoHandler::initWithController(
    const std::shared_ptr<plat::ViewController>& controller,
    const std::shared_ptr<plat::CollectionView>& collectionView) {
  auto handler = std::make_shared<PublicAccountInfoHandler>();
  handler->controller_ = controller;
  handler->publicCollectionView_ = collectionView;
  std::weak_ptr<PublicAccountInfoHandler> weak = handler;
  // The handler owns the gesture and the gesture owns this closure, so a strong capture would form
  // a cycle and neither would be released.
  handler->tapGesture_ = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer& g) {
    if (const auto self = weak.lock()) self->onTapGesture(g);
  });
  if (collectionView) handler->registerCollectionView(*collectionView);
  return handler;
}

void PublicAccountInfoHandler::registerCollectionView(plat::CollectionView& collectionView) {
  collectionView.registerCellClass<PublicAccountCell>(PublicAccountCell::identifier());
  collectionView.registerSupplementaryView(
      plat::kCollectionElementKindSectionHeader, PublicAccountReusableView::identifier(),
      [](const std::string&) { return std::make_shared<PublicAccountReusableView>(); });
}

plat::CollectionViewCellPtr PublicAccountInfoHandler::cellForItemAtIndexPath(
    plat::CollectionView& collectionView, plat::IndexPath indexPath, const plat::Value& data) {
  const auto cell = std::dynamic_pointer_cast<PublicAccountCell>(
      collectionView.dequeueReusableCell(PublicAccountCell::identifier(), indexPath));
  if (!cell) return nullptr;
  // This needs the handler to be owned by a shared_ptr; on a plain object weak_from_this would be
  // empty and the cell's reports would reach nobody.
  cell->setDelegate(weak_from_this());
  const auto info = publicAccountOfRow(data);
  cell->drawCellWithPublicInfo(info);
  // Matching by account rather than by position lets editing follow the account when it turns up
  // at another index path, which is then recorded so that endEditing finds the right cell.
  if (isEditing_ && info && samePublicAccount(info, editingAccountInfo_)) {
    cell->publicBeginEditing();
    editingIndexPath_ = indexPath;
    editingAccountInfo_ = info;
  }
  return cell;
}

std::shared_ptr<plat::CollectionReusableView> PublicAccountInfoHandler::viewForSupplementaryElementOfKind(
    plat::CollectionView& collectionView, const std::string& kind, plat::IndexPath indexPath,
    const plat::Value& data) {
  const auto header = collectionView.dequeueReusableSupplementaryView(
      kind, PublicAccountReusableView::identifier(), indexPath);
  if (const auto view = std::dynamic_pointer_cast<PublicAccountReusableView>(header))
    if (data.isString()) view->setCategoryName(*data.asString());
  return header;
}

void PublicAccountInfoHandler::didSelectItemAtIndexPath(plat::CollectionView&, plat::IndexPath,
                                                        const plat::Value& data) {
  endEditing();
  const auto info = publicAccountOfRow(data);
  if (!info) {
    ZXU_LOG_INFO("{}", kNoDataLog);
    return;
  }
  const auto page = controller_.lock();
  PublicAccountCoordinatingController::sharedInstance()
      .openPublicAccountConversationViewControllerWithPulbicAccount(
          info, false, page ? page->navigationController() : nullptr);
}

void PublicAccountInfoHandler::beginEditingInCell(PublicAccountCell& cell,
                                                  const IPublicAccountInfoPtr& info) {
  const auto collectionView = publicCollectionView_.lock();
  const auto indexPath = collectionView ? collectionView->indexPathForCell(cell) : std::nullopt;
  // With item 2 in edit mode and a report from item 5, item 2's cell is stopped here and the path
  // below becomes 5. If item 2 has no cell at the moment, the cast yields null and there is
  // nothing to stop.
  if (isEditing_ && editingIndexPath_ && indexPath && *editingIndexPath_ != *indexPath) {
    if (collectionView)
      if (const auto editing =
              std::dynamic_pointer_cast<PublicAccountCell>(collectionView->cellForItem(*editingIndexPath_)))
        editing->publicEndEditing();
  }
  // The gesture is added only on entering edit mode, so moving from one tile to another does not
  // add it a second time before endEditing removes it.
  if (!isEditing_) {
    isEditing_ = true;
    if (collectionView) collectionView->addGestureRecognizer(tapGesture_);
  }
  editingIndexPath_ = indexPath;
  editingAccountInfo_ = info;
}

void PublicAccountInfoHandler::endEditing() {
  if (!isEditing_ || !editingIndexPath_) return;
  const auto collectionView = publicCollectionView_.lock();
  if (collectionView) {
    if (const auto editing =
            std::dynamic_pointer_cast<PublicAccountCell>(collectionView->cellForItem(*editingIndexPath_)))
      editing->publicEndEditing();
    collectionView->removeGestureRecognizer(tapGesture_);
  }
  isEditing_ = false;
}

void PublicAccountInfoHandler::onTapGesture(plat::GestureRecognizer&) {
  endEditing();
}

// Passes the request on and leaves the edit state as it is; with no living delegate nothing
// happens.
void PublicAccountInfoHandler::deleteInCell(PublicAccountCell& cell, const IPublicAccountInfoPtr& info) {
  if (const auto delegate = delegate_.lock()) delegate->deleteInCell(cell, info);
}
