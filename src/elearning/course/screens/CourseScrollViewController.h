#pragma once
// The course pager: every course of a study target's list as a whole course home, side by side.
// A swipe moves to the next or the previous course, wrapping round at both ends. Only three page
// screens exist (previous, current, next); they are recycled as the learner swipes, and a page is
// refilled only when the course it must show changes. The pager owns the bar (back, the middle
// course's name, the study-tips button when the course turns study into hours), remembers the
// course of the target shown last, and stops paging while a page shows a resource or a task
// reminder.
//
// Openers (by class name "CourseScrollViewController"): the key "targetId" (number), then the
// selector "showCourseArr:atIndex:" with either [courses, index] or {"courseArr": courses,
// "index": n}; courses are CourseEntity objects or their dictionaries. The keys "courseArray"
// and "activeIndex" do the same in two steps.
//
// The pages are course homes made by the class factory (class "CourseMainViewController"), set
// by key ("courseId", "entity", "targetId", "receiveNotification", "delegate") and told
// "reloadData" and "closeBtnPressAction". A page's view is built once it has a course, so no
// page ever loads a course that is not in the list. Pages hear no appearance of their own: the
// pager refills them when it appears.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/CourseEntity.h"
#include "elearning/course/model/CourseHourSettingModel.h"
#include "elearning/course/model/LastStudyCourse.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/ScrollView.h"

class StudyTipViewController;

class CourseScrollViewController : public BaseViewController,
                                   public CourseMainViewControllerDelegate,
                                   public plat::ScrollViewDelegate {
 public:
  static constexpr const char* kClassName = "CourseScrollViewController";
  static constexpr long long kBackTag = 1;

  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  // Tag 1 (back): "backMyCourseCtrl", then popViewCtrl; other tags do nothing.
  void defaultMsgCenter(long long tag) override;

  // When 0 <= index < count: the list, then the index activated; otherwise nothing changes.
  void showCourseArr(std::vector<std::shared_ptr<CourseEntity>> courses, long long index);
  // Rotates the pages so the one already showing the new course is the middle one, then
  // reloads; nothing when the index is the active one.
  void setActiveIndex(long long index);
  // Pager tracking in page widths from the middle page; past a half page the neighbour becomes
  // the active course at once.
  void setOffsetRadio(double radio);
  // -1 → count - 1, count → 0, any other value unchanged.
  long long validIndexValue(long long index) const;
  // Refills the three pages for the active index (a page keeps its state when its course is
  // unchanged); loadData refills the middle page only.
  void reloadData();
  void loadData();
  void loadCourseHourSettingData();
  // Closes every page's resource and leaves the screen.
  void popViewCtrl();
  // The study-tips overlay for the middle course (the tips button opens it).
  void showStudyTip();

  // The page delegate: a page opened a resource (bar hidden, paging frozen), or one of the
  // pages closed it (bar back, paging again with two or more courses).
  bool answersStudyResourse() const override { return true; }
  void courseMainView(CourseMainViewController& screen, const plat::Value& info) override;
  void courseMainViewCloseResourse(const plat::Value& page);
  // Replaces the list's course of the same Id (declared for the pages; none sends it).
  void updateMainCourse(const plat::Value& page, const plat::Value& course);

  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  // The pages hear no appearance of their own; a study-tips overlay does.
  std::vector<std::shared_ptr<plat::ViewController>> appearanceChildren() override;

  const plat::Value& targetId() const { return targetId_; }
  void setTargetId(plat::Value id) { targetId_ = std::move(id); }
  const std::vector<std::shared_ptr<CourseEntity>>& courseArray() const { return courseArray_; }
  long long activeIndex() const { return activeIndex_; }
  double offsetRadio() const { return offsetRadio_; }
  // Previous, middle and next page; empty before the views exist.
  const std::vector<plat::ViewControllerPtr>& contents() const { return contents_; }
  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const std::string& courseId() const { return courseId_; }
  const std::shared_ptr<CourseHourSettingModel>& myCourseHourSettingModel() const {
    return myCourseHourSettingModel_;
  }
  const std::shared_ptr<LastStudyCourse>& lastStudyCourse() const { return lastStudyCourse_; }
  const std::shared_ptr<StudyTipViewController>& myStudyTipViewCtr() const { return myStudyTipViewCtr_; }
  // The study-tips button of the bar.
  std::shared_ptr<plat::Button> tipsButton() const;

 private:
  void createViews();
  void loadDatas();
  void observe();
  void placePage(std::size_t position) const;
  void fillPage(std::size_t position, const std::shared_ptr<CourseEntity>& course, bool middle);
  void setPaging(bool on) const;
  bool isOwnPage(const plat::Value& page) const;
  static std::vector<std::shared_ptr<CourseEntity>> coursesOf(const plat::Value& list);

  plat::Value targetId_;
  std::vector<std::shared_ptr<CourseEntity>> courseArray_;
  long long activeIndex_ = 0;
  double offsetRadio_ = 0;
  std::vector<plat::ViewControllerPtr> contents_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::string courseId_;
  std::shared_ptr<CourseHourSettingModel> myCourseHourSettingModel_;
  std::shared_ptr<LastStudyCourse> lastStudyCourse_;
  std::shared_ptr<StudyTipViewController> myStudyTipViewCtr_;
};
