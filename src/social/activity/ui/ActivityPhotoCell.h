#pragma once
// One photo tile: the photo fills it (aspect-filled, clipped); while the photo uploads, a small
// progress ring sits in its middle.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "social/activity/ui/CircularProgressView.h"

class ActivityPhotoCell : public plat::CollectionViewCell {
 public:
  static constexpr double kRingSize = 20;
  static constexpr double kRingLineWidth = 3;

  explicit ActivityPhotoCell(plat::Rect frame = {});
  std::string className() const override { return "ActivityPhotoCell"; }
  void layoutSubviews() override;

  // With a block: a ring at 0 on top of the tile, then the block at once with the tile.
  void startUploadWithBlock(const std::function<void(ActivityPhotoCell& cell)>& block);
  void setProgress(double progress);
  void removeProgrousView();
  std::shared_ptr<CircularProgressView> getTheCircleView() const;

  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<CircularProgressView>& circleView() const { return circleView_; }
  double progress() const { return progress_; }

  // The address of the picture the tile shows.
  std::string shownAddress;
  // Makes `address` the shown address and loads its picture (failed addresses asked again); no
  // address leaves the tile empty. The load asked before is dropped, so a late picture of another
  // address changes nothing.
  void loadImageAt(const std::optional<std::string>& address);

 private:
  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<CircularProgressView> circleView_;
  double progress_ = 0;
};
