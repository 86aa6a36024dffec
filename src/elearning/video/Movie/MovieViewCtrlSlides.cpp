// The lecture slides beside the video: showing a page, following the video and the three
// landscape layouts.
#include <algorithm>
#include <filesystem>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "platform/base/TextFormat.h"
#include "platform/files/Sandbox.h"
#include "platform/image/Image.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kAnimation = 0.3;
constexpr double kMinimumVideoWidth = 142;

// Slide folders come from cached server data: a local page is read only from inside the
// sandbox.
bool insideSandbox(const std::string& path) {
  std::error_code error;
  // Both paths are resolved before they are compared, so ".." parts and symbolic links count by
  // where they lead. The weak form also accepts a file that does not exist.
  const auto file = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const auto root = std::filesystem::weakly_canonical(plat::Sandbox::root(), error);
  if (error) return false;
  // The comparison goes by whole path components: a root of /data/app does not match
  // /data/app2/1.jpg, as a plain text prefix would.
  const auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return rootEnd == root.end();
}

}  // namespace

bool MovieViewCtrl::hasLectures() const {
  return !imgFileDir_.empty() && synFileArr_.size() > 0;
}

// The fitted text gets a fixed height of 25 and 10 points of room on either side: a fitted width
// of 60 becomes 80.
void MovieViewCtrl::sizeLectureIndexLabel() {
  lectureIndexLabel_->sizeToFit();
  auto frame = lectureIndexLabel_->frame();
  frame.size.height = 25;
  frame.size.width += 20;
  lectureIndexLabel_->setFrame(frame);
}

// The index is zero-based and one out of range is ignored. The label counts from one, so index 2
// of 10 slides is shown as 3 of 10. The image file is named by the entry's PageNumber, which need
// not follow the index.
void MovieViewCtrl::showLectureAtIndex(long long index) {
  if (!hasLectures() || index < 0 || static_cast<std::size_t>(index) >= synFileArr_.size()) return;
  const auto total = static_cast<long long>(synFileArr_.size());
  curLectureIndex_ = index;
  lectureIndexView_->updateIndex(index, total);
  lectureIndexSelectView_->setSelectIndex(index, total);
  lectureIndexLabel_->setText(" " +
                              plat::formatText(localStringByKey("ls_slide_page_a_of_b"),
                                               {std::to_string(index + 1), std::to_string(total)}) +
                              " ");
  sizeLectureIndexLabel();

  const auto page = synFileArr_[static_cast<std::size_t>(index)]["PageNumber"].integerValue();
  // The slash is added to the member itself, so later calls find it in place. Calling back() needs
  // a non-empty text, which hasLectures has checked above.
  if (imgFileDir_.back() != '/') imgFileDir_ += '/';
  const std::string address = imgFileDir_ + std::to_string(page) + ".jpg";
  if (isNetworkPath(address)) {
    GET(lectureView_, address, lectureView_->image(), 1);
  } else {
    std::error_code error;
    // A local page that is outside the sandbox, missing or unreadable leaves the previous picture
    // on show, although the index and label have already moved on.
    if (insideSandbox(address) && std::filesystem::is_regular_file(address, error)) {
      auto image = plat::Image::fromFile(address);
      if (!image.isEmpty()) lectureView_->setImage(image);
    }
  }
  // The zoom goes back to 1 before the frame is set, so a new slide starts unscaled and fills the
  // scroll view.
  lectureScrollView_->setZoomScale(1);
  lectureView_->setFrame(lectureScrollView_->bounds());
}

void MovieViewCtrl::updateLecture() {
  if (!hasLectures()) return;
  resumeFileSynBtn_->setHidden(true);
  if (!isFileSyn_) {
    resumeFileSynBtn_->setHidden(false);
    view()->insertSubviewAbove(resumeFileSynBtn_, lectureScrollView_);
    return;
  }
  // The last entry whose Duration lies strictly below the position wins, which expects the entries
  // in rising order. With 0, 40 and 95, position 60 gives index 1. Position 0 gives no page, and
  // the current slide stays.
  long long page = -1;
  for (std::size_t i = 0; i < synFileArr_.size(); ++i)
    if (synFileArr_[i]["Duration"].doubleValue() < curPosition_) page = static_cast<long long>(i);
  // Skipping the slide already on show avoids loading it again and resetting the reader's zoom on
  // each call.
  if (page >= 0 && page != curLectureIndex_) showLectureAtIndex(page);
}

void MovieViewCtrl::setLectureIndexSelectViewHide(bool hide, bool animated) {
  const auto picker = lectureIndexSelectView_;
  if (picker->isHidden() == hide) return;
  // The picker is unhidden for both directions, since a hidden view could not be seen fading. When
  // hiding, the hidden flag is set once the fade has ended.
  picker->setHidden(false);
  picker->setAlpha(hide ? 1 : 0);
  const auto change = [picker, hide] { picker->setAlpha(hide ? 0 : 1); };
  const auto done = [picker, hide](bool) {
    if (hide) picker->setHidden(true);
  };
  if (animated) {
    plat::View::animate(kAnimation, change, done);
  } else {
    change();
    done(true);
  }
}

