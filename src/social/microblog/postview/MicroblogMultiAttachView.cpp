/*
 * Lays out a post's attachments and computes the height they need from the same sizing functions,
 * so a caller can reserve space before anything is drawn. drawMuitiAttachViewWithAttachList stores
 * the list and flags, then refreshContent discards the old picture views and downloads and adds a
 * view for each entry it can show. Picture views are rebuilt on each draw, while voice and video
 * tiles stay in a map by file path and are moved to their new frames. Taps on server pictures and
 * clicks on videos go out through the weak delegate.
 */
#include "social/microblog/postview/MicroblogMultiAttachView.h"

#include <algorithm>

#include "foundation/ZXULog.h"
#include "platform/base/DateFormatter.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/postview/MicroPrivateClass.h"

namespace {

double screenWidth() {
  return plat::Screen::main().bounds().width();
}
double screenHeight() {
  return plat::Screen::main().bounds().height();
}
// Single attachments are narrowed to float both when measured and when drawn, so both paths round
// alike.
float single(double value) {
  return static_cast<float>(value);
}

// Two cells and one gap: the largest side of a single attachment in lists.
double twoCellSide() {
  // On a 375-point screen a cell is 115, so this gives 235.
  return 2 * MicroblogMultiAttachView::defaultPicWidth() + MicroblogMultiAttachView::kDefaultMargin;
}

}  // namespace

double MicroblogMultiAttachView::defaultPicWidth() {
  return (screenWidth() - 30) / 3;
}

// Four entries form a 2 × 2 block; other counts fill rows of three, so five make 3 + 2. Measuring
// and drawing both ask here and so agree on the rows.
long MicroblogMultiAttachView::columnNumWithWeiboImages(const MicroblogAttachList& list) {
  return list.size() == 4 ? 2 : 3;
}

plat::Size MicroblogMultiAttachView::filtImageSizeWithWidth(float width, float imageheight) {
  // A size that was never recorded would divide by zero below: show it as one cell.
  if (width <= 0 || imageheight <= 0) width = imageheight = single(defaultPicWidth());
  const double side = twoCellSide();
  // A picture that fits on both sides keeps its own size and is not enlarged.
  if (width <= side && imageheight <= side) return {width, imageheight};
  const float maxSide = single(side);
  // With a side of 235, a square 800 × 800 becomes 235 × 235. A wider picture gets two thirds of
  // the side as its height whatever its proportions: 800 × 600 gives about 235 × 156.7, and the
  // view's aspect-fill mode crops the rest.
  if (width >= imageheight) {
    const float height =
        width / imageheight <= 1 ? single(side / width * imageheight) : single(2 * (side / 3));
    return {maxSide, height};
  }
  // The portrait mirror of the case above: 600 × 800 gives about 156.7 × 235.
  const float narrow = imageheight / width <= 1 ? single(side / imageheight * width) : single(2 * (side / 3));
  return {narrow, maxSide};
}

plat::Size MicroblogMultiAttachView::filtSingleBigImageSizeWithWidth(float width, float imageheight,
                                                                     double imageWidth) {
  if (width <= 0 || imageheight <= 0) width = imageheight = single(defaultPicWidth());
  // Both sides must be below imageWidth to keep the own size. With imageWidth 345, a 300 × 200
  // picture stays as it is, but 300 × 400 is enlarged to 345 × 460 because its height exceeds the
  // limit.
  if (width < imageWidth && imageheight < imageWidth) return {width, imageheight};
  // A very tall picture would make an unbounded row: the frame stops at two screens and the
  // picture view crops.
  const float height = std::min(single(imageWidth / width * imageheight), single(2 * screenHeight()));
  return {single(imageWidth), height};
}

// The recorded preview size wins; the local preview counts only when the clip has a file path.
// With neither, the empty size becomes one cell in the filt functions.
plat::Size MicroblogMultiAttachView::previewImageSizeForSingleVideo(const MicroblogVideo& video) {
  if (video.previewImage) return {video.previewImage->image_width, video.previewImage->image_height};
  if (!video.video.filePath.empty() && video.video.previewImage)
    return {video.video.previewImage.width(), video.video.previewImage.height()};
  return {};
}

