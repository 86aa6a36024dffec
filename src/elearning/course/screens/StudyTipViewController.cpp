/*
 * Builds a panel of study tips over the whole screen and picks its pages from the course's hour
 * settings. The create signal makes all views, but the three pages stay outside the scroller until
 * the settings are judged. The load signal reads the stored settings, then either asks the server
 * or judges at once. Both ways run logicJudge before refreshUI, because the first sets the state
 * and the second lays out the pages of that state. Leaving the screen or closing the panel cancels
 * the request.
 */
#include "elearning/course/screens/StudyTipViewController.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Font.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/Screen.h"

namespace {

// Ratio of the screen height to 568 points, by which the vertical measures are multiplied: a 667
// point screen gives about 1.17.
double scaleG() {
  return plat::Screen::main().bounds().size.height / 568;
}

// Stretches from the middle, so the corners keep their shape at any size. The caps are cut to
// whole points: a picture 31 wide gets a left cap of 15.
plat::Image stretched(const std::string& name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

// A count of the settings as text; a missing one counts 0.
std::string countText(const plat::Value& value) {
  return value.isNumber() ? value.stringValue() : "0";
}

}  // namespace

// The course id is set before the view is first asked for, since loadData hands it to the model.
// The host is told of the child before the view is shown, and the child learns of its parent
// after.
std::shared_ptr<StudyTipViewController> StudyTipViewController::showOver(plat::ViewController& host,
                                                                         std::string courseId) {
  auto tips = std::make_shared<StudyTipViewController>();
  tips->setCourseId(std::move(courseId));
  host.addChildViewController(tips);
  plat::Overlays::present(*host.view(), tips->view());
  tips->didMoveToParentViewController(&host);
  return tips;
}

void StudyTipViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    case appfw::BoardSignal::WILL_DISAPPEAR:
      // A reply that came later would only lay out pages nobody sees. The model is null until
      // loadData has run.
      if (myCourseHourSettingModel_) myCourseHourSettingModel_->cancel();
      break;
    default:
      break;
  }
}

// The counts go in as text, the total first, so the localized format has to take them in that
// order.
std::string StudyTipViewController::practiceText() const {
  return plat::formatText(localStringByKey("ls_tip_practice_hours"), {totalPracNum_, rightPraNum_});
}

