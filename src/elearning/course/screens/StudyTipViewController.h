#pragma once
// The study tips overlay: over a dimmed screen, a rounded panel "学习小贴士" with one swipeable
// page for each kind of study that earns hours in the course (videos, documents, exercises), as
// its hour settings say; the stored settings serve offline. A tap on the dimmed margin or the
// close button takes the overlay away.

#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/CourseHourSettingModel.h"
#include "elearning/course/screens/StudyTipView.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

class StudyTipViewController : public BaseViewController,
                               public plat::ScrollViewDelegate,
                               public plat::GestureRecognizerDelegate {
 public:
  // Taps this far inside the dimmed background's left and right, top and bottom edges close.
  static constexpr double kSideMargin = 15;
  static constexpr double kEndMargin = 114;

  std::string className() const override { return "StudyTipViewController"; }
  // The tips darken the whole window, the status bar too: the clock is drawn light.
  plat::StatusBarStyle preferredStatusBarStyle() const override { return plat::StatusBarStyle::LightContent; }

  // The overlay for the course over the host's view, held by the host until it closes.
  static std::shared_ptr<StudyTipViewController> showOver(plat::ViewController& host, std::string courseId);

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void loadData();
  // The page set (1-7) from the hour settings.
  void logicJudge();
  void refreshUI();
  // The text with line spacing 5 over its whole length, the label sized to fit and centred.
  static void adjustLineSpace_label(plat::Label& label, const std::string& labelText);
  void TapAction(plat::GestureRecognizer& recognizer);
  void close();
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

  const std::string& courseId() const { return courseId_; }
  void setCourseId(std::string id) { courseId_ = std::move(id); }
  int myState() const { return myState_; }
  const std::string& videoTipText() const { return videoTipText_; }
  const std::string& DocTipText() const { return DocTipText_; }
  const std::string& PracTipText() const { return PracTipText_; }
  const std::string& totalPracNum() const { return totalPracNum_; }
  const std::string& rightPraNum() const { return rightPraNum_; }
  const std::shared_ptr<plat::ScrollView>& studyTipView() const { return studyTipView_; }
  const std::shared_ptr<plat::PageControl>& studyTipPageC() const { return studyTipPageC_; }
  const std::shared_ptr<plat::ImageView>& studyTipViewBg() const { return studyTipViewBg_; }
  const std::shared_ptr<plat::ImageView>& tipBg() const { return tipBg_; }
  const std::shared_ptr<StudyTipView>& myStudyTipView1() const { return myStudyTipView1_; }
  const std::shared_ptr<StudyTipView>& myStudyTipView2() const { return myStudyTipView2_; }
  const std::shared_ptr<StudyTipView>& myStudyTipView3() const { return myStudyTipView3_; }
  const std::shared_ptr<plat::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<CourseHourSettingModel>& myCourseHourSettingModel() const {
    return myCourseHourSettingModel_;
  }
  // The pages the state shows, left to right.
  std::vector<std::shared_ptr<StudyTipView>> pagesOfState() const;

 private:
  void createViews();
  std::string practiceText() const;

  std::string videoTipText_;
  std::string DocTipText_;
  std::string PracTipText_;
  int myState_ = 1;
  std::shared_ptr<plat::ScrollView> studyTipView_;
  std::shared_ptr<plat::PageControl> studyTipPageC_;
  std::shared_ptr<plat::ImageView> studyTipViewBg_;
  std::shared_ptr<plat::ImageView> tipBg_;
  std::shared_ptr<StudyTipView> myStudyTipView1_;
  std::shared_ptr<StudyTipView> myStudyTipView2_;
  std::shared_ptr<StudyTipView> myStudyTipView3_;
  std::shared_ptr<plat::Button> closeButton_;
  std::string courseId_;
  std::shared_ptr<CourseHourSettingModel> myCourseHourSettingModel_;
  std::string totalPracNum_;
  std::string rightPraNum_;
};
