// The widgets, their states and the layout of both display modes.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/View/VMDialogSupport.h"
#include "platform/app/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/video/VolumeView.h"

namespace {

const plat::Color kBarColor = plat::Color::rgb255(0x11, 0x11, 0x11, 0.8);
const plat::Color kOrange = plat::Color::rgb255(0xFF, 0x8D, 0x14);
constexpr double kBottomHeight = 69;
constexpr double kPortraitBottomHeight = 46;

void setImages(plat::Button& button, const char* normal, const char* highlighted) {
  button.setImage(imageFrombundle(normal));
  button.setImage(imageFrombundle(highlighted), plat::kStateHighlighted);
}

// Accepts a null view, so the layout lists may contain dialogs that are not open.
void centreAt(const std::shared_ptr<plat::View>& view, plat::Point centre) {
  if (view) view->setCenter(centre);
}

}  // namespace

double MovieViewCtrl::headerHeight() const {
  return systemVersionLowerThan("7.0") ? 44 : 52;
}

// Built from the longer and the shorter side, so the result does not depend on how the screen is
// turned at the time: 390 x 844 and 844 x 390 both give 844 x 390.
plat::Size MovieViewCtrl::landscapeSize() const {
  const auto screen = plat::Screen::main().bounds().size;
  return {std::max(screen.width, screen.height), std::min(screen.width, screen.height)};
}

// The shorter side, for the same reason: the width is right even when asked for while the screen
// still reports landscape.
double MovieViewCtrl::portraitWidth() const {
  const auto screen = plat::Screen::main().bounds().size;
  return std::min(screen.width, screen.height);
}

std::shared_ptr<plat::Button> MovieViewCtrl::makeButton(plat::Rect frame, long tag) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setTag(tag);
  // The button belongs to the view tree that the controller owns. A strong pointer in its handler
  // would close a ring and keep both alive, so the handler holds a weak one and does nothing once
  // the controller is gone. All these buttons end in receiveMsc, with the tag telling them apart.
  std::weak_ptr<MovieViewCtrl> weakMe = self<MovieViewCtrl>();
  button->addTarget(
      [weakMe](plat::Control& sender) {
        if (const auto me = weakMe.lock()) me->receiveMsc(sender);
      },
      plat::kTouchUpInside);
  return button;
}

std::shared_ptr<plat::Button> MovieViewCtrl::makeTitledHeaderButton(const std::string& title, double fontSize,
                                                                    long tag) {
  auto button = makeButton({{0, 0}, {70, 44}}, tag);
  button->setTitle(title);
  button->titleLabel()->setFont(plat::Font::systemFont(fontSize));
  button->setTitleColor(plat::Color::whiteColor());
  button->setTitleColor(plat::Color::rgb255(255, 255, 255, 0.5), plat::kStateHighlighted);
  button->setBackgroundImage(VMDialogSupport::stretchedAtCentre(imageFrombundle("video_experienceBg")));
  button->setBackgroundImage(VMDialogSupport::stretchedAtCentre(imageFrombundle("vvideo_experienceBg_click")),
                             plat::kStateHighlighted);
  return button;
}

std::shared_ptr<plat::Button> MovieViewCtrl::makeLayoutButton(const std::string& titleKey, long tag) {
  auto button = makeButton({{0, 0}, {50, 25}}, tag);
  button->setTitle(localStringByKey(titleKey));
  button->setTitleColor(plat::Color::whiteColor());
  button->setTitleColor(kOrange, plat::kStateSelected);
  button->setBackgroundImage(imageFrombundle("btn_bolder_white_normal"));
  button->setBackgroundImage(imageFrombundle("btn_bolder_white_click"), plat::kStateHighlighted);
  button->setBackgroundImage(imageFrombundle("btn_border_orgen_normal"), plat::kStateSelected);
  // Selected and highlighted together is a state of its own with its own image, so that pressing
  // the chosen button does not make it look unchosen.
  button->setBackgroundImage(imageFrombundle("btn_border_orgen_click"),
                             plat::kStateSelected | plat::kStateHighlighted);
  return button;
}

// The order decides what lies on top: views added later cover earlier ones, and the loading cover
// is added after the other widgets. The slide widgets are placed relative to movieView_, so that
// one must exist first. The layout functions use nearly all of these widgets without a null check
// and need this to have run.
void MovieViewCtrl::loadUI() {
  view()->setBackgroundColor(plat::Color::blackColor());
  loadMovieUI();
  loadLectureUI();
  loadMutilScreenUI();
  loadHeaderUI();
  loadBottomUI();
  loadCommonUI();
  loadForwardUI();
  loadLoadingUI();
  setupUserInteraction();
}

