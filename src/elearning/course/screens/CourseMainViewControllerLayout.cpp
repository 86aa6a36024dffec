// The course home's layout: header, segment bar, the three pages and the sign-up bar.

#include "appframework/TipCenter.h"
#include "container/KQPWendel.h"
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/share/JWHudUtility.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "usercenter/sdk/UCManager.h"

using plat::Value;

namespace {

// Both pages are looked up by these names when the pager is built. If a name gives nothing usable,
// a plain controller or view fills that page, so the pager still has three.
constexpr const char* kBriefClass = "CourseBriefIntroduceViewController";
constexpr const char* kFaqClass = "RZFAQThemeView";

void setKey(const std::shared_ptr<plat::KeyValueObject>& object, const Value& value, std::string_view key) {
  if (object) object->setValueForKey(value, key);
}

// Sends the selector only to an object that exists and answers it, so a plain replacement page can
// be sent the same messages as the page it replaces.
void tell(const std::shared_ptr<plat::Object>& object, std::string_view selector,
          const Value& param = Value()) {
  if (object && object->respondsToSelector(selector)) object->performSelector(selector, Value(), param);
}

}  // namespace

// Has to run before initSegmentView and initContentSrollView, which read the frames set here: the
// segment bar hangs below headerView_, and the page height is what is left of mainScrollView_. The
// content size equals the frame and scrolling is off, so the scroll view serves as a fixed
// container.
void CourseMainViewController::initMainScrollView() {
  const auto size = view()->frame().size;
  const double top = topInset();
  mainScrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, size});
  mainScrollView_->setContentSize(size);
  mainScrollView_->setShowsHorizontalScrollIndicator(false);
  mainScrollView_->setShowsVerticalScrollIndicator(false);
  mainScrollView_->setScrollEnabled(false);
  view()->addSubview(mainScrollView_);

  // A header that already exists keeps its frame and delegate and is just added and refilled. A
  // new one has the shape 16:9: at a width of 320 its height is 320 * 9 / 16 = 180.
  if (!headerView_) {
    headerView_ = CourseMainHeaderView::create({{0, top}, {size.width, size.width * 9 / 16}});
    headerView_->setDeledate(
        std::static_pointer_cast<CourseMainHeaderViewDelegate>(self<CourseMainViewController>()));
  }
  mainScrollView_->addSubview(headerView_);
  headerView_->fillData(entity_);

  // Starts hidden. The resource panel shows it, and refreshOrientation hides it again for full
  // screen.
  statusBgView_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {size.width, 20}});
  statusBgView_->setHidden(true);
  mainScrollView_->addSubview(statusBgView_);

  closeBtn_ = std::make_shared<plat::Button>(plat::Rect{{-5, top}, {50, 50}});
  closeBtn_->setImage(imageFrombundle("video_portrait_close"));
  closeBtn_->setImage(imageFrombundle("video_portrait_close_hover"), plat::kStateHighlighted);
  closeBtn_->setHidden(true);
  // The handler holds the screen weakly, since the screen owns the button and a strong pointer
  // here would keep both alive.
  std::weak_ptr<CourseMainViewController> weakMe = self<CourseMainViewController>();
  closeBtn_->addTarget(
      [weakMe](plat::Control& sender) {
        auto* button = dynamic_cast<plat::Button*>(&sender);
        if (const auto me = weakMe.lock(); me && button) me->closeBtnPress(*button);
      },
      plat::kTouchUpInside);
  mainScrollView_->addSubview(closeBtn_);
}