plat::Size MicroblogMultiAttachView::singleEntrySize(const MicroblogAttachment& entry, double picWidth) {
  // std::visit needs a call operator that accepts each alternative, so a new attachment kind must
  // be given a size here. A voice clip has no picture and takes a square of picWidth.
  struct Visitor {
    double picWidth;
    plat::Size operator()(std::monostate) const { return {}; }
    plat::Size operator()(const MicroBlogImage& image) const {
      return {image.image_width, image.image_height};
    }
    plat::Size operator()(const plat::Image& image) const { return {image.width(), image.height()}; }
    plat::Size operator()(const std::shared_ptr<MicroblogAudio>&) const { return {picWidth, picWidth}; }
    plat::Size operator()(const std::shared_ptr<MicroblogVideo>& video) const {
      return video ? previewImageSizeForSingleVideo(*video) : plat::Size{};
    }
  };
  return std::visit(Visitor{picWidth}, entry);
}

double MicroblogMultiAttachView::calMultiAttachViewHeightWithAttachList(const MicroblogAttachList& list,
                                                                        bool isSingleBig, double imageWidth,
                                                                        double picWidth, double picMargin) {
  if (list.empty()) return 0;
  if (list.size() == 1) {
    // refreshContent adds nothing for this kind when it stands alone. Without the check, its zero
    // size would be turned into one cell and leave a blank gap.
    if (std::holds_alternative<std::monostate>(list.front())) return 0;
    const auto size = singleEntrySize(list.front(), picWidth);
    const float w = single(size.width);
    const float h = single(size.height);
    return isSingleBig ? filtSingleBigImageSizeWithWidth(w, h, imageWidth).height
                       : filtImageSizeWithWidth(w, h).height;
  }
  const auto columns = static_cast<std::size_t>(columnNumWithWeiboImages(list));
  // Adding columns - 1 rounds the division up: five entries in three columns give (5 + 2) / 3 = 2
  // rows. With cells of 115 and a margin of 5, the height is 2 × 115 + 5 = 235.
  const auto rows = static_cast<double>((list.size() + columns - 1) / columns);
  return rows * picWidth + (rows - 1) * picMargin;
}

// Matches a view that still has the default cell width and margin; for one with changed picWidth
// or picMargin, pass those values to the longer overload.
double MicroblogMultiAttachView::calMultiAttachViewHeightWithAttachList(const MicroblogAttachList& list,
                                                                        bool isSingleBig, double imageWidth) {
  return calMultiAttachViewHeightWithAttachList(list, isSingleBig, imageWidth, defaultPicWidth(),
                                                kDefaultMargin);
}

MicroblogMultiAttachView::MicroblogMultiAttachView() : picWidth(defaultPicWidth()) {}

MicroblogMultiAttachView::~MicroblogMultiAttachView() {
  imageViews_.clear();
  otherAttachViewDic_.clear();
}

void MicroblogMultiAttachView::drawMuitiAttachViewWithAttachList(MicroblogAttachList list, bool local,
                                                                 bool singleBig, double width) {
  // refreshContent takes no arguments and reads these members, so all four must be set before it
  // runs.
  attachList = std::move(list);
  isLocal = local;
  isSingleBig = singleBig;
  imageWidth = width;
  refreshContent();
}

plat::Rect MicroblogMultiAttachView::singleAttachFrameWithWidth(float width, float height) const {
  const auto size = isSingleBig ? filtSingleBigImageSizeWithWidth(width, height, imageWidth)
                                : filtImageSizeWithWidth(width, height);
  return {plat::Point{0, 0}, size};
}

std::string MicroblogMultiAttachView::imageTypeOf(const MicroBlogImage& image) {
  // Type 1 wins over the extension, so a gif recorded as a panorama carries the panorama mark.
  return image.image_type == 1 ? kPanoramaType : image.image_ext;
}