void MovieViewCtrl::loadMovieUI() {
  const double width = view()->bounds().size.width;
  // A 16:9 box from the view's width, 180 high for a width of 320. The layout functions replace
  // it.
  movieView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, width * 9 / 16}});
  movieView_->setBackgroundColor(plat::Color::blackColor());
  movieView_->setAutoresizingMask(plat::kFlexibleSize | plat::kFlexibleMargins);
  view()->addSubview(movieView_);
}

void MovieViewCtrl::loadLectureUI() {
  // The slide can be enlarged up to three times. The image view has to stay the first subview,
  // since viewForZooming returns whatever comes first.
  lectureScrollView_ = std::make_shared<plat::ScrollView>(view()->bounds());
  lectureScrollView_->setMinimumZoomScale(1);
  lectureScrollView_->setMaximumZoomScale(3);
  lectureScrollView_->setBackgroundColor(plat::Color::blackColor());
  lectureView_ = std::make_shared<plat::ImageView>(lectureScrollView_->bounds());
  lectureView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  lectureScrollView_->addSubview(lectureView_);
  view()->addSubview(lectureScrollView_);
}

void MovieViewCtrl::loadMutilScreenUI() {
  const auto me = self<MovieViewCtrl>();
  miniProgressView_ = VMMiniProgeressView::loadFromNib();
  miniProgressView_->setFrame({{0, 0}, {view()->bounds().size.width, 20}});
  view()->addSubview(miniProgressView_);
  lectureIndexView_ = VMLectureIndexView::loadFromNib();
  lectureIndexView_->setDelegate(me);
  // Inserted beneath the video, so where the two overlap the video covers the index view.
  view()->insertSubviewBelow(lectureIndexView_, movieView_);
  lectureIndexSelectView_ = VMLectureIndexSelectView::loadFromNib();
  lectureIndexSelectView_->setDelegate(me);
  lectureIndexSelectView_->setHidden(true);
  view()->addSubview(lectureIndexSelectView_);
  resumeFileSynBtn_ = makeButton({{0, 0}, {50, 50}}, kTagResumeFileSyn);
  resumeFileSynBtn_->setImage(imageFrombundle("video_mutilScreen_reset_normal"));
  resumeFileSynBtn_->setImage(imageFrombundle("video_mutilScreen_reset_click"), plat::kStateHighlighted);
  // Hidden until updateLecture finds that the slides no longer follow the video.
  resumeFileSynBtn_->setHidden(true);
  view()->addSubview(resumeFileSynBtn_);
  lectureIndexLabel_ = std::make_shared<plat::Label>();
  lectureIndexLabel_->setTextColor(plat::Color::whiteColor());
  lectureIndexLabel_->setFont(plat::Font::systemFont(14));
  lectureIndexLabel_->setTextAlignment(plat::TextAlignment::Center);
  lectureIndexLabel_->setBackgroundColor(kBarColor);
  lectureIndexLabel_->layer().setCornerRadius(3);
  lectureIndexLabel_->setClipsToBounds(true);
  lectureIndexLabel_->setHidden(true);
  view()->addSubview(lectureIndexLabel_);
}

void MovieViewCtrl::loadHeaderUI() {
  const double width = view()->bounds().size.width;
  // The buttons and title in the header get just a size or no frame here. Their places depend on
  // the display mode and are set in layoutLandscape and layoutPortrait.
  headerView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {width, headerHeight()}});
  headerView_->setTag(kTagHeader);
  headerView_->setUserInteractionEnabled(true);
  view()->addSubview(headerView_);
  backBtn_ = makeButton({{0, 0}, {61, 44}}, kTagBack);
  // The back arrow is shared with the light bars of other screens: on the player's dark header it
  // is drawn white, as the header's titles are.
  backBtn_->setImage(glyphInColour(imageFrombundle("faq_bak_normal"), plat::Color::whiteColor()));
  backBtn_->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  backBtn_->setBackgroundImage(imageFrombundle("faq_bak_click.png"), plat::kStateHighlighted);
  headerView_->addSubview(backBtn_);
  errorReport_ = makeTitledHeaderButton(localStringByKey("ls_feedback"), 14, kTagErrorReport);
  headerView_->addSubview(errorReport_);
  askBtn_ = makeTitledHeaderButton(localStringByKey("ls_ask_question"), 15, kTagAsk);
  headerView_->addSubview(askBtn_);
  experienceBtn_ = makeTitledHeaderButton(localStringByKey("ls_experience"), 15, kTagExperience);
  headerView_->addSubview(experienceBtn_);
  titleLab_ = std::make_shared<plat::Label>();
  titleLab_->setTextColor(plat::Color::rgb255(0xE1, 0xE1, 0xE1));
  headerView_->addSubview(titleLab_);
}