// The bar sits directly under the header, so headerView_ and mainScrollView_ must exist by now.
// Each of the three buttons takes a third of the width, 125 at a width of 375, and the slide mark
// is equally wide.
void CourseMainViewController::initSegmentView() {
  const double width = view()->frame().size.width;
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  JWSegmentView::Config look;
  look.m_position = 1;
  look.m_bgColor = colors.segbackgroundColor;
  look.m_btnSlideBgName = "segment_bg2.png";
  look.m_btnSlideColor = colors.segselectedColor;
  look.m_btnSlideSize = {width / 3, 2};
  look.m_btnTitleColor = colors.segunselectedColor;
  look.m_btnSpace = 0;
  look.m_btnSize = {width / 3, 30};
  look.m_btnPoint = {0, 0};
  look.m_btnBgPoint = {0, kSegmentHeight};
  segmentView_ = std::make_shared<JWSegmentView>(
      plat::Rect{{0, headerView_->frame().maxY()}, {width, kSegmentHeight}}, look);
  segmentView_->setBackgroundColor(plat::Color::whiteColor());
  segmentView_->setSegmentSelectDelegate(
      std::static_pointer_cast<JWSegmentDelegate>(self<CourseMainViewController>()));
  mainScrollView_->addSubview(segmentView_);
  // The order brief, catalogue, answers has to match the pages from left to right, because
  // jwSegmentSelectBtn turns a segment into page 0, 1 or 2 and scrollViewDidEndDecelerating turns
  // the page back into a segment.
  segmentView_->setBtnMsgArray({{kBriefSegment, localStringByKey("ls_simple_introduction")},
                                {kCatalogSegment, localStringByKey("ls_catagory")},
                                {kAnswerSegment, localStringByKey("ls_answer")}});
  segmentView_->showJWSegment();
  segmentView_->setBtnSelect(kCatalogSegment);
  segmentView_->setBtnTitleColor(colors.segselectedColor, plat::kStateSelected);
  auto separator = std::make_shared<plat::ImageView>(imageFrombundle("separator"));
  separator->setFrame({{0, kSegmentHeight - 1}, {width, 0.5}});
  segmentView_->addSubview(separator);
}

// Needs the header and the segment bar in place, since the pages get the height that remains below
// them. With a main view of 667, a bar of 40, a header of 211 and an inset of 20, that is 667 - 40
// - 211 - 20 = 396.
void CourseMainViewController::initContentSrollView() {
  const double width = view()->frame().size.width;
  const double pageHeight = mainScrollView_->frame().size.height - segmentView_->frame().size.height -
                            headerView_->frame().size.height - topInset();
  contentScrollView_ =
      std::make_shared<plat::ScrollView>(plat::Rect{{0, segmentView_->frame().maxY()}, {width, pageHeight}});
  contentScrollView_->setContentSize({3 * width, pageHeight});
  contentScrollView_->setPagingEnabled(true);
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setBounces(false);
  contentScrollView_->setScrollIndicatorInsets({});
  contentScrollView_->setDelegate(
      std::static_pointer_cast<plat::ScrollViewDelegate>(self<CourseMainViewController>()));
  mainScrollView_->addSubview(contentScrollView_);

  const auto me = self<CourseMainViewController>();
  pagesCourseId_ = courseId_;
  // Page screens from an earlier call are detached from this controller before their pointers are
  // replaced; afterwards these members no longer lead to them.
  if (infoVC_) infoVC_->removeFromParentViewController();
  if (detailCtrl_) detailCtrl_->removeFromParentViewController();
  infoVC_ = ZUQScreenFactory::screenNamed(
      kBriefClass,
      {{"parentType", Value(parentType_)}, {"courseId", Value(courseId_)}, {"delegate", Value(me)}});
  if (!infoVC_) infoVC_ = std::make_shared<plat::ViewController>();
  // Must follow the assignment of infoVC_, because it sends its message to that screen.
  judgeWhetherShowCommentBtn();
  infoVC_->view()->setFrame({{0, 0}, {width, pageHeight}});
  // The pages are the course home's children, so they hear of its navigation and presentation.
  addChildViewController(infoVC_);
  contentScrollView_->addSubview(infoVC_->view());

  detailCtrl_ = std::make_shared<CourseDetailViewController>();
  // These go in before view() is first called below. That call loads the view and builds the
  // table, which would otherwise be built without the course's ids and entity.
  detailCtrl_->parentType = parentType_;
  detailCtrl_->targetId = targetId_;
  detailCtrl_->courseId = courseId_;
  detailCtrl_->entity = entity_;
  // Its view's loading builds its table: a second signal laid another table under it.
  detailCtrl_->view()->setFrame({{width, 0}, {width, pageHeight}});
  // The table's height is set to the page's by hand before it is told which course to load.
  // Without a table the whole step is skipped.
  if (const auto& table = detailCtrl_->tableViewCourseMain()) {
    auto frame = table->frame();
    frame.size.height = pageHeight;
    table->setFrame(frame);
    detailCtrl_->tellTable("loadData:", Value(courseId_));
    detailCtrl_->setTableValue(Value(me), "cellDelegate");
  }
  addChildViewController(detailCtrl_);
  contentScrollView_->addSubview(detailCtrl_->view());

  // A class that is unknown, or that is no view, leaves null after the cast, and an empty view
  // takes the third page.
  faqView_ = std::dynamic_pointer_cast<plat::View>(plat::ClassFactory::shared().create(kFaqClass));
  if (!faqView_) faqView_ = std::make_shared<plat::View>();
  faqView_->setFrame({{2 * width, 0}, {width, pageHeight}});
  setKey(faqView_, Value(courseId_), "courseId");
  setKey(faqView_, Value(targetId_), "targetId");
  setKey(faqView_, Value(parentType_), "parentType");
  setKey(faqView_, Value(me), "delegate");
  contentScrollView_->addSubview(faqView_);

  // Opens on the middle page, the catalogue, to agree with the segment that initSegmentView
  // selected.
  contentScrollView_->setContentOffset({width, 0}, true);
}

