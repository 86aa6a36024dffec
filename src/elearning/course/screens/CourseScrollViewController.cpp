/*
 * Pages endlessly through a list of courses with just three page controllers, the middle one
 * showing the active course and the outer two its neighbours. Scrolling becomes an offset ratio;
 * past half a page the ratio is shifted by one, the controllers rotate and reloadData() fills
 * those whose course no longer fits. The course list, the active index, the ratio and the order of
 * the controllers are shared by these steps and must change together. The pager also fetches the
 * active course's hour settings, which decide whether the tips button shows, and hides its bar and
 * stops paging while a page has a resource open.
 */
#include "elearning/course/screens/CourseScrollViewController.h"

#include <algorithm>

#include "elearning/course/screens/CourseMainPage.h"
#include "elearning/course/screens/StudyTipViewController.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/NotificationCenter.h"

using plat::Value;

namespace {

// reloadData() maps the neighbours -1, 0 and 1 to positions 0, 1 and 2, so this count cannot
// change on its own.
constexpr std::size_t kPageCount = 3;

// Pages are driven by key because the factory may have supplied any controller class; an error
// from setting the key is dropped.
void setPageKey(const plat::ViewControllerPtr& page, const Value& value, std::string_view key) {
  plat::Error ignored;
  if (page) page->setValueForKey(value, key, &ignored);
}

// A page that does not know the selector is skipped, which lets the plain fallback controller take
// part in the same calls.
void tellPage(const plat::ViewControllerPtr& page, std::string_view selector, const Value& param = Value()) {
  if (page && page->respondsToSelector(selector)) page->performSelector(selector, Value(), param);
}

std::int64_t pageCourseId(const plat::ViewControllerPtr& page) {
  return page ? page->valueForKey("courseId").integerValue() : 0;
}

void debugLine(const char* text) {
  writeDebugWindow(0, "[%@ %d]\t%@ ", {"CourseScrollViewController.m", "0", text});
}

}  // namespace

// Order matters for callers setting these keys: activeIndex is checked against the list already
// held and reloads at once, using targetId. Set targetId and courseArray first.
const plat::KeyTable& CourseScrollViewController::classKeys() {
  using S = CourseScrollViewController;
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&BaseViewController::classKeys());
    keys.add<S>(
        "targetId", [](const S& s) { return s.targetId_; }, [](S& s, const Value& v) { s.targetId_ = v; });
    keys.add<S>(
        "courseArray",
        [](const S& s) {
          std::vector<Value> list;
          for (const auto& course : s.courseArray_)
            list.emplace_back(course);
          return Value(std::move(list));
        },
        [](S& s, const Value& v) {
          // A value that yields no course leaves the present list in place, so the list cannot be
          // emptied through this key.
          auto courses = coursesOf(v);
          if (!courses.empty()) s.courseArray_ = std::move(courses);
        });
    keys.add<S>(
        "activeIndex", [](const S& s) { return Value(s.activeIndex_); },
        [](S& s, const Value& v) {
          // With three courses only 0 to 2 are accepted; another index is dropped without a
          // change. Before the views exist an accepted index is just stored for the pages, and
          // they are filled by a later reload.
          const auto index = v.integerValue();
          if (index >= 0 && index < static_cast<long long>(s.courseArray_.size())) s.setActiveIndex(index);
        });
    return keys;
  }();
  return table;
}