void MovieViewCtrl::loadBottomUI() {
  const auto me = self<MovieViewCtrl>();
  const double width = view()->bounds().size.width;
  bottomView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kBottomHeight}});
  bottomView_->setTag(kTagBottom);
  bottomView_->setBackgroundColor(kBarColor);
  view()->addSubview(bottomView_);

  progressSlider_ = VMSlider::create({{18, 5}, {width - 36, 20}}, me, {});
  // With continuous reporting off, the slider reports its value at the end of a drag instead of at
  // every step, so one drag asks for one seek.
  progressSlider_->setContinuous(false);
  progressSlider_->setMinimumTrackImage(imageFrombundle("video_min.png").stretchableImage(2, 0));
  progressSlider_->setMaximumTrackImage(imageFrombundle("video_max.png").stretchableImage(2, 0));
  progressSlider_->setThumbImage(imageFrombundle("video_thumb.png"));
  progressSlider_->setThumbImage(imageFrombundle("video_thumb2.png"), plat::kStateHighlighted);
  progressSlider_->setKeyPointImage(imageFrombundle("video_study.png"));
  progressSlider_->setKeyPointCenterY(10.5);
  bottomView_->addSubview(progressSlider_);

  playBtn_ = makeButton({{12, 28}, {46, 46}}, kTagPlay);
  bottomView_->addSubview(playBtn_);
  progressLabel_ = std::make_shared<plat::Label>(plat::Rect{{70, 28}, {200, 46}}, "00:00");
  progressLabel_->setTextColor(plat::Color::whiteColor());
  progressLabel_->setFont(plat::Font::systemFont(14));
  progressLabel_->setTextAlignment(plat::TextAlignment::Left);
  bottomView_->addSubview(progressLabel_);

  // This button and settingBtn_ share the same place at the right edge. Portrait shows this one
  // and landscape the other, so the two layouts must keep their hidden flags opposite.
  switchBtn_ = makeButton({{width - 46, 25}, {40, 40}}, kTagSwitch);
  setImages(*switchBtn_, "video_switch.png", "video_switch_click.png");
  switchBtn_->setImage(imageFrombundle("video_switch2.png"), plat::kStateSelected);
  switchBtn_->setImage(imageFrombundle("video_switch2_click.png"),
                       plat::kStateSelected | plat::kStateHighlighted);
  bottomView_->addSubview(switchBtn_);
  settingBtn_ = makeButton({{width - 46, 25}, {40, 40}}, kTagSetting);
  settingBtn_->setImage(imageFrombundle("video_option.png"));
  settingBtn_->setImage(imageFrombundle("video_option_hover.png"), plat::kStateSelected);
  bottomView_->addSubview(settingBtn_);
  downloadBtn_ = makeButton({{width - 96, 25}, {40, 40}}, kTagDownload);
  downloadBtn_->setImage(imageFrombundle("video_down.png"));
  // Starts hidden, and the two layout functions move it without changing that.
  downloadBtn_->setHidden(true);
  bottomView_->addSubview(downloadBtn_);

  documentBtn_ = makeLayoutButton("lk_Document", kTagDocument);
  videoBtn_ = makeLayoutButton("lk_video", kTagVideo);
  mutilScreenBtn_ = makeLayoutButton("ls_double_screen", kTagMutilScreen);
  // Side by side counts as the chosen layout from the start. A press on this button therefore has
  // no effect until documentBtnPress or videoBtnPress has selected another.
  mutilScreenBtn_->setSelected(true);
  for (const auto& button : {documentBtn_, videoBtn_, mutilScreenBtn_})
    bottomView_->addSubview(button);
}