// Hides the comment button for the listed course types. For other types it sends nothing, so it
// does not bring back a button hidden earlier.
void CourseMainViewController::judgeWhetherShowCommentBtn() {
  switch (courseMainType_) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
      tell(infoVC_, "setIsHiddenCommentBtn:", Value(true));
      break;
    default:
      break;
  }
}

void CourseMainViewController::jwSegmentSelectBtn(long long bankId) {
  // curListTag_ holds the distance from the catalogue segment, 0 for the catalogue itself. Adding
  // kCatalogSegment gives back the segment now chosen, so a second tap on it ends here without
  // another analytics event or scroll.
  if (bankId == curListTag_ + kCatalogSegment) {
    writeDebugWindow(0, "[%@ %d]\t%@ ", {"CourseMainViewController.m", "0", "点击相同的按钮"});
    return;
  }
  curListTag_ = bankId - kCatalogSegment;
  double page = 0;
  switch (bankId) {
    case kCatalogSegment:
      analytics("EL_pulic_learn1_catalog", "EL_train_learn1_catalog", "EL_career_learn1_catalog", "目录");
      page = 1;
      break;
    case kAnswerSegment:
      analytics("EL_pulic_learn1_question", "EL_train_learn1_question", "EL_career_learn1_qa", "问答");
      page = 2;
      break;
    case kBriefSegment:
      analytics("EL_pulic_learn1_brief", "EL_train_learn1_brief", "EL_career_learn1_brief", "简介");
      page = 0;
      break;
    default:
      return;
  }
  // The page index times the width gives the offset: at a width of 375 the answers page lies at 2
  // * 375 = 750.
  if (contentScrollView_) contentScrollView_->setContentOffset({page * view()->frame().size.width, 0}, true);
}

// Carries a swipe over to the segment bar; scroll views other than the pager are passed over. At a
// width of 375 the resting offsets 0, 375 and 750 pick brief, catalogue and answers, and an offset
// beyond 750 changes nothing.
void CourseMainViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (&scrollView != contentScrollView_.get() || !segmentView_) return;
  const double x = scrollView.contentOffset().x;
  const double width = view()->frame().size.width;
  if (x <= 0)
    segmentView_->setBtnSelect(kBriefSegment);
  else if (x <= width)
    segmentView_->setBtnSelect(kCatalogSegment);
  else if (x <= 2 * width)
    segmentView_->setBtnSelect(kAnswerSegment);
}