const plat::SelectorTable& CourseScrollViewController::classSelectors() {
  using S = CourseScrollViewController;
  static const plat::SelectorTable table = [] {
    plat::SelectorTable selectors(nullptr);
    // The parameter is either a two-item array of courses and index, or a dictionary with
    // "courseArr" or "courseArray" and "index" or "atIndex". A missing index becomes -1, which
    // showCourseArr() refuses.
    selectors.add("showCourseArr:atIndex:", [](plat::Object& self, const Value&, const Value& param) {
      const bool pair = param.isArray() && param.arrayItems().size() == 2;
      const Value& courses = pair                           ? param.arrayItems()[0]
                             : !param["courseArr"].isNull() ? param["courseArr"]
                                                            : param["courseArray"];
      const Value& index = pair                       ? param.arrayItems()[1]
                           : !param["index"].isNull() ? param["index"]
                                                      : param["atIndex"];
      static_cast<S&>(self).showCourseArr(coursesOf(courses), index.isNull() ? -1 : index.integerValue());
      return Value();
    });
    selectors.add("reloadData", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).reloadData();
      return Value();
    });
    selectors.add("popViewCtrl", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).popViewCtrl();
      return Value();
    });
    return selectors;
  }();
  return table;
}

// Takes course objects as they are and builds courses from dictionaries. Other items are left out,
// which shifts the later positions: in a list of course, number, course, the second course ends up
// at index 1, and indexes count in the resulting list.
std::vector<std::shared_ptr<CourseEntity>> CourseScrollViewController::coursesOf(const Value& list) {
  std::vector<std::shared_ptr<CourseEntity>> courses;
  for (const auto& item : list.arrayItems()) {
    auto course = item.as<CourseEntity>();
    if (!course && item.isDictionary()) course = appfw::ActiveObject::fromDictionaryAs<CourseEntity>(item);
    if (course) courses.push_back(std::move(course));
  }
  return courses;
}

// ---- Board signals ---------------------------------------------------------------------------

void CourseScrollViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadDatas();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // The pager draws its own bar over the pages.
      hideNavigationBarAnimated(false);
      break;
    case appfw::BoardSignal::DID_APPEAR: {
      const auto linkin = ZUQLinkinInfo::shareInstance();
      // A launch from another app that still has to navigate fills the pages itself.
      if (!linkin->inTime.empty() && linkin->needNav) break;
      reloadData();
      break;
    }
    case appfw::BoardSignal::FREE_DATAS:
      debugLine("freeDatas");
      // The pages were given the pager as their delegate, so the link is cut here before they can
      // outlive it.
      for (const auto& page : contents_)
        setPageKey(page, Value(), "delegate");
      plat::NotificationCenter::defaultCenter()->removeObserver(this);
      break;
    case appfw::BoardSignal::DELETE_VIEWS:
      debugLine("viewDidUnload");
      break;
    default:
      break;
  }
}

void CourseScrollViewController::createViews() {
  const auto bar = navigationView();
  bar->setLeftBtnTitle(" ", "nav_back", "nav_back_hover", kBackTag);
  bar->setRightBtnTitle("", "course_topTips", "course_topTips_click", 0);
  if (const auto& tips = bar->m_rightBtn()) {
    tips->setImage(bar->foregroundGlyph("course_topTips_click", true), plat::kStateSelected);
    // Stays hidden until the hour settings arrive; ApiRoutine() then decides.
    tips->setHidden(true);
    // The button opens the study tips of the middle course; its tag stays 0, so the bar's own
    // report of the tap changes nothing.
    std::weak_ptr<CourseScrollViewController> weakMe = self<CourseScrollViewController>();
    // The button belongs to the pager's own bar, so a strong reference held in its action would
    // keep the pager alive in a cycle.
    tips->addTarget(
        [weakMe](plat::Control&) {
          if (const auto me = weakMe.lock()) me->showStudyTip();
        },
        plat::kTouchUpInside);
  }

  const auto bounds = view()->bounds();
  const double width = bounds.size.width;
  scrollView_ = std::make_shared<plat::ScrollView>(bounds);
  // Three page widths side by side. At rest the offset is one width, which leaves a full page to
  // drag to on either side.
  scrollView_->setContentSize({width * kPageCount, bounds.size.height});
  scrollView_->setBackgroundColor(plat::Color::whiteColor());
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setDelegate(
      std::static_pointer_cast<plat::ScrollViewDelegate>(self<CourseScrollViewController>()));
  view()->addSubview(scrollView_);
  view()->bringSubviewToFront(bar);

  contents_.clear();
  for (std::size_t i = 0; i < kPageCount; ++i) {
    // A plain controller replaces a page the factory could not make, since reloadData() fills
    // pages only when exactly three exist and fillPage() uses them without a null check.
    auto page = std::dynamic_pointer_cast<plat::ViewController>(
        plat::ClassFactory::shared().create(kCourseMainViewControllerClass));
    if (!page) page = std::make_shared<plat::ViewController>();
    setPageKey(page, Value(std::static_pointer_cast<plat::Object>(shared_from_this())), "delegate");
    // Only the controller is attached here. Its view is not touched until fillPage() has given it
    // a course.
    addChildViewController(page);
    contents_.push_back(std::move(page));
  }
  setPaging(true);
  scrollView_->setContentOffset({width + width * offsetRadio_, 0});
}

