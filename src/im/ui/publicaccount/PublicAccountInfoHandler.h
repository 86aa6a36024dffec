#pragma once
// Fills a collection view with public-account tiles under category headers, opens an account's
// chat on a tap and runs the grid's edit mode: one tile at a time shakes with its delete button
// after a long press, a tap anywhere on the grid ends it, and a reused tile that shows the
// editing account resumes. The delete itself goes to the handler's delegate. Made with
// make_shared (initWithController).

#include <memory>

#include "im/ui/publicaccount/PublicAccountCell.h"
#include "platform/base/Value.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

class PublicAccountInfoHandler : public PublicAccountCellDelegate,
                                 public std::enable_shared_from_this<PublicAccountInfoHandler> {
 public:
  static constexpr const char* kNoDataLog = "PublicAccountLocalSearchHandler tap with no data";

  static std::shared_ptr<PublicAccountInfoHandler> initWithController(
      const std::shared_ptr<plat::ViewController>& controller,
      const std::shared_ptr<plat::CollectionView>& collectionView);

  void setDelegate(std::weak_ptr<PublicAccountCellDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isEditing() const { return isEditing_; }
  const IPublicAccountInfoPtr& editingAccountInfo() const { return editingAccountInfo_; }
  const std::optional<plat::IndexPath>& editingIndexPath() const { return editingIndexPath_; }
  const std::shared_ptr<plat::TapGestureRecognizer>& tapGesture() const { return tapGesture_; }

  void registerCollectionView(plat::CollectionView& collectionView);
  plat::CollectionViewCellPtr cellForItemAtIndexPath(plat::CollectionView& collectionView,
                                                     plat::IndexPath indexPath, const plat::Value& data);
  std::shared_ptr<plat::CollectionReusableView> viewForSupplementaryElementOfKind(
      plat::CollectionView& collectionView, const std::string& kind, plat::IndexPath indexPath,
      const plat::Value& data);
  void didSelectItemAtIndexPath(plat::CollectionView& collectionView, plat::IndexPath indexPath,
                                const plat::Value& data);
  void endEditing();

  void beginEditingInCell(PublicAccountCell& cell, const IPublicAccountInfoPtr& info) override;
  void deleteInCell(PublicAccountCell& cell, const IPublicAccountInfoPtr& info) override;

 private:
  void onTapGesture(plat::GestureRecognizer& recognizer);

  std::weak_ptr<plat::ViewController> controller_;
  std::weak_ptr<plat::CollectionView> publicCollectionView_;
  std::weak_ptr<PublicAccountCellDelegate> delegate_;
  bool isEditing_ = false;
  IPublicAccountInfoPtr editingAccountInfo_;
  std::optional<plat::IndexPath> editingIndexPath_;
  std::shared_ptr<plat::TapGestureRecognizer> tapGesture_;
};
