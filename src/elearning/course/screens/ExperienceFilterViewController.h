#pragma once
// The page a course chooser opens when a course was picked to filter the shared learning
// experiences: the course name as title, a back button, and the experience list of the course as
// a child screen once one is handed in (setExperiencePublicVC). It uses the system navigation bar.

#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"

class ExperienceFilterViewController : public BaseViewController {
 public:
  std::string className() const override { return "ExperienceFilterViewController"; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void leftButtonPress();
  // Nothing to load of its own: the hosted list loads itself.
  void loadData() {}

  // "0" once the views exist when the opener set none.
  const std::string& courseId() const { return courseId_; }
  void setCourseId(std::string id) { courseId_ = std::move(id); }
  const std::string& courseName() const { return courseName_; }
  void setCourseName(std::string name) { courseName_ = std::move(name); }
  // Kept for the hosted list; the page itself does not read it.
  const std::string& courseUrl() const { return courseUrl_; }
  void setCourseUrl(std::string url) { courseUrl_ = std::move(url); }
  // The hosted list becomes a child screen filling the page; a previous one is detached first.
  const std::shared_ptr<plat::ViewController>& experiencePublicVC() const { return experiencePublicVC_; }
  void setExperiencePublicVC(std::shared_ptr<plat::ViewController> list);

 private:
  void detachList();

  std::string courseId_;
  std::string courseName_;
  std::string courseUrl_;
  std::shared_ptr<plat::ViewController> experiencePublicVC_;
};