void CourseScrollViewController::loadDatas() {
  debugLine("loadDatas");
  if (!lastStudyCourse_) lastStudyCourse_ = std::make_shared<LastStudyCourse>();
  // A single course would be its own neighbour on both sides, so there is nothing to page to.
  if (courseArray_.size() < 2) setPaging(false);
  observe();
}

void CourseScrollViewController::observe() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto me = self<CourseScrollViewController>();
  // The blocks hold a raw pointer and must not outlive the pager; FREE_DATAS removes them.
  center->addObserver(me, "CourseMainClose_msgCenter", [raw = me.get()](const plat::Notification& n) {
    raw->courseMainViewCloseResourse(n.object);
  });
  center->addObserver(me, "showTaskRemindView_msgCenter",
                      [raw = me.get()](const plat::Notification&) { raw->setPaging(false); });
  center->addObserver(me, "closeTaskRemindView_msgCenter",
                      [raw = me.get()](const plat::Notification&) { raw->setPaging(true); });
}

// Leaves the pager's three pages out of the base class's list, while other children, such as an
// overlay, stay in it.
std::vector<std::shared_ptr<plat::ViewController>> CourseScrollViewController::appearanceChildren() {
  auto children = BaseViewController::appearanceChildren();
  std::erase_if(children, [this](const plat::ViewControllerPtr& child) {
    return std::find(contents_.begin(), contents_.end(), child) != contents_.end();
  });
  return children;
}

void CourseScrollViewController::setPaging(bool on) const {
  if (scrollView_) scrollView_->setScrollEnabled(on);
}

std::shared_ptr<plat::Button> CourseScrollViewController::tipsButton() const {
  return navigationView() ? navigationView()->m_rightBtn() : nullptr;
}

// ---- Opening and paging ----------------------------------------------------------------------

void CourseScrollViewController::showCourseArr(std::vector<std::shared_ptr<CourseEntity>> courses,
                                               long long index) {
  // Checked before the list is taken over, so a refused call, which includes one with an empty
  // list, leaves the current courses untouched.
  if (index < 0 || index >= static_cast<long long>(courses.size())) return;
  courseArray_ = std::move(courses);
  setActiveIndex(index);
}

// Closes the list into a ring, for one step beyond either end only: with five courses -1 becomes 4
// and 5 becomes 0, but 6 comes back unchanged. For an empty list -1 stays -1, so callers still
// check the range.
long long CourseScrollViewController::validIndexValue(long long index) const {
  const auto count = static_cast<long long>(courseArray_.size());
  if (index == -1) return count - 1;
  if (index == count) return 0;
  return index;
}

