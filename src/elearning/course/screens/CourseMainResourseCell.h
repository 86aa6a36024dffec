#pragma once
// A resource row of the course catalogue: the study-state icon on the catalogue's timeline, the
// title, the kind button with the duration, page or question figure, and for videos and documents
// the download control that follows the row's download task. While a task may still change the
// cell polls the download manager once a second; the timer holds the cell weakly and gives up
// when no task turns up within kNoTaskPollLimit ticks, so a cell neither lives nor polls for ever.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"
#include "elearning/downloads/JWDownload/JWDownloadInfo.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CourseMainResourseCell;

class CourseMainResourseCellDelegate {
 public:
  virtual ~CourseMainResourseCellDelegate() = default;
  virtual void resourseCellDownloadClick(CourseMainResourseCell& cell, std::int64_t resourceId,
                                         std::int64_t type) = 0;
};

class CourseMainResourseCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "CourseMainResourseCell";
  static constexpr double kTitleSwitchWidth = 206;
  static constexpr int kNoTaskPollLimit = 30;
  static constexpr int kNoTask = -1;

  CourseMainResourseCell(Style style = Style::Default, std::string reuseIdentifier = kReuseIdentifier);
  ~CourseMainResourseCell() override;
  std::string className() const override { return "CourseMainResourseCell"; }

  // Fills from the row at the index path's row; nothing for no rows. The progress status (the
  // learner's record) overrides the catalogue's own state where it says learning or finished.
  void fillData(const std::vector<appfw::ActiveObjectPtr>& rows, plat::IndexPath indexPath,
                std::int64_t status, std::int64_t isLast);
  void setDownloadInfo(const std::shared_ptr<JWDownloadInfo>& info);
  void updateDownloadData();
  void setDownloadStatus(std::int64_t status);
  void setDownloadProgess(double progress);
  void resetIdleTimer();
  void stopIdleTimer();
  void idleTimerExceeded();
  void downloadClick();
  void setSelectedBackgroundColor(bool selected);

  // The state icon's image name, as chosen by the rules of fillData.
  static std::string stateImageName(std::int64_t catalogStatus, std::int64_t progressStatus);

  std::int64_t type = 0;
  std::int64_t resourseId = 0;
  std::weak_ptr<CourseMainResourseCellDelegate> delegate;
  const std::string& downloadKey() const { return downloadKey_; }
  bool isPolling() const { return idleTimer_ != nullptr; }
  const std::string& stateImage() const { return stateImage_; }

  const std::shared_ptr<plat::ImageView>& imageViewState() const { return imageViewState_; }
  const std::shared_ptr<plat::Label>& labName() const { return labName_; }
  const std::shared_ptr<plat::ImageView>& imageViewVertical() const { return imageViewVertical_; }
  const std::shared_ptr<plat::ImageView>& imageViewVerticalDown() const { return imageViewVerticalDown_; }
  const std::shared_ptr<plat::ImageView>& imageViewTask() const { return imageViewTask_; }
  const std::shared_ptr<plat::Button>& btnResources() const { return btnResources_; }
  const std::shared_ptr<plat::View>& viewSeparateLine() const { return viewSeparateLine_; }
  const std::shared_ptr<plat::Button>& btnDownload() const { return btnDownload_; }
  const std::shared_ptr<plat::Button>& btnSize() const { return btnSize_; }
  const std::shared_ptr<plat::View>& progressView() const { return progressView_; }
  const std::shared_ptr<plat::ImageView>& imageViewProgressBg() const { return imageViewProgressBg_; }
  const std::shared_ptr<plat::ImageView>& imageViewProgress() const { return imageViewProgress_; }

 protected:
  // A pressed row turns grey at once; on release or move the blue selection returns.
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesMoved(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) override;

 private:
  void endTouchHighlight();
  bool downloadable() const { return type == 1 || type == 2; }
  void showSize(std::int64_t fileSize);

  std::shared_ptr<plat::ImageView> imageViewState_;
  std::shared_ptr<plat::Label> labName_;
  std::shared_ptr<plat::ImageView> imageViewVertical_;
  std::shared_ptr<plat::ImageView> imageViewVerticalDown_;
  std::shared_ptr<plat::ImageView> imageViewTask_;
  std::shared_ptr<plat::Button> btnResources_;
  std::shared_ptr<plat::View> viewSeparateLine_;
  std::shared_ptr<plat::Button> btnDownload_;
  std::shared_ptr<plat::Button> btnSize_;
  std::shared_ptr<plat::View> progressView_;
  std::shared_ptr<plat::ImageView> imageViewProgressBg_;
  std::shared_ptr<plat::ImageView> imageViewProgress_;
  std::string downloadKey_;
  std::string stateImage_;
  std::shared_ptr<plat::Timer> idleTimer_;
  int ticksWithoutTask_ = 0;
  bool downloadWired_ = false;
};