// Follows the list inside the questions page, which is fetched by key on each call, and ignores
// the pager, which reports here too. For a list 400 high, an offset above 400 switches the page to
// its full-screen type, and 400 or less switches it back.
void CourseMainViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (!faqView_) return;
  const auto list = faqView_->valueForKey("myTableView").as<plat::ScrollView>();
  if (!list || list.get() != &scrollView) return;
  tell(faqView_,
       "setIsFullScreenType:", Value(scrollView.contentOffset().y > scrollView.frame().size.height));
  fitFaqPage();
}

// Gives the pager's full height unless the enrolment bar is up, in which case the page stops at
// the bar's top. With pages 396 high starting at y 271 and a bar at 627, that is min(396, 627 -
// 271) = 356. The outer max keeps the result from going below 0. contentScrollView_ must not be
// null here; fitFaqPage checks it.
double CourseMainViewController::faqPageHeight() {
  const double height = contentScrollView_->frame().size.height;
  // A bar taken off the screen keeps its pointer, so its superview tells whether it is showing.
  if (!bottomView_ || !bottomView_->superview()) return height;
  // The bar's frame is in view()'s coordinates, so the pager's rectangle is converted to them
  // before the two are subtracted.
  const plat::Rect pages = contentScrollView_->convertRectTo(contentScrollView_->bounds(), view().get());
  return std::max(0.0, std::min(height, bottomView_->frame().origin.y - pages.origin.y));
}

void CourseMainViewController::fitFaqPage() {
  // The questions page ends above the enrolment bar while it shows, so its floating medal does
  // not lie under 报名课程.
  if (!faqView_ || !contentScrollView_) return;
  const double width = contentScrollView_->frame().size.width;
  // The four numbers are x, y, width and height. x stays at 2 * width so that the page keeps its
  // third place in the pager.
  tell(faqView_,
       "resizeThemeView:", Value::array({Value(2 * width), Value(0), Value(width), Value(faqPageHeight())}));
}

// Leaves the full-screen type first and then scrolls the list to its top; a missing page or list
// is passed over.
void CourseMainViewController::onReturnTopButtonPressed() {
  tell(faqView_, "setIsFullScreenType:", Value(false));
  if (const auto list = faqView_ ? faqView_->valueForKey("myTableView").as<plat::ScrollView>() : nullptr)
    list->setContentOffset({0, 0}, true);
}

void CourseMainViewController::showQAdetail(const plat::ViewControllerPtr& screen) {
  if (const auto nav = navigationController(); nav && screen) nav->pushViewController(screen, true);
}

void CourseMainViewController::stopMovie() {
  if (myCtrl_) myCtrl_->_pauseMoviePlay();
}

// Acts for parentType_ 1 only. The status success_enroll opens the resources and takes the bar
// down; anything else, a null brief included, puts the bar up.
void CourseMainViewController::updateBottomEnrollMsg(const plat::Value& brief) {
  if (parentType_ != 1) return;
  if (!brief.isNull() && brief["enroll_status"].stringValue() == "success_enroll") {
    canReadCourseResource_ = true;
    if (bottomView_) bottomView_->removeFromSuperview();
    fitFaqPage();
    // An evaluation that is already there hides the comment button; a null one sends false.
    tell(infoVC_, "setIsHiddenCommentBtn:", Value(!brief["evaluate"].isNull()));
    return;
  }
  updateBottomEnrollView();
}