// The ratio is the distance from the middle page in page widths. Take a width of 320 and an offset
// of 500: the ratio is 0.5625, which passes 0.5 and becomes -0.4375, and the next course becomes
// active. reloadData() then moves the offset to 180, where the same page, now in the middle,
// appears at the same place on screen.
void CourseScrollViewController::setOffsetRadio(double radio) {
  // Setting the content offset can report a scroll back into this method; the ratio is stored
  // before that, so an equal one ends here.
  if (radio == offsetRadio_) return;
  offsetRadio_ = radio;
  const double width = scrollView_ ? scrollView_->frame().size.width : 0;
  if (scrollView_) scrollView_->setContentOffset({width + width * radio, 0});
  if (offsetRadio_ > 0.5) {
    // Has to be shifted before setActiveIndex(), which reads the sign to choose the direction of
    // rotation and reloads with the new ratio.
    offsetRadio_ -= 1;
    setActiveIndex(validIndexValue(activeIndex_ + 1));
  } else if (offsetRadio_ < -0.5) {
    offsetRadio_ += 1;
    setActiveIndex(validIndexValue(activeIndex_ - 1));
  }
}

// Rotating keeps pages that already show a needed course. Going from course 1 to 2 of five, pages
// holding 0, 1, 2 become 1, 2, 0, and reloadData() then only has to refill the last one with
// course 3.
void CourseScrollViewController::setActiveIndex(long long index) {
  if (index == activeIndex_) return;
  const auto count = contents_.size();
  if (count > 1) {
    if (offsetRadio_ < 0) {
      // Forward: the first page goes round to the end.
      for (std::size_t k = 0; k + 1 < count; ++k) {
        std::swap(contents_[k], contents_[k + 1]);
        placePage(k);
        placePage(k + 1);
      }
    } else {
      // Backward, the last page goes round to the front: pages A, B, C become A, C, B and then C,
      // A, B. A jump made with no drag under way also comes through here, and the reload corrects
      // pages whose course does not match.
      for (std::size_t k = count - 1; k >= 1; --k) {
        std::swap(contents_[k], contents_[k - 1]);
        placePage(k);
        placePage(k - 1);
      }
    }
  }
  activeIndex_ = index;
  reloadData();
}

// Puts a page at its slot, for example x = 640 for position 2 at a width of 320. A page whose view
// is not loaded is left alone, because asking for the view would build it before it has a course.
void CourseScrollViewController::placePage(std::size_t position) const {
  const auto& page = contents_[position];
  if (!page || !page->isViewLoaded() || !scrollView_) return;
  const auto bounds = scrollView_->frame();
  page->view()->setFrame({{bounds.size.width * static_cast<double>(position), 0}, bounds.size});
}

// ---- Filling the pages -----------------------------------------------------------------------

void CourseScrollViewController::reloadData() {
  loadCourseHourSettingData();
  const auto count = static_cast<long long>(courseArray_.size());
  const bool hasActive = activeIndex_ >= 0 && activeIndex_ < count;
  if (hasActive) {
    if (!lastStudyCourse_) lastStudyCourse_ = std::make_shared<LastStudyCourse>();
    lastStudyCourse_->saveLastStudyCourse(targetId_.integerValue(),
                                          courseArray_[activeIndex_]->Id().integerValue());
  }
  if (contents_.size() == kPageCount) {
    for (long long j = -1; j <= 1; ++j) {
      // With two courses both outer pages get the same one, as -1 and 2 wrap to 1 and 0 around
      // whichever is active.
      const auto index = validIndexValue(activeIndex_ + j);
      if (index < 0 || index >= count) continue;
      fillPage(static_cast<std::size_t>(j + 1), courseArray_[index], j == 0);
    }
  }
  if (scrollView_) {
    // The ratio is kept in the offset, so a reload in the middle of a drag does not snap the page
    // to rest.
    const double width = scrollView_->frame().size.width;
    scrollView_->setContentOffset({width + width * offsetRadio_, 0});
  }
}

