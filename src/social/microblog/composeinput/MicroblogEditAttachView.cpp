/*
 * Turns the items in datas into tiles, and touches on those tiles into calls to the host.
 * cellForItem picks the tile by the type of the item; delete and add touches come back through the
 * cell delegates, other taps through didSelectItem, and all leave through tell. Separately, an
 * observer on the grid's own content size resizes the frame and reports the new height. Grids must
 * be made with initWithFrame, because the constructor alone sets no data source, cell classes or
 * observer.
 */
#include "social/microblog/composeinput/MicroblogEditAttachView.h"

#include <cstdint>

#include "platform/image/ImageObject.h"
#include "social/microblog/common/MicroblogAudio.h"
#include "social/microblog/common/MicroblogVideo.h"

namespace {

// Adding and removing the observer must use the same key.
constexpr const char* kContentSize = "contentSize";

// Whole seconds and a straight double-quote mark.
std::string durationText(std::uint64_t milliseconds) {
  // Integer division drops the remainder, so 12999 ms reads 12" and 999 ms reads 0".
  return std::to_string(milliseconds / 1000) + "\"";
}

}  // namespace

std::shared_ptr<MicroblogEditAttachView> MicroblogEditAttachView::initWithFrame(plat::Rect frame) {
  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  // The insets equal the gaps, and cellSize relies on this when it subtracts four spacings.
  layout->sectionInset = {kSpacing, kSpacing, kSpacing, kSpacing};
  layout->minimumInteritemSpacing = kSpacing;
  layout->minimumLineSpacing = kSpacing;
  auto grid = std::make_shared<MicroblogEditAttachView>(frame, layout);
  grid->setBackgroundColor(plat::Color::clearColor());
  // Each identifier must stay paired with the class that cellForItem casts to.
  grid->registerCellClass<MicroblogEditImageCell>(kImageCell);
  grid->registerCellClass<MicroblogEditAudioCell>(kAudioCell);
  grid->registerCellClass<MicroblogEditVideoCell>(kVideoCell);
  grid->registerCellClass<MicroblogEditAddImageCell>(kAddImageCell);
  grid->setDataSource(grid);
  grid->setDelegate(grid);
  // A strong pointer inside the grid's own callback could keep the grid alive, and its destructor
  // would never run.
  std::weak_ptr<MicroblogEditAttachView> weakGrid = grid;
  grid->addObserver(grid, kContentSize, plat::kObserveNew, [weakGrid](const plat::KeyValueChange& change) {
    if (auto self = weakGrid.lock()) self->contentSizeChanged(plat::sizeValue(change.newValue));
  });
  return grid;
}

MicroblogEditAttachView::MicroblogEditAttachView(plat::Rect frame,
                                                 std::shared_ptr<plat::CollectionViewFlowLayout> layout)
    : plat::CollectionView(frame, std::move(layout)) {}

MicroblogEditAttachView::~MicroblogEditAttachView() {
  removeObserver(this, kContentSize);
}

plat::Value MicroblogEditAttachView::picture(plat::Image image) {
  return plat::ImageObject::value(std::move(image));
}

plat::Size MicroblogEditAttachView::cellSize() {
  // Zero by zero means unset, so setting that size again makes the next request recompute it.
  if (cellSize_.width == 0 && cellSize_.height == 0) {
    // Two 5-point insets and two 5-point gaps in a row of three.
    const double side = (frame().width() - 4 * kSpacing) / 3;
    cellSize_ = {side, side};
  }
  return cellSize_;
}

long MicroblogEditAttachView::numberOfItems(plat::CollectionView&, long) {
  return static_cast<long>(datas.size());
}

std::optional<plat::Size> MicroblogEditAttachView::sizeForItem(plat::CollectionView&, plat::IndexPath) {
  return cellSize();
}