void StudyTipViewController::createViews() {
  const double g = scaleG();
  navigationView()->setHidden(true);
  myState_ = 1;
  view()->setBackgroundColor(plat::Color::clearColor());
  videoTipText_ = localStringByKey("ls_tip_video_time");
  // The reader's clock stands at its bottom right, online and offline.
  DocTipText_ = localStringByKey("ls_tip_document_time");
  PracTipText_ = practiceText();

  const bool before7 = systemVersionLowerThan("7.0");
  plat::Rect whole = plat::Screen::main().bounds();
  // The background starts 40 points higher and grows by the same amount, so its bottom edge stays
  // put: a 480 point screen gives y -40, height 520 and a bottom at 480.
  if (before7) {
    whole.origin.y -= 40;
    whole.size.height += 40;
  }
  studyTipViewBg_ = std::make_shared<plat::ImageView>(whole);
  studyTipViewBg_->setImage(stretched("common_Bg_tips（#000-70%）.png"));
  studyTipViewBg_->setUserInteractionEnabled(true);
  view()->addSubview(studyTipViewBg_);
  const auto me = self<StudyTipViewController>();
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->setNumberOfTapsRequired(1);
  tap->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(me));
  tap->addTarget(me, &StudyTipViewController::TapAction);
  studyTipViewBg_->addGestureRecognizer(tap);

  // On a 320 by 568 screen the panel is 290 by 340. Centred, it leaves 15 points at each side and
  // 114 above and below, the same as the margins TapAction tests.
  const double panelWidth = whole.size.width - 30;
  const double panelHeight = whole.size.height - 228 * g;
  tipBg_ = std::make_shared<plat::ImageView>(plat::Rect{{15, 0}, {panelWidth, panelHeight}});
  tipBg_->setImage(stretched("course_main_tip_bg"));
  tipBg_->setUserInteractionEnabled(true);
  studyTipViewBg_->addSubview(tipBg_);
  const plat::Rect bounds = view()->bounds();
  // The centre is worked out in the root view and converted, because the background may start
  // above the root view and its own middle would then lie elsewhere.
  tipBg_->setCenter(
      studyTipViewBg_->convertPointFrom({bounds.size.width / 2, bounds.size.height / 2}, view().get()));

  auto title = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {panelWidth, 50 * g}});
  title->setCenter({panelWidth / 2, 25 * g});
  title->setText(localStringByKey("ls_study_tips"));
  title->setTextColor(plat::Color::whiteColor());
  title->setFont(plat::Font::named("TrebuchetMS-Bold", 17));
  title->setTextAlignment(plat::TextAlignment::Center);
  tipBg_->addSubview(title);

  studyTipView_ =
      std::make_shared<plat::ScrollView>(plat::Rect{{0, 50 * g}, {panelWidth, panelHeight - 50 * g}});
  studyTipView_->setBackgroundColor(plat::Color::clearColor());
  studyTipView_->setUserInteractionEnabled(true);
  studyTipView_->setPagingEnabled(true);
  studyTipView_->setDirectionalLockEnabled(true);
  studyTipView_->setShowsHorizontalScrollIndicator(false);
  studyTipView_->setShowsVerticalScrollIndicator(false);
  studyTipView_->setDelegate(std::weak_ptr<plat::ScrollViewDelegate>(me));
  tipBg_->addSubview(studyTipView_);

  // Each row pairs a page field with its title, picture and text, so one loop can fill all three.
  // The texts are read through pointers to the members and must be set before the loop runs.
  const plat::Size page = studyTipView_->frame().size;
  const struct {
    std::shared_ptr<StudyTipView>* view;
    LocalString title;
    const char* picture;
    const std::string* text;
  } pages[] = {{&myStudyTipView1_, {"ls_tip_watch_video"}, "course_main_tip_video", &videoTipText_},
               {&myStudyTipView2_, {"ls_tip_read_document"}, "course_main_tip_doc", &DocTipText_},
               {&myStudyTipView3_, {"ls_tip_do_exercise"}, "course_main_tip_practice", &PracTipText_}};
  double x = 0;
  for (const auto& p : pages) {
    *p.view = std::make_shared<StudyTipView>(plat::Rect{{x, 0}, page});
    (*p.view)->tipLab()->setText(p.title);
    (*p.view)->tipContImage()->setImage(stretched(p.picture));
    adjustLineSpace_label(*(*p.view)->tipContLab(), *p.text);
    x += page.width;
  }

  const plat::Rect scroller = studyTipView_->frame();
  studyTipPageC_ = std::make_shared<plat::PageControl>(
      plat::Rect{{(panelWidth - 120) / 2, scroller.origin.y + scroller.size.height - 44 * g}, {120, 40}});
  // States 5 to 7 show one page, and the dots then disappear.
  studyTipPageC_->setHidesForSinglePage(true);
  studyTipPageC_->setUserInteractionEnabled(false);
  studyTipPageC_->setBackgroundColor(plat::Color::clearColor());
  studyTipPageC_->setNumberOfPages(3);
  tipBg_->addSubview(studyTipPageC_);

  closeButton_ = std::make_shared<plat::Button>();
  const plat::Image cross = imageFrombundle("course_close");
  closeButton_->setBackgroundImage(cross);
  // This object owns the button, so a strong reference in the button's handler would form a cycle
  // and keep both alive.
  std::weak_ptr<StudyTipViewController> weakMe = me;
  closeButton_->addTarget(
      [weakMe](plat::Control&) {
        if (const auto tips = weakMe.lock()) tips->close();
      },
      plat::kTouchUpInside);
  // The older layout puts the button on the background, centred near the bottom. The other puts it
  // on the panel's title row, its right edge 10 points inside the panel.
  if (before7) {
    closeButton_->setFrame({{(whole.size.width - 44) / 2, whole.size.height - 100 - 44}, {44, 44}});
    studyTipViewBg_->addSubview(closeButton_);
  } else {
    closeButton_->setFrame(
        {{panelWidth - 10 - cross.width(), 25 * g - cross.height() / 2}, {cross.width(), cross.height()}});
    tipBg_->addSubview(closeButton_);
  }
}

void StudyTipViewController::adjustLineSpace_label(plat::Label& label, const std::string& labelText) {
  plat::TextAttributes attributes;
  attributes.lineSpacing = 5;
  label.setAttributedText(plat::AttributedString(labelText, attributes));
  // Sizing comes after the text is set, because the fit is measured from the label's current text.
  label.sizeToFit();
  label.setTextAlignment(plat::TextAlignment::Center);
}

void StudyTipViewController::loadData() {
  myCourseHourSettingModel_ = appfw::Model::modelWithObserver<CourseHourSettingModel>(self());
  myCourseHourSettingModel_->setCourseId(courseId_);
  // The cache is read first, so that the offline branch has settings to judge.
  myCourseHourSettingModel_->loadCache();
  if (RZPubFunction::isConnectNetWork()) {
    myCourseHourSettingModel_->getData();
  } else {
    logicJudge();
    refreshUI();
  }
}

