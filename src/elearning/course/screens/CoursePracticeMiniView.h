#pragma once
// The preview panel of the course home's player area while a tapped resource loads: the title, a
// loading text and a spinning indicator over the resource's kind icon. For an exercise the course
// home then fills in the exercise's facts and stops the loading, and the enter button starts the
// exercise: from the downloaded copy when the resource's download has finished, else from the
// server when online. The answer screen it builds goes to the delegate, which pushes it.
//
// The course home makes it by class name and drives it by key (the properties below, "delegate")
// and by selector ("setTitleText:", "setCountText:", "setResourceType:", "startLoading",
// "stopLoading").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "appframework/Message.h"
#include "elearning/downloads/JWDownload/JWDownloadInfo.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/shell/ui/CMActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class CoursePracticeMiniView;

class CoursePracticeMiniViewDelegate {
 public:
  virtual ~CoursePracticeMiniViewDelegate() = default;
  virtual bool answersPreView() const { return false; }
  virtual void preView(CoursePracticeMiniView& /*panel*/, const plat::ViewControllerPtr& /*screen*/) {}
};

class CoursePracticeMiniView : public plat::View, public appfw::MessageResponder {
 public:
  static constexpr const char* kClassName = "CoursePracticeMiniView";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr long kActivityTag = 10086;
  static constexpr double kFadeSeconds = 0.3;

  static std::shared_ptr<CoursePracticeMiniView> create(plat::Rect frame = {{0, 0}, {320, 180}});
  explicit CoursePracticeMiniView(plat::Rect frame);
  ~CoursePracticeMiniView() override;
  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void setResourceType(std::int64_t type);
  void startLoading();
  void stopLoading();
  void enterStudyBtnPress();
  void exerciseStart(bool start);
  void getExerciseCacheData(const JWDownloadInfo& task, bool isStart);
  void pushAnswerViewCtrl(const plat::Value& info);
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  std::weak_ptr<CoursePracticeMiniViewDelegate> delegate;
  std::optional<std::string> taskId;
  plat::Value unitResourceId;
  std::int64_t targetId = 0;
  std::int64_t courseId = 0;
  std::int64_t catalogId = 0;
  plat::Value exerciseType;
  plat::Value exerciseStatus, rigntCount, totoalCount, doneCount;
  std::string answerTitle;
  std::string catalogTitle;
  std::int64_t answerCount = 0;
  std::string summary;

  const std::shared_ptr<plat::ImageView>& imageViewBg() const { return imageViewBg_; }
  const std::shared_ptr<plat::Label>& labelTitle() const { return labelTitle_; }
  const std::shared_ptr<plat::Label>& labelPraticeCount() const { return labelPraticeCount_; }
  const std::shared_ptr<CMActivityIndicatorView>& activityView() const { return activityView_; }
  const std::shared_ptr<plat::Button>& btnEnterStudy() const { return btnEnterStudy_; }
  const std::shared_ptr<plat::ImageView>& ImageViewType() const { return imageViewType_; }
  const std::string& typeImage() const { return typeImage_; }
  const std::shared_ptr<ExerciseStartModel>& exerciseStartModel() const { return exerciseStartModel_; }

 protected:
  void layoutSubviews() override;

 private:
  void build();
  std::shared_ptr<CoursePracticeMiniView> me();

  std::shared_ptr<plat::ImageView> imageViewBg_;
  std::shared_ptr<plat::Label> labelTitle_;
  std::shared_ptr<plat::Label> labelPraticeCount_;
  std::shared_ptr<CMActivityIndicatorView> activityView_;
  std::shared_ptr<plat::Button> btnEnterStudy_;
  std::shared_ptr<plat::ImageView> imageViewType_;
  std::string typeImage_;
  std::shared_ptr<ExerciseStartModel> exerciseStartModel_;
};