void MovieViewCtrl::loadCommonUI() {
  // Carries the same tag as playBtn_, so receiveMsc cannot tell the two apart by tag. Any change
  // of tag has to be made on both, as updatePlayButton and setPlayButtonResume do.
  midPlayBtn_ = makeButton({{0, 0}, {56, 56}}, kTagPlay);
  midPlayBtn_->setBackgroundImage(imageFrombundle("video_mid_play.png"));
  midPlayBtn_->setBackgroundImage(imageFrombundle("video_mid_play_hover.png"), plat::kStateHighlighted);
  view()->addSubview(midPlayBtn_);
  // Created without a size or place of its own. The layout functions set its centre.
  bufferView_ = VMBufferView::initWithFrame({});
  bufferView_->setHidden(true);
  view()->addSubview(bufferView_);
  tipsView_ = VMTipsView::initWithFrame({{0, 0}, {100, 100}});
  tipsView_->setHidden(true);
  view()->addSubview(tipsView_);

  playLikeBtn_ = makeButton({{0, 0}, {42, 62}}, kTagPlayLike);
  setImages(*playLikeBtn_, "video_playlike.png", "video_playlike_hover.png");
  playLikeBtn_->setBackgroundColor(kBarColor);
  playLikeBtn_->setHidden(true);
  playLikeLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, 35}, {42, 15}});
  playLikeLabel_->setTextColor(plat::Color::whiteColor());
  playLikeLabel_->setFont(plat::Font::systemFont(13));
  playLikeLabel_->setTextAlignment(plat::TextAlignment::Center);
  playLikeBtn_->addSubview(playLikeLabel_);
  view()->addSubview(playLikeBtn_);

  volumeCtrl_ = std::make_shared<plat::Slider>();
  volumeCtrl_->setMinimumTrackImage(imageFrombundle("video_min.png"));
  volumeCtrl_->setMaximumTrackImage(imageFrombundle("video_max.png"));
  // Has no size and lies above the top edge, so it is part of the view tree without being seen.
  volumeView_ = plat::VolumeView::make({{0, -100}, {0, 0}});
  view()->addSubview(volumeView_);
}

void MovieViewCtrl::loadForwardUI() {
  forwardView_ = VMTipsView::initWithFrame({{0, 0}, {188, 65}});
  forwardView_->setBackgroundColor(kBarColor);
  forwardView_->bubbleView()->setHidden(true);
  // The icon is taken out of its old parent and put directly into forwardView_, because the bubble
  // is hidden. Its x of 79 centres 30 points in the width of 188.
  auto icon = forwardView_->tipImageView();
  icon->removeFromSuperview();
  icon->setFrame({{79, 5}, {30, 30}});
  forwardView_->addSubview(icon);
  // The two labels are 94 wide each and meet in the middle. The first is aligned right and the
  // second left with a leading slash, so they read as one text such as 01:20/10:00, with the slash
  // staying in place as the position grows.
  forwardPosLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, 40}, {94, 20}}, "00:00");
  forwardPosLabel_->setTextColor(plat::Color::rgb255(0xF6, 0x71, 0x0F));
  forwardPosLabel_->setFont(plat::Font::systemFont(14));
  forwardPosLabel_->setTextAlignment(plat::TextAlignment::Right);
  forwardView_->addSubview(forwardPosLabel_);
  forwardDurLabel_ = std::make_shared<plat::Label>(plat::Rect{{94, 40}, {94, 20}}, "/00:00");
  forwardDurLabel_->setTextColor(plat::Color::rgb255(0x98, 0x98, 0x98));
  forwardDurLabel_->setFont(plat::Font::systemFont(14));
  forwardDurLabel_->setTextAlignment(plat::TextAlignment::Left);
  forwardView_->addSubview(forwardDurLabel_);
  forwardView_->setHidden(true);
  view()->addSubview(forwardView_);
}

// Builds a black cover over the whole player. The cover stretches with the view while the box
// keeps its size, and its flexible margins keep it centred when the display mode changes.
void MovieViewCtrl::loadLoadingUI() {
  loadMovieView_ = std::make_shared<plat::View>(view()->bounds());
  loadMovieView_->setTag(kTagLoadMovie);
  loadMovieView_->setBackgroundColor(plat::Color::blackColor());
  loadMovieView_->setAutoresizingMask(plat::kFlexibleSize);
  auto box = std::make_shared<plat::View>(plat::Rect{{0, 0}, {300, 140}});
  box->setTag(kTagLoadBox);
  auto spinner = std::make_shared<CMActivityIndicatorView>(imageFrombundle("video_loading"));
  // Half of the box's width of 300, so the spinner stands centred above the two labels.
  spinner->setCenter({150, 20});
  spinner->startAnimating();
  box->addSubview(spinner);
  auto loading =
      std::make_shared<plat::Label>(plat::Rect{{0, 50}, {300, 30}}, localStringByKey("ls_loading_video"));
  loading->setTextColor(plat::Color::whiteColor());
  loading->setFont(plat::Font::systemFont(16));
  loading->setTextAlignment(plat::TextAlignment::Center);
  box->addSubview(loading);
  loadTitleLab_ = std::make_shared<plat::Label>(plat::Rect{{0, 90}, {300, 30}});
  loadTitleLab_->setTag(kTagLoadTitle);
  loadTitleLab_->setTextColor(plat::Color::whiteColor());
  loadTitleLab_->setFont(plat::Font::systemFont(20));
  loadTitleLab_->setTextAlignment(plat::TextAlignment::Center);
  box->addSubview(loadTitleLab_);
  box->setCenter({loadMovieView_->bounds().size.width / 2, loadMovieView_->bounds().size.height / 2});
  box->setAutoresizingMask(plat::kFlexibleMargins);
  loadMovieView_->addSubview(box);
  view()->addSubview(loadMovieView_);
}

