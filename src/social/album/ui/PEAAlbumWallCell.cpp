/*
 * Builds a row's four tiles once and refills them each time the row is reloaded. The cell hands
 * each tile its photo or none, and the tile starts a thumbnail load or cancels the current one to
 * match. Taps travel the other way through weak delegates, from tile to cell to the cell's own
 * delegate, so a tile does not keep its row alive.
 */
#include "social/album/ui/PEAAlbumWallCell.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/Screen.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/album/ui/PEALogic.h"
#include "social/album/ui/PEASkinLogic.h"

PEAAlbumWallPhotoView::PEAAlbumWallPhotoView(plat::Rect frame) : plat::View(frame) {
  photoImgView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, frame.size});
  photoImgView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  // Aspect fill scales a non-square photo past the tile's edges; clipping keeps it off its
  // neighbours.
  photoImgView_->setClipsToBounds(true);
  plat::PictureSources::showPlaceholder(*photoImgView_, PEASkinLogic::imageNamed(kPlaceholderImage));
  addSubview(photoImgView_);
  setUserInteractionEnabled(true);
  // The recogniser lives in this view, so it never outlives what it calls.
  addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) {
    if (!photo_) return;
    if (auto d = delegate_.lock()) d->onClickPhoto(*photo_);
  }));
}

void PEAAlbumWallPhotoView::reloadData(const std::optional<PEAPhoto>& photo) {
  photo_ = photo;
  const plat::Image placeholder = PEASkinLogic::imageNamed(kPlaceholderImage);
  const auto address = photo ? PEALogic::getPhotoURL(*photo, kThumbnailSize) : std::nullopt;
  if (!address) {
    // Without the cancel, a load begun for the tile's former photo could finish later and cover
    // the placeholder.
    plat::cancelCurrentImageLoad(*photoImgView_);
    plat::PictureSources::showPlaceholder(*photoImgView_, placeholder);
    return;
  }
  plat::setImageWithURL(photoImgView_, *address, placeholder);
}

PEAAlbumWallCell::PEAAlbumWallCell(std::string reuseIdentifier)
    : plat::TableViewCell(Style::Default, std::move(reuseIdentifier)) {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
  const double width = plat::Screen::main().bounds().width();
  for (int i = 0; i < kPhotosPerRow; ++i) {
    auto tile = std::make_shared<PEAAlbumWallPhotoView>(
        plat::Rect{{tileLeft(i, width), kTileTop}, {kTileSide, kTileSide}});
    contentView()->addSubview(tile);
    photoViewArray_.push_back(std::move(tile));
  }
}

double PEAAlbumWallCell::tileLeft(int i, double width) {
  // The width left over is shared among the three gaps between four tiles. At width 320 a gap is
  // (320 - 30 - 240) / 3 = 16.67, so tiles start every 76.67 points from 15, and the last ends at
  // 305, one margin from the edge.
  return kMargin + i * ((width - 2 * kMargin - kPhotosPerRow * kTileSide) / 3 + kTileSide);
}

void PEAAlbumWallCell::reloadData(const std::vector<PEAPhoto>& photos) {
  const auto self = std::dynamic_pointer_cast<PEAAlbumWallCell>(shared_from_this());
  for (std::size_t i = 0; i < photoViewArray_.size(); ++i) {
    const auto& tile = photoViewArray_[i];
    // Set here and not in the constructor, where shared_from_this() cannot work yet.
    tile->setDelegate(self);
    const bool shown = i < photos.size();
    tile->setHidden(!shown);
    tile->reloadData(shown ? std::optional<PEAPhoto>(photos[i]) : std::nullopt);
  }
}

void PEAAlbumWallCell::onClickPhoto(const PEAPhoto& photo) {
  if (auto d = delegate_.lock()) d->onClickPhoto(photo);
}