// Rebuilds from the stored list, and can be called again after a member such as picWidth changes.
// Old views and downloads are dropped before the empty check, so an empty list also clears the
// pictures.
void MicroblogMultiAttachView::refreshContent() {
  for (const auto& view : imageViews_)
    view->removeFromSuperview();
  imageViews_.clear();
  // The picture views just removed no longer ask for their pictures.
  for (const auto& load : loads_)
    load->cancel();
  loads_.clear();
  if (attachList.empty()) return;

  if (attachList.size() == 1) {
    const auto& entry = attachList.front();
    if (const auto* audio = std::get_if<std::shared_ptr<MicroblogAudio>>(&entry)) {
      addAudioView(*audio, singleAttachFrameWithWidth(single(picWidth), single(picWidth)));
    } else if (const auto* video = std::get_if<std::shared_ptr<MicroblogVideo>>(&entry)) {
      // The size lookup below dereferences the pointer, so a null video has to leave first;
      // addAudioView makes its own null check.
      if (!*video) return;
      const auto size = previewImageSizeForSingleVideo(**video);
      addVideoView(*video, singleAttachFrameWithWidth(single(size.width), single(size.height)));
    } else if (const auto* picture = std::get_if<plat::Image>(&entry)) {
      addImageViewWithFrame(singleAttachFrameWithWidth(single(picture->width()), single(picture->height())),
                            *picture, "", 0);
    } else if (const auto* image = std::get_if<MicroBlogImage>(&entry)) {
      // The frame follows the recorded size, so it is final before the picture arrives. The big
      // address is used just for single big display; lists and grids load the small one.
      addImageViewWithFrame(
          singleAttachFrameWithWidth(single(image->image_width), single(image->image_height)),
          isSingleBig ? image->image_big : image->image_small, imageTypeOf(*image), 0);
    }
    return;
  }

  const long columns = columnNumWithWeiboImages(attachList);
  long tiles = 0;  // voice and video entries so far: pictures are counted without them
  for (std::size_t i = 0; i < attachList.size(); ++i) {
    const auto position = static_cast<long>(i);
    // Remainder gives the column and integer division the row. Position 4 in three columns, with
    // cells of 115 and a margin of 5, lands at x 120, y 120.
    const plat::Rect frame{single((position % columns) * (picWidth + picMargin)),
                           single((position / columns) * (picWidth + picMargin)), picWidth, picWidth};
    const auto& entry = attachList[i];
    if (const auto* audio = std::get_if<std::shared_ptr<MicroblogAudio>>(&entry)) {
      addAudioView(*audio, frame);
      ++tiles;
    } else if (const auto* video = std::get_if<std::shared_ptr<MicroblogVideo>>(&entry)) {
      addVideoView(*video, frame);
      ++tiles;
    } else if (const auto* picture = std::get_if<plat::Image>(&entry)) {
      addImageViewWithFrame(frame, *picture, "", position - tiles);
    } else if (const auto* image = std::get_if<MicroBlogImage>(&entry)) {
      // For picture, voice, picture, the last entry has position 2 and one tile before it, so its
      // index is 1.
      addImageViewWithFrame(frame, image->image_small, imageTypeOf(*image), position - tiles);
    }
  }
}

