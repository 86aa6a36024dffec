#pragma once
// One icon of the app list: the item's icon as a square button (a tap opens the item through the
// cell's service) and its name below.

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/webimage/WebImageManager.h"
#include "social/appbox/ABModels.h"
#include "social/appbox/AppCellService.h"

class AppCollectionCell : public plat::CollectionViewCell {
 public:
  explicit AppCollectionCell(plat::Rect frame = {});
  std::string className() const override { return "AppCollectionCell"; }

  const ABCategoryItemPtr& appInfo() const { return appInfo_; }
  // Another item than before: its name and its icon (the default image until it has loaded).
  void setAppInfo(const ABCategoryItemPtr& item);
  void onClickAppImage();

  AppCellServicePtr service;
  const std::shared_ptr<plat::Label>& appNameLabel() const { return appNameLabel_; }
  const std::shared_ptr<plat::Button>& appImageButton() const { return appImageButton_; }

  void layoutSubviews() override;
  std::string displayText() const override;

 private:
  void build();

  ABCategoryItemPtr appInfo_;
  std::shared_ptr<plat::Label> appNameLabel_;
  std::shared_ptr<plat::Button> appImageButton_;
  std::shared_ptr<plat::WebImageOperation> iconLoad_;
  bool built_ = false;
};