void MovieViewCtrl::setViewFullScreen(const std::shared_ptr<plat::View>& target, bool /*animated*/) {
  const auto full = plat::Rect{{0, 0}, landscapeSize()};
  plat::View::animate(kAnimation, [target, full] { target->setFrame(full); });
}

// Slides fill the right side at 4:3 and full height, the video sits bottom left at 4:3. On 812 x
// 375 the slides are 500 wide and the video 312 x 234. On 480 x 320 only 53 would remain, so the
// video gets the minimum 142 and the slides 338.
void MovieViewCtrl::layoutMutilScreen() {
  if (isLectureFullScreen_ || isVideoFullScreen_) {
    const auto full = plat::Rect{{0, 0}, landscapeSize()};
    (isLectureFullScreen_ ? std::static_pointer_cast<plat::View>(lectureScrollView_) : movieView_)
        ->setFrame(full);
    lectureView_->setFrame(lectureScrollView_->bounds());
    return;
  }
  const auto size = landscapeSize();
  const double W = size.width;
  const double H = size.height;
  const double h = headerHeight();
  double e = H * 4 / 3;
  if (W - e < kMinimumVideoWidth) e = W - kMinimumVideoWidth;
  const double videoWidth = W - e;
  const double videoHeight = videoWidth * 3 / 4;
  // Both frames are kept because returnMutilScreen restores them after a full-screen layout. They
  // describe the state with the controls hidden, where the video touches the bottom edge.
  mediaOriginFrame_ = {{0, H - videoHeight}, {videoWidth, videoHeight}};
  movieView_->setFrame(mediaOriginFrame_);
  lecturnOriginFrame_ = {{W - e, 0}, {e, H}};
  lectureScrollView_->setFrame(lecturnOriginFrame_);
  lectureScrollView_->setHidden(false);
  // Without a delegate the scroll view has no view to zoom, so the slide cannot be pinched beside
  // the video.
  lectureScrollView_->setDelegate(std::weak_ptr<plat::ScrollViewDelegate>());
  lectureView_->setFrame(lectureScrollView_->bounds());
  miniProgressView_->setFrame({{0, mediaOriginFrame_.origin.y - 20}, {videoWidth, 20}});
  miniProgressView_->setHidden(false);
  lectureIndexView_->setFrame({{videoWidth / 2 - 71, 41}, {142, 142}});
  lectureIndexView_->setHidden(false);
  lectureIndexView_->updateIndex(curLectureIndex_, static_cast<long long>(synFileArr_.size()));
  lectureIndexSelectView_->setHidden(true);
  lectureIndexSelectView_->setFrame({{0, 0}, {videoWidth, H}});
  resumeFileSynBtn_->setFrame({{W - 50, h}, {50, 50}});
  lectureIndexLabel_->setHidden(true);
  lectureIndexLabel_->setFrame({{10, h + 10}, lectureIndexLabel_->frame().size});
  updateMutilScrenMoviewFrameWithAnimated(false);
}

// Moves the video up when the bottom bar shows and back down when it hides. With height 375, a bar
// of 69 and a video of 234, its top is at 72 with controls and at 141 without.
void MovieViewCtrl::updateMutilScrenMoviewFrameWithAnimated(bool animated) {
  if (isPortraitDisplayMode_ || !isMutilScreen_ || isLectureFullScreen_ || isVideoFullScreen_) return;
  const bool controlsShow = !controlsHidden_;
  miniProgressView_->setHidden(false);
  // The alpha starts at the opposite of its goal, so that the change below fades the mini bar out
  // when the controls show and in when they hide.
  miniProgressView_->setAlpha(controlsShow ? 1 : 0);
  const double H = landscapeSize().height;
  const double bottom = controlsShow ? H - bottomView_->frame().size.height : H;
  const auto movie = movieView_;
  const auto mini = miniProgressView_;
  const auto index = lectureIndexView_;
  const auto change = [movie, mini, index, bottom, controlsShow] {
    auto frame = movie->frame();
    frame.origin.y = bottom - frame.size.height;
    movie->setFrame(frame);
    mini->setFrame({{frame.origin.x, frame.origin.y - 20}, {frame.size.width, 20}});
    mini->setAlpha(controlsShow ? 0 : 1);
    auto indexFrame = index->frame();
    indexFrame.origin.y = controlsShow ? 20 : 41;
    index->setFrame(indexFrame);
  };
  if (animated)
    plat::View::animate(kAnimation, change);
  else
    change();
}

void MovieViewCtrl::selectLayoutButton(const std::shared_ptr<plat::Button>& selected) {
  for (const auto& button : {documentBtn_, videoBtn_, mutilScreenBtn_})
    button->setSelected(button == selected);
}