plat::CollectionViewCellPtr MicroblogEditAttachView::cellForItem(plat::CollectionView& view,
                                                                 plat::IndexPath indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.row);
  // A row past the end reads as an empty value rather than beyond the vector.
  const plat::Value item = index < datas.size() ? datas[index] : plat::Value();
  auto self = std::static_pointer_cast<MicroblogEditAttachView>(shared_from_this());
  if (auto image = plat::ImageObject::imageFrom(item)) {
    auto cell =
        std::dynamic_pointer_cast<MicroblogEditImageCell>(view.dequeueReusableCell(kImageCell, indexPath));
    // Cells are reused, so the delegate and the content are set again each time.
    cell->setDelegate(self);
    cell->bgImageView()->setImage(*image);
    return cell;
  }
  if (auto audio = item.as<MicroblogAudio>()) {
    auto cell =
        std::dynamic_pointer_cast<MicroblogEditAudioCell>(view.dequeueReusableCell(kAudioCell, indexPath));
    cell->setDelegate(self);
    cell->durationLabel()->setText(durationText(audio->duration));
    // The new text may need a different width, and the label is fitted only during layout.
    cell->setNeedsLayout();
    return cell;
  }
  if (auto video = item.as<MicroblogVideo>()) {
    auto cell =
        std::dynamic_pointer_cast<MicroblogEditVideoCell>(view.dequeueReusableCell(kVideoCell, indexPath));
    cell->setDelegate(self);
    cell->bgImageView()->setImage(video->video.previewImage);
    return cell;
  }
  // Whatever matched none of the types above becomes the add tile, and its value is not used.
  auto cell = std::dynamic_pointer_cast<MicroblogEditAddImageCell>(
      view.dequeueReusableCell(kAddImageCell, indexPath));
  cell->setDelegate(self);
  return cell;
}

void MicroblogEditAttachView::tell(MicroblogEditAttachViewDelegate::Method method, unsigned long index) {
  // The strong pointer keeps the host alive until the call returns.
  auto host = attachDelegate();
  if (!host || !host->answers(method)) return;
  using M = MicroblogEditAttachViewDelegate::Method;
  // The index matters only to ClickImage and DeleteImage; the other calls ignore it.
  switch (method) {
    case M::AddImage:
      host->addImage();
      break;
    case M::ClickImage:
      host->clickImageAtIndex(index);
      break;
    case M::DeleteImage:
      host->deleteImageAtIndex(index);
      break;
    case M::ClickAudio:
      host->clickAudio();
      break;
    case M::DeleteAudio:
      host->deleteAudio();
      break;
    case M::ClickVideo:
      host->clickVideo();
      break;
    case M::DeleteVideo:
      host->deleteVideo();
      break;
    case M::ChangeHeight:
      host->onChangeHeight();
      break;
  }
}

void MicroblogEditAttachView::didSelectItem(plat::CollectionView&, plat::IndexPath indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.row);
  // The host may have shortened datas without reloading yet, so a tapped row can lie past the end.
  if (index >= datas.size()) return;
  const plat::Value& item = datas[index];
  if (plat::ImageObject::imageFrom(item))
    tell(MicroblogEditAttachViewDelegate::Method::ClickImage, index);
  else if (item.as<MicroblogAudio>())
    tell(MicroblogEditAttachViewDelegate::Method::ClickAudio);
  else if (item.as<MicroblogVideo>())
    tell(MicroblogEditAttachViewDelegate::Method::ClickVideo);
}

void MicroblogEditAttachView::onDeleteImage(MicroblogEditImageCell& cell) {
  // The row is looked up at the touch, as a cell does not know its position. It counts all items,
  // not just pictures: with a voice clip at row 0, the first picture reports 1. If the cell has no
  // index path, nothing is sent.
  if (auto indexPath = indexPathForCell(cell))
    tell(MicroblogEditAttachViewDelegate::Method::DeleteImage, static_cast<unsigned long>(indexPath->row));
}

void MicroblogEditAttachView::onDeleteAudio() {
  tell(MicroblogEditAttachViewDelegate::Method::DeleteAudio);
}
void MicroblogEditAttachView::onDeleteVideo() {
  tell(MicroblogEditAttachViewDelegate::Method::DeleteVideo);
}
void MicroblogEditAttachView::onAddImage() {
  tell(MicroblogEditAttachViewDelegate::Method::AddImage);
}

void MicroblogEditAttachView::contentSizeChanged(plat::Size size) {
  // A zero height keeps the current frame. An equal height stops here, so the resize below does
  // not lead to repeated reports.
  if (size.height == 0 || size.height == frame().height()) return;
  plat::Rect grown = frame();
  // Only the height changes, and it can shrink as well as grow. With 100-point tiles, one row
  // needs 5 + 100 + 5 = 110 and two rows need 215.
  grown.size.height = size.height;
  setFrame(grown);
  // Sent after setFrame, so the host can read the new height from the grid's frame.
  tell(MicroblogEditAttachViewDelegate::Method::ChangeHeight);
}