void MovieViewCtrl::setPortraitDisplayMode(bool portrait) {
  isPortraitDisplayMode_ = portrait;
  // Before the view is loaded the widgets do not exist, so just the flag is kept. A later
  // refreshOrientationUI reads it to choose the layout.
  if (isViewLoaded()) refreshOrientationUI();
}

// Lays out the mode held in isPortraitDisplayMode_. Open dialogs and the key points come
// afterwards because they depend on the new sizes: the marks sit at fractions of the slider's
// width. An open popView is not moved but removed.
void MovieViewCtrl::refreshOrientationUI() {
  if (isPortraitDisplayMode_)
    layoutPortrait();
  else
    layoutLandscape();
  placeOpenDialogs();
  if (isStudyPointShow_) progressSlider_->refreshKeyPointLayout();
  if (popView) {
    popView->removeFromSuperview();
    popView.reset();
  }
}

// Shrinks the controller's own view to a 16:9 strip at the top: a width of 390 gives a height of
// about 219. The centres and bars below are measured in this strip, not in the screen.
void MovieViewCtrl::layoutPortrait() {
  const double w = portraitWidth();
  const double v = w * 9 / 16;
  view()->setFrame({{0, 0}, {w, v}});
  movieView_->setFrame({{0, 0}, {w, v}});

  // Portrait has room for one picture. The slides stay visible if they were full screen and end
  // above the bottom bar. Otherwise the video is shown alone.
  lectureScrollView_->setHidden(!isLectureFullScreen_);
  lectureScrollView_->setFrame({{0, 0}, {w, v - kPortraitBottomHeight}});
  for (const auto& hidden :
       std::vector<std::shared_ptr<plat::View>>{miniProgressView_, lectureIndexView_, lectureIndexSelectView_,
                                                resumeFileSynBtn_, lectureIndexLabel_})
    hidden->setHidden(true);

  // The header is laid out although it is hidden, so its frame and background already suit
  // portrait if it is shown later.
  headerView_->setHidden(true);
  headerView_->setFrame({{0, 0}, {w, systemVersionLowerThan("7.0") ? 44.0 : 64.0}});
  headerView_->setImage(imageFrombundle("video_ver_header_bg.png"));
  headerView_->setBackgroundColor(plat::Color::clearColor());
  titleLab_->setFrame({{40, (headerView_->frame().size.height - 30) / 2}, {300, 30}});
  titleLab_->setTextAlignment(plat::TextAlignment::Center);
  titleLab_->setFont(plat::Font::systemFont(14));
  for (const auto& button : {backBtn_, errorReport_, askBtn_, experienceBtn_})
    button->setHidden(true);

  bottomView_->setFrame({{0, v - kPortraitBottomHeight}, {w, kPortraitBottomHeight}});
  playBtn_->setFrame({{-5, 0}, {46, 46}});
  settingBtn_->setHidden(true);
  switchBtn_->setSelected(true);
  switchBtn_->setHidden(false);
  // Flush with the right edge, not past it.
  switchBtn_->setFrame({{w - 40, 3}, {40, 40}});
  downloadBtn_->setFrame({{w - 88, 3}, {40, 40}});
  for (const auto& button : {documentBtn_, videoBtn_, mutilScreenBtn_})
    button->setHidden(true);
  // The slider is measured from its neighbours, so their frames must be set before this. With a
  // width of 390 the play button ends at 41 and the slider starts at 49. It runs over the download
  // button's place to 342, which makes it 293 wide and leaves 8 before the switch button at 350.
  const double sliderX = playBtn_->frame().maxX() + 8;
  const double sliderWidth = downloadBtn_->frame().maxX() - sliderX;
  progressSlider_->setFrame({{sliderX, systemVersionLowerThan("7.1") ? 0.0 : 5.0}, {sliderWidth, 20}});
  progressLabel_->setFrame({{sliderX, 25}, {sliderWidth, 14}});

  // The alert in this list may be null, which centreAt allows.
  const plat::Point centre{w / 2, v / 2};
  for (const auto& view : std::vector<std::shared_ptr<plat::View>>{midPlayBtn_, bufferView_, tipsView_,
                                                                   forwardView_, portraitAlertView})
    centreAt(view, centre);
  playLikeBtn_->setFrame({{w - 42, (v - 62) / 2}, {42, 62}});

  // The settings button is hidden in portrait, so an open panel is closed as well and the button's
  // selected state cleared with it.
  if (settingView_) {
    settingView_->removeFromSuperview();
    settingView_.reset();
  }
  settingBtn_->setSelected(false);
  if (quizView_) quizView_->refreshLayout(true);
  isPortraitDisplayMode_ = true;
  plat::Application::shared().setStatusBarHidden(false);
}