// The old bar is removed first, so repeated calls do not stack bars. On a screen 667 high the new
// one starts at y 627. fitFaqPage comes last because it measures against the new bar's frame and
// superview.
void CourseMainViewController::updateBottomEnrollView() {
  if (bottomView_) bottomView_->removeFromSuperview();
  const double width = view()->frame().size.width;
  const double height = plat::Screen::main().bounds().size.height;
  bottomView_ = std::make_shared<plat::View>(plat::Rect{{0, height - 40}, {width, 40}});
  bottomView_->setBackgroundColor(plat::Color::clearColor());
  view()->addSubview(bottomView_);
  auto button = std::make_shared<plat::Button>(plat::Rect{{10, 5}, {width - 20, 30}});
  button->setTitle(localStringByKey("ls_sign_course"));
  button->setBackgroundImage(imageFrombundle("btn_blue_normal"));
  button->setBackgroundImage(imageFrombundle("btn_blue_click"), plat::kStateHighlighted);
  std::weak_ptr<CourseMainViewController> weakMe = self<CourseMainViewController>();
  button->addTarget(
      [weakMe](plat::Control&) {
        if (const auto me = weakMe.lock()) me->enrollOpenCourse();
      },
      plat::kTouchUpInside);
  bottomView_->addSubview(button);
  fitFaqPage();
}

// The event is sent before the login check, so a tap by someone not logged in is counted too. Such
// a tap ends at the login page and sends no enrolment request.
void CourseMainViewController::enrollOpenCourse() {
  KQPWendel::instance()->triggerEvent(Value(), kAnalyticsEvent,
                                      Value::dictionary({{"operate_name", Value("ele_public_apply")},
                                                         {"operate_param", Value("公开课报名")}}));
  if (!UCManager::isAuthenticated()) {
    openLoginPage();
    return;
  }
  JWHudUtility::sharedInstance()->showIndicatorWithText("", view());
  // Stops observing the model of an earlier tap, so the screen listens to the newest request
  // alone.
  if (singleCourseEnrollModel_) singleCourseEnrollModel_->removeObserver(this);
  singleCourseEnrollModel_ =
      appfw::Model::modelWithObserver<SingleCourseEnrollModel>(self<CourseMainViewController>());
  singleCourseEnrollModel_->getDataBydSingleCourseId(courseId_);
}

// Puts the model into the dictionary that the other overload reads, so both sources follow the
// same rules. A missing evaluation becomes a null value, on which that overload decides about the
// comment button.
void CourseMainViewController::updateBottomEnrollMsg(CourseBriefModel& brief) {
  const auto evaluate = brief.evaluate();
  updateBottomEnrollMsg(Value::dictionary(
      {{"enroll_status", Value(brief.enroll_status())},
       {"evaluate", evaluate ? Value(std::static_pointer_cast<plat::Object>(evaluate)) : Value()}}));
}

// A missing entity and hours of 0 both count as unknown. With 12 hours held, the header stays as
// it is.
void CourseMainViewController::briefCouldNotLoad() {
  // Hours the opener gave are what the page last knew of the person's progress; none is no zero.
  const bool hoursKnown = entity_ && entity_->CourseHour().doubleValue() > 0;
  if (!hoursKnown && headerView_) headerView_->showProgressNotLoaded();
}

// Lays the incoming figures over a copy of the held ones, and a null incoming value keeps the old
// one. Held Name "A" and CourseHour 10, met by CourseHour 12 without a Name, give "A" and 12. The
// header is refilled from the result.
void CourseMainViewController::updateEntity(const std::shared_ptr<CourseEntity>& entity) {
  if (!entity) return;
  // The brief knows only these figures: the course's id and the rest stay.
  auto merged = std::make_shared<CourseEntity>();
  const Value held = entity_ ? entity_->toDictionary() : Value();
  for (const auto& [key, value] : held.dictionaryItems())
    merged->setValue(key, value);
  for (const char* key : {"UserHour", "CourseHour", "LogoUrl", "Name"})
    if (!entity->value(key).isNull()) merged->setValue(key, entity->value(key));
  entity_ = merged;
  if (headerView_) headerView_->fillData(entity_);
}
