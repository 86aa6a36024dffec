#pragma once
// One row of the album wall: four square tiles, each showing a photo's 160 thumbnail over the
// placeholder, or hidden when the row has fewer photos. A tap on a tile reports its photo to the
// row, and the row to its delegate.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "social/album/sdk/PEAModels.h"

class PEAAlbumWallPhotoViewDelegate {
 public:
  virtual ~PEAAlbumWallPhotoViewDelegate() = default;
  virtual void onClickPhoto(const PEAPhoto& photo) = 0;
};

class PEAAlbumWallCellDelegate {
 public:
  virtual ~PEAAlbumWallCellDelegate() = default;
  virtual void onClickPhoto(const PEAPhoto& photo) = 0;
};

class PEAAlbumWallPhotoView : public plat::View {
 public:
  static constexpr const char* kPlaceholderImage = "PEA_PhotoCell_default.png";
  static constexpr long kThumbnailSize = 160;

  explicit PEAAlbumWallPhotoView(plat::Rect frame);
  std::string className() const override { return "PEAAlbumWallPhotoView"; }

  // The photo's thumbnail (loading over the placeholder), or the placeholder alone for none.
  void reloadData(const std::optional<PEAPhoto>& photo);
  const std::optional<PEAPhoto>& photo() const { return photo_; }
  const std::shared_ptr<plat::ImageView>& photoImgView() const { return photoImgView_; }
  void setDelegate(std::weak_ptr<PEAAlbumWallPhotoViewDelegate> d) { delegate_ = std::move(d); }

 private:
  std::optional<PEAPhoto> photo_;
  std::shared_ptr<plat::ImageView> photoImgView_;
  std::weak_ptr<PEAAlbumWallPhotoViewDelegate> delegate_;
};

class PEAAlbumWallCell : public plat::TableViewCell, public PEAAlbumWallPhotoViewDelegate {
 public:
  static constexpr const char* kIdentifier = "PEAAlbumWallCellIdentifier";
  static constexpr int kPhotosPerRow = 4;
  static constexpr double kRowHeight = 75;
  static constexpr double kTileSide = 60;
  static constexpr double kTileTop = 7.5;
  static constexpr double kMargin = 15;

  explicit PEAAlbumWallCell(std::string reuseIdentifier = kIdentifier);
  std::string className() const override { return "PEAAlbumWallCell"; }

  // Left edge of tile i on a screen `width` points wide: 15-point margins and three equal gaps.
  static double tileLeft(int i, double width);

  // Up to four photos; the tiles beyond them are hidden.
  void reloadData(const std::vector<PEAPhoto>& photos);
  const std::vector<std::shared_ptr<PEAAlbumWallPhotoView>>& photoViewArray() const {
    return photoViewArray_;
  }
  void setDelegate(std::weak_ptr<PEAAlbumWallCellDelegate> d) { delegate_ = std::move(d); }

  void onClickPhoto(const PEAPhoto& photo) override;

 private:
  std::vector<std::shared_ptr<PEAAlbumWallPhotoView>> photoViewArray_;
  std::weak_ptr<PEAAlbumWallCellDelegate> delegate_;
};
