#pragma once
// The attachment grid of a post: equal square cells, 3 a row (2 a row for exactly 4); a single
// attachment sized from its own proportions, limited to two cells in lists or to a maximum width
// when shown single big. Server pictures load through MicroPrivateClass's cache (disk first);
// voice and video tiles are kept per file path so a redraw does not rebuild them.
//
//   auto grid = std::make_shared<MicroblogMultiAttachView>();
//   grid->delegate = body;
//   grid->drawMuitiAttachViewWithAttachList(list, /*isLocal*/ false, /*isSingleBig*/ false, 0);
//   double height = MicroblogMultiAttachView::calMultiAttachViewHeightWithAttachList(list, false, 0);
//
// Heights come from class operations over the recorded sizes, with no picture loaded; the
// drawing places the same frames. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/webimage/WebImageManager.h"
#include "social/microblog/common/MicroBlogImage.h"
#include "social/microblog/common/MicroblogAudio.h"
#include "social/microblog/common/MicroblogVideo.h"
#include "social/microblog/postview/MicroblogAttachTiles.h"

// One entry of the grid: a server picture, a local picture, a voice clip, a video, or something
// else (kept in place: it leaves an empty cell).
using MicroblogAttachment = std::variant<std::monostate, MicroBlogImage, plat::Image,
                                         std::shared_ptr<MicroblogAudio>, std::shared_ptr<MicroblogVideo>>;
using MicroblogAttachList = std::vector<MicroblogAttachment>;

class MicroblogMultiAttachView;

class MicroblogMultiAttachViewDelegate {
 public:
  virtual ~MicroblogMultiAttachViewDelegate() = default;
  // `index` counts pictures only (voice and video entries are skipped).
  virtual void multiAttachViewClickImageAtIndex(MicroblogMultiAttachView& view, long index) = 0;
  virtual void multiAttachViewClickVideo(MicroblogMultiAttachView& /*view*/,
                                         const std::shared_ptr<MicroblogVideo>& /*video*/) {}
};

class MicroblogMultiAttachView : public plat::View, public MicroblogVideoViewDelegate {
 public:
  static constexpr long kImageTagBase = 222;
  static constexpr double kDefaultMargin = 5;
  static constexpr const char* kImageBackgroundKey = "microblog_cell_image_bg_color";
  static constexpr const char* kDefaultImage = "microblog_image_default";
  static constexpr const char* kFailureImage = "microblog_image_failure";
  static constexpr const char* kGifMark = "social_weibo_icon_gif";
  static constexpr const char* kPanoramaMark = "card_panoramatip.png";
  static constexpr const char* kGifType = "gif";
  static constexpr const char* kPanoramaType = "pan";
  static constexpr double kMarkWidth = 22;
  static constexpr double kMarkHeight = 13;

  // (W - 30) / 3 for the main screen's width W, read at each call.
  static double defaultPicWidth();
  static long columnNumWithWeiboImages(const MicroblogAttachList& list);
  static plat::Size filtImageSizeWithWidth(float width, float imageheight);
  static plat::Size filtSingleBigImageSizeWithWidth(float width, float imageheight, double imageWidth);
  static plat::Size previewImageSizeForSingleVideo(const MicroblogVideo& video);
  static double calMultiAttachViewHeightWithAttachList(const MicroblogAttachList& list, bool isSingleBig,
                                                       double imageWidth, double picWidth, double picMargin);
  static double calMultiAttachViewHeightWithAttachList(const MicroblogAttachList& list, bool isSingleBig,
                                                       double imageWidth);

  MicroblogMultiAttachView();
  ~MicroblogMultiAttachView() override;
  std::string className() const override { return "MicroblogMultiAttachView"; }

  void drawMuitiAttachViewWithAttachList(MicroblogAttachList list, bool isLocal, bool isSingleBig,
                                         double imageWidth);
  void refreshContent();
  plat::Rect singleAttachFrameWithWidth(float width, float height) const;
  // `data` is the local picture or the download address.
  void addImageViewWithFrame(plat::Rect frame, const std::variant<plat::Image, std::string>& data,
                             const std::string& imageType, long index);
  void addAudioView(const std::shared_ptr<MicroblogAudio>& audio, plat::Rect frame);
  void addVideoView(const std::shared_ptr<MicroblogVideo>& video, plat::Rect frame);
  void handleSingleTap(plat::GestureRecognizer& recognizer);
  void clickVideo(const std::shared_ptr<MicroblogVideo>& video) override;
  const std::vector<std::shared_ptr<plat::ImageView>>& getPicViewArray() const { return imageViews_; }
  // Voice and video tiles by their clip's local file path.
  const std::map<std::string, plat::ViewPtr>& otherAttachViewDic() const { return otherAttachViewDic_; }

  std::weak_ptr<MicroblogMultiAttachViewDelegate> delegate;
  MicroblogAttachList attachList;
  double picWidth = 0;
  double picMargin = kDefaultMargin;
  bool isLocal = false;
  bool isSingleBig = false;
  double imageWidth = 0;

 private:
  static plat::Size singleEntrySize(const MicroblogAttachment& entry, double picWidth);
  static std::string imageTypeOf(const MicroBlogImage& image);

  std::vector<std::shared_ptr<plat::ImageView>> imageViews_;
  // The downloads of the server pictures now shown.
  std::vector<std::shared_ptr<plat::WebImageOperation>> loads_;
  std::map<std::string, plat::ViewPtr> otherAttachViewDic_;
};