void MovieViewCtrl::documentBtnPress() {
  // The layout buttons exist only beside slides.
  if (!isMutilScreen_ || documentBtn_->isSelected()) return;
  selectLayoutButton(documentBtn_);
  isLectureFullScreen_ = true;
  isVideoFullScreen_ = false;
  // The slides must be raised over the video before they grow, and the page label over the slides,
  // or the one would cover the other.
  view()->insertSubviewAbove(lectureScrollView_, movieView_);
  setViewFullScreen(lectureScrollView_, true);
  lectureView_->setFrame({{0, 0}, landscapeSize()});
  view()->insertSubviewAbove(lectureIndexLabel_, lectureScrollView_);
  lectureIndexLabel_->setHidden(false);
  miniProgressView_->setHidden(true);
  // Setting the delegate lets viewForZooming answer, which turns on pinching for full-screen
  // slides. The other two layouts clear it again.
  lectureScrollView_->setDelegate(std::weak_ptr<plat::ScrollViewDelegate>(self<MovieViewCtrl>()));
}

void MovieViewCtrl::videoBtnPress() {
  // The layout buttons exist only beside slides.
  if (!isMutilScreen_ || videoBtn_->isSelected()) return;
  selectLayoutButton(videoBtn_);
  isVideoFullScreen_ = true;
  isLectureFullScreen_ = false;
  view()->insertSubviewAbove(movieView_, lectureScrollView_);
  setViewFullScreen(movieView_, true);
  // The mode is also stored in curContentMode_, so the settings panel shows the first ratio option
  // afterwards.
  setMovieContentMode(0);
  lectureIndexLabel_->setHidden(true);
  miniProgressView_->setHidden(true);
  lectureScrollView_->setDelegate(std::weak_ptr<plat::ScrollViewDelegate>());
}

void MovieViewCtrl::mutilScreenBtnPress() {
  // The layout buttons exist only beside slides.
  if (!isMutilScreen_ || mutilScreenBtn_->isSelected()) return;
  selectLayoutButton(mutilScreenBtn_);
  isLectureFullScreen_ = false;
  isVideoFullScreen_ = false;
  returnMutilScreen();
  lectureIndexLabel_->setHidden(true);
  lectureScrollView_->setDelegate(std::weak_ptr<plat::ScrollViewDelegate>());
}

// Relies on the two frames stored by layoutMutilScreen, which must have run before. The zoom is
// reset first so that the slide's frame is set unscaled.
void MovieViewCtrl::returnMutilScreen() {
  selectLayoutButton(mutilScreenBtn_);
  isLectureFullScreen_ = false;
  isVideoFullScreen_ = false;
  lectureScrollView_->setZoomScale(1);
  lectureScrollView_->setDelegate(std::weak_ptr<plat::ScrollViewDelegate>());
  const double h = headerHeight();
  const double W = landscapeSize().width;
  const auto media = mediaOriginFrame_;
  const auto lecture = lecturnOriginFrame_;
  const auto me = self<MovieViewCtrl>();
  plat::View::animate(kAnimation, [me, media, lecture, h, W] {
    me->movieView_->setFrame(media);
    me->lectureScrollView_->setFrame(lecture);
    me->lectureView_->setFrame({{0, 0}, lecture.size});
    me->miniProgressView_->setFrame({{media.origin.x, media.origin.y - 20}, {media.size.width, 20}});
    if (const auto bar = me->miniProgressView_->sliderProgress()) {
      auto frame = bar->frame();
      frame.size.width = media.size.width;
      bar->setFrame(frame);
    }
    me->lectureIndexView_->setFrame({{media.size.width / 2 - 52, 41}, {104, 104}});
    me->lectureIndexSelectView_->setFrame(
        {{0, 0}, {media.size.width, me->lectureView_->frame().size.height}});
    const double shift = systemVersionLowerThan("7.0") ? 20 : 0;
    me->resumeFileSynBtn_->setFrame({{W - 50 - shift, h}, {50, 50}});
    me->lectureIndexLabel_->setFrame({{10, h + 10}, me->lectureIndexLabel_->frame().size});
    me->sizeLectureIndexLabel();
  });
  // The stored video frame is the one for hidden controls, so the video is lifted here if the
  // controls are showing.
  updateMutilScrenMoviewFrameWithAnimated(false);
}

void MovieViewCtrl::resumeFileSynBtnPress() {
  isFileSyn_ = true;
  updateLecture();
}

void MovieViewCtrl::lectureIndexViewSelectBtnPress(VMLectureIndexView& /*view*/, plat::Button& /*button*/) {
  setLectureIndexSelectViewHide(false, true);
}

void MovieViewCtrl::indexSelectViewSelectIndex(VMLectureIndexSelectView& /*view*/, long long index) {
  showLectureAtIndex(index);
  // A page picked by hand ends following. Otherwise the next updateLecture would jump back to the
  // page that fits the video. It shows the resume button instead.
  isFileSyn_ = false;
}

// The first subview is lectureView_, which loadLectureUI adds to the scroll view.
std::shared_ptr<plat::View> MovieViewCtrl::viewForZooming(plat::ScrollView& scrollView) {
  const auto& subviews = scrollView.subviews();
  return subviews.empty() ? nullptr : subviews.front();
}