// Sets the placeholder first, then replaces it with the local picture, the disk copy or the
// finished download. The kind held in data must fit isLocal: an address in a local list, or a
// picture in a server list, sets nothing further.
void MicroblogMultiAttachView::addImageViewWithFrame(plat::Rect frame,
                                                     const std::variant<plat::Image, std::string>& data,
                                                     const std::string& imageType, long index) {
  const bool gif = imageType == kGifType;
  const bool panorama = !gif && imageType == kPanoramaType;
  auto view = std::make_shared<plat::ImageView>(frame);
  if (auto color = MicroBlogComponentHelper::colorWithKey(kImageBackgroundKey))
    view->setBackgroundColor(*color);
  // handleSingleTap subtracts the same base to recover the index, so the tag must not be reused
  // for anything else.
  view->setTag(kImageTagBase + index);
  view->setUserInteractionEnabled(true);
  view->setContentMode(plat::ContentMode::ScaleAspectFill);
  view->setClipsToBounds(true);
  plat::PictureSources::showPlaceholder(*view, MicroBlogComponentHelper::imageNamed(kDefaultImage));

  if (isLocal) {
    if (const auto* picture = std::get_if<plat::Image>(&data)) view->setImage(*picture);
  } else if (const auto* url = std::get_if<std::string>(&data)) {
    const auto manager = MicroPrivateClass::sharedInstance()->imageManager();
    // A disk hit is shown at once and creates no download to hold or cancel.
    if (auto cached = manager->imageFromDiskCacheForKey(*url)) {
      view->setImage(cached);
    } else {
      // Held while the view shows it, so a picture that failed offline fills in when the network
      // is back; the next draw cancels it.
      std::weak_ptr<plat::ImageView> weakView = view;
      loads_.push_back(manager->downloadImageWithURL(
          *url, plat::WebImageManager::kRetryFailed | plat::WebImageManager::kTransformAnimatedImage, nullptr,
          [weakView](const plat::Image& image, const plat::Error& error, plat::WebImageManager::CacheType,
                     const std::string& address) {
            // The download may outlive the view, for instance when a redraw has replaced it; the
            // result is then dropped.
            auto target = weakView.lock();
            if (!target) return;
            const bool failed = static_cast<bool>(error);
            if (!failed) {
              target->setImage(image);
              return;
            }
            target->setImage(MicroBlogComponentHelper::imageNamed(kFailureImage));
            const auto now = plat::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(plat::Date::now());
            ZXU_LOG_ERROR("时间:{}, 组件:微博, url:{},错误码:{}", now, address, error.code);
          }));
    }
  }

  addSubview(view);
  imageViews_.push_back(view);

  if (gif || panorama) {
    // Sits in the bottom right corner: in a 115-point cell its origin is 93, 102. As a child of
    // the picture view, it is removed along with it.
    auto mark = std::make_shared<plat::ImageView>(
        plat::Rect{frame.width() - kMarkWidth, frame.height() - kMarkHeight, kMarkWidth, kMarkHeight});
    mark->setImage(MicroBlogComponentHelper::imageNamed(gif ? kGifMark : kPanoramaMark));
    view->addSubview(mark);
  }
  // Local pictures get no recognizer, so their taps do not reach the delegate.
  if (!isLocal) {
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    tap->addTarget(std::static_pointer_cast<MicroblogMultiAttachView>(plat::shared(this)),
                   &MicroblogMultiAttachView::handleSingleTap);
    view->addGestureRecognizer(tap);
  }
}

void MicroblogMultiAttachView::addAudioView(const std::shared_ptr<MicroblogAudio>& audio, plat::Rect frame) {
  if (!audio) return;
  // operator[] inserts a null slot for a new path, which marks the tile as still to be built. On a
  // later draw with the same path, the tile and the clip it was first given stay.
  auto& slot = otherAttachViewDic_[audio->filePath];
  if (!slot) {
    auto tile = MicroblogAudioView::create(frame);
    tile->setAudio(audio);
    slot = tile;
  }
  // A tile kept from an earlier draw takes this draw's place: the first draw of a page may come
  // before its width is known.
  slot->setFrame(frame);
  addSubview(slot);
}

void MicroblogMultiAttachView::addVideoView(const std::shared_ptr<MicroblogVideo>& video, plat::Rect frame) {
  if (!video) return;
  auto& slot = otherAttachViewDic_[video->video.filePath];
  if (!slot) {
    // The flag is written on the shared video object before the tile receives it, so it is already
    // set during setMicroblogVideo. Like the delegate, it is set just when the tile is built.
    video->isBigImage = isSingleBig;
    auto tile = std::make_shared<MicroblogVideoView>(frame);
    tile->delegate = std::static_pointer_cast<MicroblogMultiAttachView>(plat::shared(this));
    tile->setMicroblogVideo(video);
    slot = tile;
  }
  slot->setFrame(frame);
  addSubview(slot);
}

void MicroblogMultiAttachView::handleSingleTap(plat::GestureRecognizer& recognizer) {
  const auto view = recognizer.view();
  auto listener = delegate.lock();
  // Both references are weak or may be null, so a tap without a view or a living delegate does
  // nothing. Otherwise tag 224 reports index 2.
  if (!view || !listener) return;
  listener->multiAttachViewClickImageAtIndex(*this, view->tag() - kImageTagBase);
}

void MicroblogMultiAttachView::clickVideo(const std::shared_ptr<MicroblogVideo>& video) {
  if (auto listener = delegate.lock()) listener->multiAttachViewClickVideo(*this, video);
}