void MovieViewCtrl::layoutLandscape() {
  const auto size = landscapeSize();
  const double W = size.width;
  const double H = size.height;
  const double h = headerHeight();
  // With a parent controller the navigation bar is left alone. Standing by itself, the player
  // hides it.
  if (!parentViewController()) hideNavigationBarAnimated(false);
  view()->setFrame({{0, 0}, size});
  // With slides, layoutMutilScreen places the video and the slides. Without them the video takes
  // the whole screen and every slide widget is hidden, whatever state it was left in.
  if (isMutilScreen_) {
    layoutMutilScreen();
  } else {
    movieView_->setFrame({{0, 0}, size});
    for (const auto& hidden : std::vector<std::shared_ptr<plat::View>>{
             lectureScrollView_, miniProgressView_, lectureIndexView_, lectureIndexSelectView_,
             resumeFileSynBtn_, lectureIndexLabel_})
      hidden->setHidden(true);
  }
  // The three layout buttons follow isMutilScreen_, and their press handlers check the same flag.
  for (const auto& button : {documentBtn_, videoBtn_, mutilScreenBtn_})
    button->setHidden(!isMutilScreen_);

  headerView_->setFrame({{0, 0}, {W, h}});
  headerView_->setImage(plat::Image());
  headerView_->setBackgroundColor(kBarColor);
  headerView_->setHidden(false);
  // The header buttons are chained from the right edge, each placed from the frame of the one
  // before, so this order matters. With a width of 812 they start at 727, 642 and 562. The term (h
  // - 44) / 2 centres them in the header.
  errorReport_->setFrame({{W - 15 - 70, (h - 44) / 2}, {70, 44}});
  askBtn_->setFrame({{errorReport_->frame().origin.x - 15 - 70, (h - 44) / 2}, {70, 44}});
  experienceBtn_->setFrame({{askBtn_->frame().origin.x - 10 - 70, (h - 44) / 2}, {70, 44}});
  // Starts at 61, where the back button ends.
  titleLab_->setFrame({{61, systemVersionLowerThan("7.0") ? 0.0 : 8.0}, {300, 44}});
  titleLab_->setTextAlignment(plat::TextAlignment::Left);
  titleLab_->setFont(plat::Font::systemFont(20));
  backBtn_->setFrame({{0, (h - 44) / 2}, {61, 44}});
  for (const auto& button : {backBtn_, errorReport_, askBtn_, experienceBtn_})
    button->setHidden(false);

  // Portrait gave the bar and its contents other frames, so each one is set again here and not
  // just the bar.
  bottomView_->setFrame({{0, H - kBottomHeight}, {W, kBottomHeight}});
  progressSlider_->setFrame({{18, systemVersionLowerThan("7.1") ? 0.0 : 5.0}, {W - 36, 20}});
  playBtn_->setFrame({{12, 25}, {46, 46}});
  progressLabel_->setFrame({{70, 25}, {200, 46}});
  switchBtn_->setSelected(true);
  switchBtn_->setHidden(true);
  switchBtn_->setFrame({{W - 46, 25}, {40, 40}});
  settingBtn_->setHidden(false);
  settingBtn_->setFrame({{W - 46, 25}, {40, 40}});
  downloadBtn_->setFrame({{W - 96, 25}, {40, 40}});
  documentBtn_->setFrame({{W - 106, 35}, {50, 28}});
  videoBtn_->setFrame({{W - 166, 35}, {50, 28}});
  mutilScreenBtn_->setFrame({{W - 226, 35}, {50, 28}});

  const plat::Point centre{W / 2, H / 2};
  for (const auto& view :
       std::vector<std::shared_ptr<plat::View>>{midPlayBtn_, bufferView_, tipsView_, forwardView_})
    centreAt(view, centre);
  playLikeBtn_->setFrame({{W - 42, (H - 62) / 2}, {42, 62}});
  // An open quiz is laid out anew for landscape instead of being closed, so the answering goes on
  // after a turn.
  if (quizView_) quizView_->refreshLayout(false);
  isPortraitDisplayMode_ = false;
}