// Does the work of reloadData() for the middle page alone; the neighbours keep what they show.
void CourseScrollViewController::loadData() {
  loadCourseHourSettingData();
  const auto count = static_cast<long long>(courseArray_.size());
  if (activeIndex_ < 0 || activeIndex_ >= count) return;
  if (!lastStudyCourse_) lastStudyCourse_ = std::make_shared<LastStudyCourse>();
  lastStudyCourse_->saveLastStudyCourse(targetId_.integerValue(),
                                        courseArray_[activeIndex_]->Id().integerValue());
  if (contents_.size() == kPageCount) fillPage(1, courseArray_[activeIndex_], true);
  if (scrollView_) {
    const double width = scrollView_->frame().size.width;
    scrollView_->setContentOffset({width + width * offsetRadio_, 0});
  }
}

void CourseScrollViewController::fillPage(std::size_t position, const std::shared_ptr<CourseEntity>& course,
                                          bool middle) {
  const auto& page = contents_[position];
  const auto id = course->Id().integerValue();
  // A page that is loaded and already has this course id is not reloaded, which is what makes the
  // rotation cheap. The comparison is by id only, so a changed entity with the same id does not
  // refill the page.
  if (!page->isViewLoaded() || pageCourseId(page) != id) {
    setPageKey(page, Value(id), "courseId");
    setPageKey(page, Value(course), "entity");
    setPageKey(page, Value(targetId_.integerValue()), "targetId");
    if (!page->isViewLoaded()) {
      // The page's views are built for the course it now has. The pager's bar names the course
      // and leads back: a page's own bar would only lie hidden under it.
      scrollView_->addSubview(page->view());
      if (const auto base = std::dynamic_pointer_cast<BaseViewController>(page);
          base && base->navigationView())
        base->navigationView()->setHidden(true);
      page->didMoveToParentViewController(this);
      // Needs the loaded view, hence after addSubview(); before that, placePage() would return
      // without doing anything.
      placePage(position);
    }
    tellPage(page, "reloadData");
  }
  // Outside the check above, because a rotated page keeps its course but changes its role: the
  // title follows the middle page, and only that page is told to receive notifications.
  if (middle) navigationView()->setTitle(course->Name(), std::nullopt);
  setPageKey(page, Value(middle), "receiveNotification");
}

// ---- Hour settings and the study tips --------------------------------------------------------

void CourseScrollViewController::loadCourseHourSettingData() {
  if (activeIndex_ < 0 || activeIndex_ >= static_cast<long long>(courseArray_.size())) return;
  // Each call makes a new model for the active course. The pager first stops observing the old
  // one, so that a late answer for the previous course does not set the tips button.
  if (myCourseHourSettingModel_) myCourseHourSettingModel_->removeObserver(this);
  myCourseHourSettingModel_ =
      appfw::Model::modelWithObserver<CourseHourSettingModel>(self<CourseScrollViewController>());
  myCourseHourSettingModel_->setCourseId(courseArray_[activeIndex_]->Id().stringValue());
  myCourseHourSettingModel_->loadCache();
  myCourseHourSettingModel_->getData();
}

void CourseScrollViewController::ApiRoutine(appfw::Message& message) {
  // Messages for other entity classes are ignored, as are states of the request that are neither
  // success nor failure.
  auto* routine = asApiRoutine(message);
  if (!routine || !myCourseHourSettingModel_ ||
      !routine->isResClass(myCourseHourSettingModel_->entityClassLevel1()))
    return;
  if (!routine->succeed() && !routine->failed()) return;
  const auto button = tipsButton();
  if (!button) return;
  const auto& settings = myCourseHourSettingModel_->dataArr();
  // Missing settings read as 0 for each figure, so a successful answer without data hides the
  // button.
  const auto number = [&](const plat::Value& (CourseHourSettingEntity::*field)() const) {
    return settings ? static_cast<float>((settings.get()->*field)().doubleValue()) : 0.0f;
  };
  const float practice = number(&CourseHourSettingEntity::PracticeToClassHour);
  const float video = number(&CourseHourSettingEntity::VideoToClassHour);
  const float doc = number(&CourseHourSettingEntity::DocToClassHour);
  if (routine->succeed())
    button->setHidden(practice == 0 && video == 0 && doc == 0);
  else
    button->setHidden(practice > 0 && video == 0 && doc == 0);
}