// Replies reach here for other requests too; only a successful one carrying this model's entity
// class changes the pages.
void StudyTipViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine || !myCourseHourSettingModel_ || !routine->succeed() ||
      !routine->isResClass(myCourseHourSettingModel_->entityClassLevel1()))
    return;
  logicJudge();
  refreshUI();
}

// A kind of study counts when its setting is above 0. With video 2, document 0 and exercise 1 the
// state is 3, video and exercise. When none counts, or there are no settings, the state is 5 and
// the video page alone remains.
void StudyTipViewController::logicJudge() {
  const auto settings = myCourseHourSettingModel_ ? myCourseHourSettingModel_->dataArr() : nullptr;
  const auto number = [&](const plat::Value& (CourseHourSettingEntity::*field)() const) {
    return settings ? (settings.get()->*field)().doubleValue() : 0.0;
  };
  totalPracNum_ = settings ? countText(settings->PracticeTotal()) : "0";
  rightPraNum_ = settings ? countText(settings->PracticeToClassHour()) : "0";
  PracTipText_ = practiceText();
  // The label holds text made before the counts were known, so it has to be filled again. The page
  // is null if the views are not made yet.
  if (myStudyTipView3_) adjustLineSpace_label(*myStudyTipView3_->tipContLab(), PracTipText_);

  const bool practice = number(&CourseHourSettingEntity::PracticeToClassHour) > 0;
  const bool doc = number(&CourseHourSettingEntity::DocToClassHour) > 0;
  const bool video = number(&CourseHourSettingEntity::VideoToClassHour) > 0;
  if (practice && doc)
    myState_ = video ? 1 : 4;
  else if (practice)
    myState_ = video ? 3 : 7;
  else if (doc)
    myState_ = video ? 2 : 6;
  else
    myState_ = 5;
}

// The order in each list is the order on screen. A state outside 1 to 7 gives no pages.
std::vector<std::shared_ptr<StudyTipView>> StudyTipViewController::pagesOfState() const {
  const auto& v = myStudyTipView1_;
  const auto& d = myStudyTipView2_;
  const auto& p = myStudyTipView3_;
  switch (myState_) {
    case 1:
      return {v, d, p};
    case 2:
      return {v, d};
    case 3:
      return {v, p};
    case 4:
      return {d, p};
    case 5:
      return {v};
    case 6:
      return {d};
    case 7:
      return {p};
    default:
      return {};
  }
}

void StudyTipViewController::refreshUI() {
  if (!studyTipView_) return;
  // All pages come out first, as a page shown for the former state may not belong to the new one.
  for (const auto& page : {myStudyTipView1_, myStudyTipView2_, myStudyTipView3_})
    if (page) page->removeFromSuperview();
  const double width = studyTipView_->frame().size.width;
  const auto pages = pagesOfState();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    plat::Rect frame = pages[i]->frame();
    // Positions follow the place in the list, leaving no gap for a page left out: with width 290,
    // state 3 puts video at 0 and exercise at 290, and the content is 580 wide.
    frame.origin.x = static_cast<double>(i) * width;
    pages[i]->setFrame(frame);
    studyTipView_->addSubview(pages[i]);
  }
  studyTipView_->setContentSize(
      {static_cast<double>(pages.size()) * width, studyTipView_->frame().size.height});
  studyTipPageC_->setNumberOfPages(static_cast<long>(pages.size()));
}

void StudyTipViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  const double width = scrollView.frame().size.width;
  // Guards the division below. An offset of 290 over a width of 290 selects page 1, the second,
  // and fractions are cut off.
  if (width <= 0) return;
  studyTipPageC_->setCurrentPage(static_cast<long>(std::abs(scrollView.contentOffset().x) / width));
}

void StudyTipViewController::TapAction(plat::GestureRecognizer& recognizer) {
  if (recognizer.state() != plat::GestureRecognizer::Recognized) return;
  const plat::Point at = recognizer.locationInView(studyTipViewBg_.get());
  const plat::Size size = studyTipViewBg_->frame().size;
  // The comparisons are strict, so a tap exactly on the margin's inner edge leaves the panel open.
  if (at.x < kSideMargin || at.y < kEndMargin || at.x > size.width - kSideMargin ||
      at.y > size.height - kEndMargin)
    close();
}

// Detaching from the parent comes last, since it can drop the reference that keeps this object
// alive.
void StudyTipViewController::close() {
  if (myCourseHourSettingModel_) myCourseHourSettingModel_->cancel();
  view()->removeFromSuperview();
  // The host holds the overlay only while it shows.
  if (parentViewController()) {
    willMoveToParentViewController(nullptr);
    removeFromParentViewController();
  }
}