// Playing here means neither paused nor still opening. A missing player counts as stopped, so in
// that case isPlayerPause_ alone decides.
void MovieViewCtrl::updatePlayButton() {
  const long long state = mediaPlayer_ ? mediaPlayer_->state() : MediaPlayerController::kStopped;
  const bool playing = !isPlayerPause_ && state != MediaPlayerController::kOpening;
  bool pauseImages = playing;
  // isPoursePause_ works for one call: it shows the pause images and hides the middle button even
  // if the video is not playing, then clears itself. The next call goes by the real state again.
  if (isPoursePause_) {
    midPlayBtn_->setHidden(true);
    isPoursePause_ = false;
    pauseImages = true;
  } else {
    midPlayBtn_->setHidden(playing);
  }
  if (pauseImages)
    setImages(*playBtn_, "video_pause.png", "video_pause_hover.png");
  else
    setImages(*playBtn_, "video_play.png", "video_play_hover.png");
  // Takes back the replay tag that setPlayButtonResume may have left. Without this a press would
  // still ask for a replay.
  playBtn_->setTag(kTagPlay);
  if (playing) {
    midPlayBtn_->setBackgroundImage(plat::Image());
    midPlayBtn_->setBackgroundImage(plat::Image(), plat::kStateHighlighted);
  } else {
    midPlayBtn_->setBackgroundImage(imageFrombundle("video_mid_play.png"));
    midPlayBtn_->setBackgroundImage(imageFrombundle("video_mid_play_hover.png"), plat::kStateHighlighted);
  }
  midPlayBtn_->setTag(kTagPlay);
  // The mini bar follows the playing state itself and ignores the one-time exception above.
  miniProgressView_->setPlayStatus(playing ? VMMiniProgeressView::kStatusPlay
                                           : VMMiniProgeressView::kStatusPause);
}

// Turns both play buttons into replay buttons by image and tag. They stay so until
// updatePlayButton runs again. The bottom button is enabled here because it may have been disabled
// before.
void MovieViewCtrl::setPlayButtonResume() {
  setImages(*playBtn_, "video_resume.png", "video_resume_hover.png");
  playBtn_->setTag(kTagReplay);
  playBtn_->setEnabled(true);
  midPlayBtn_->setHidden(false);
  midPlayBtn_->setBackgroundImage(imageFrombundle("video_mid_resume.png"));
  midPlayBtn_->setBackgroundImage(imageFrombundle("video_mid_resume_hover.png"), plat::kStateHighlighted);
  midPlayBtn_->setTag(kTagReplay);
  miniProgressView_->setPlayStatus(VMMiniProgeressView::kStatusStop);
}