void CourseScrollViewController::showStudyTip() {
  if (activeIndex_ < 0 || activeIndex_ >= static_cast<long long>(courseArray_.size())) return;
  // An earlier tip is taken down first, so repeated taps do not stack them.
  if (myStudyTipViewCtr_) {
    myStudyTipViewCtr_->view()->removeFromSuperview();
    myStudyTipViewCtr_->removeFromParentViewController();
  }
  myStudyTipViewCtr_ =
      StudyTipViewController::showOver(*this, courseArray_[activeIndex_]->Id().stringValue());
}

// ---- The pages' resources --------------------------------------------------------------------

void CourseScrollViewController::courseMainView(CourseMainViewController&, const plat::Value&) {
  navigationView()->setHidden(true);
  setPaging(false);
}

// Compares object identity, so another course home showing the same course is not taken for one of
// the pages.
bool CourseScrollViewController::isOwnPage(const plat::Value& page) const {
  const auto object = page.as<plat::Object>();
  if (!object) return false;
  return std::any_of(contents_.begin(), contents_.end(),
                     [&](const plat::ViewControllerPtr& own) { return own.get() == object.get(); });
}

void CourseScrollViewController::courseMainViewCloseResourse(const plat::Value& page) {
  // Every course home posts its close; only the pager's own pages give the bar back.
  if (!isOwnPage(page)) return;
  navigationView()->setHidden(false);
  // Paging comes back only where there is a second course to go to, the same limit as in
  // loadDatas().
  setPaging(courseArray_.size() >= 2);
}

// Swaps the fresh entity into the list at the course with the same id. The pages are not refilled
// here, and an id that is not in the list changes only courseId_.
void CourseScrollViewController::updateMainCourse(const plat::Value&, const plat::Value& course) {
  const auto entity = course.as<CourseEntity>();
  if (!entity) return;
  courseId_ = entity->Id().stringValue();
  auto match = std::find_if(courseArray_.begin(), courseArray_.end(), [&](const auto& each) {
    return each->Id().integerValue() == entity->Id().integerValue();
  });
  if (match != courseArray_.end()) *match = entity;
}

// ---- Tracking and leaving --------------------------------------------------------------------

void CourseScrollViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (&scrollView != scrollView_.get()) return;
  const double width = scrollView.frame().size.width;
  // One width is subtracted because the middle page rests there: at a width of 320 an offset of
  // 320 gives 0 and 480 gives 0.5. The width check avoids a division by zero before layout.
  if (width > 0) setOffsetRadio(scrollView.contentOffset().x / width - 1);
}

void CourseScrollViewController::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  debugLine("touchesBegan");
  if (scrollView_) scrollViewDidScroll(*scrollView_);
  BaseViewController::touchesBegan(touches, event);
}

void CourseScrollViewController::defaultMsgCenter(long long tag) {
  if (tag != kBackTag) return;
  plat::NotificationCenter::defaultCenter()->post("backMyCourseCtrl");
  popViewCtrl();
}

// The settings model is let go and the pages are closed and silenced first, while the pager is
// still in place; the pop comes last.
void CourseScrollViewController::popViewCtrl() {
  if (myCourseHourSettingModel_) myCourseHourSettingModel_->removeObserver(this);
  for (const auto& page : contents_) {
    tellPage(page, "closeBtnPressAction");
    setPageKey(page, Value(false), "receiveNotification");
  }
  // Popping can release the navigation stack's reference to the pager, so this one keeps it alive
  // until the method returns.
  const auto keep = shared_from_this();
  if (const auto nav = navigationController()) nav->popViewController(true);
}