// Fractions are cut off, and negative or NaN input becomes zero: 75.9 gives 01:15 and -3 gives
// 00:00. From 3600 on the hours are added, so 3725 gives 01:02:05.
std::string MovieViewCtrl::formatTimeInterval(double seconds) {
  const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
  char text[32];
  if (s < 3600)
    std::snprintf(text, sizeof text, "%02lld:%02lld", s / 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

void MovieViewCtrl::updateProgressUI(double seconds) {
  const double duration = _movieDutation();
  const bool known = isKnownDuration(duration);
  // The bar is moved just in its normal state. While a finger holds it, or while a quiz has
  // disabled it, it stays where it is, but the times below are still updated.
  if (progressSlider_->state() == plat::kStateNormal) {
    // An unknown duration gives 0 instead of a division by it. 90 s of 600 s gives 0.15 for both
    // bars and the text 01:30/10:00.
    const double fraction = known ? seconds / duration : 0;
    progressSlider_->setValue(fraction);
    if (const auto mini = miniProgressView_->sliderProgress()) mini->setValue(fraction);
  }
  // The time the bar is moved to, so a pan's or a seek's target shows in both at once.
  const auto position = formatTimeInterval(seconds);
  const auto total = formatTimeInterval(duration);
  progressLabel_->setText(position + "/" + total);
  if (const auto label = miniProgressView_->labelProgress()) label->setText("  " + position + "/" + total);
}

void MovieViewCtrl::setDownloadBtnStatus(long long status) {
  // With -1 the button can be pressed. Any other status disables it, and 4 merely selects a
  // different image.
  if (status == -1) {
    downloadBtn_->setImage(imageFrombundle("video_down"));
    downloadBtn_->setEnabled(true);
    return;
  }
  const auto image = imageFrombundle(status == 4 ? "video_downing" : "video_downed");
  downloadBtn_->setImage(image);
  // The image is set for the disabled state too, as the button is disabled right after.
  downloadBtn_->setImage(image, plat::kStateDisabled);
  downloadBtn_->setEnabled(false);
}

void MovieViewCtrl::updatePlayLikeBtn() {
  playLikeLabel_->setText(std::to_string(likeCount_));
}

void MovieViewCtrl::createSetingView() {
  std::vector<plat::Value> ratioOptions{plat::Value(localStringByKey("ls_video_Original")),
                                        plat::Value(localStringByKey("ls_video_full"))};
  std::vector<plat::Value> qualityOptions;
  // The names come from qualityArr_, but the chosen row is later looked up in fileArray_. Both
  // lists must therefore be in the same order.
  for (const auto& name : qualityArr_)
    qualityOptions.emplace_back(name);
  // Finds the first file with the current quality. If none matches, the first row is marked.
  long long qualityIndex = 0;
  for (std::size_t i = 0; i < fileArray_.size(); ++i)
    if (fileArray_[i]["Quality"].integerValue() == curMovieQuality_) {
      qualityIndex = static_cast<long long>(i);
      break;
    }
  // The order of the groups is a contract with VMOptionSelectViewSelectIndexPath, which knows them
  // by section number: 0 is the frame ratio and 1 the quality. A group put in front would shift
  // both.
  const auto groups = plat::Value::array(
      {plat::Value::dictionary({{"optionTitle", plat::Value(localStringByKey("ls_video_frame_ratio"))},
                                {"optionValueArr", plat::Value(ratioOptions)},
                                {"optionSelect", plat::Value(curContentMode_)}}),
       plat::Value::dictionary({{"optionTitle", plat::Value(localStringByKey("ls_video_qulity"))},
                                {"optionValueArr", plat::Value(qualityOptions)},
                                {"optionSelect", plat::Value(qualityIndex)}})});
  // A panel still open is removed first, or it would stay on screen with nothing pointing to it.
  if (settingView_) settingView_->removeFromSuperview();
  settingView_ =
      VMOptionSelectView::initWithTitle(localStringByKey("ls_setting"), groups, self<MovieViewCtrl>());
  settingView_->setParentType(parentType_);
  view()->addSubview(settingView_);
  sendAnalytics(Analytics::Settings, groups);
}

void MovieViewCtrl::VMOptionSelectViewSelectIndexPath(VMOptionSelectView& /*view*/,
                                                      plat::IndexPath indexPath) {
  if (indexPath.section == 0) {
    setMovieContentMode(indexPath.row);
  } else if (indexPath.section == 1) {
    // A row beyond the file list is passed on as the quality itself, so an unexpected row does not
    // read outside the array.
    const bool inFiles = indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < fileArray_.size();
    setMovieQuality(inFiles ? fileArray_[static_cast<std::size_t>(indexPath.row)]["Quality"].integerValue()
                            : indexPath.row);
    isPlayerPause_ = false;
    // The new file resumes a second earlier, never before the start.
    firstStartPosition_ = std::max<long long>(0, static_cast<long long>(curPosition_ - 1));
    // Changing the quality starts the player again. The pause flag, the start second and the first
    // address are set ahead of resetPlay so that the restart can use them. From 42.7 s it resumes
    // at 41, and from 0.4 s at 0.
    curUrlIndex_ = 0;
    resetPlay();
    bufferView_->showBuffer(true, 0, false);
  } else if (indexPath.section == 2) {
    setMovieSpeedMode(indexPath.row);
  }
  // The panel closes after any choice, and the button loses its selected state, so the two stay in
  // step.
  if (settingView_) {
    settingView_->removeFromSuperview();
    settingView_.reset();
  }
  settingBtn_->setSelected(false);
}

void MovieViewCtrl::setMovieContentMode(long long mode, const plat::Value& /*ignored*/) {
  // The mode is stored even when there is no player yet, and createSetingView marks it as the
  // chosen row. The player itself is given just 0 or 1.
  curContentMode_ = mode;
  if ((mode == 0 || mode == 1) && mediaPlayer_) mediaPlayer_->setContentMode(mode);
}
