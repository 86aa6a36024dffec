#pragma once
// A row of the download list for a task that is not finished: its title, its status text (red
// for a failed or missing download), the downloaded and total size, a progress bar and a button
// that goes to the screen. While its timer runs the row re-reads its task from the download
// manager once a second, so it follows a running download without reloading the list. The timer
// runs for a task waiting, running, not yet started or missing its file, and stops for a
// finished, paused or failed one; a task that finishes while shown keeps it, and the row takes
// the finished layout. The timer does not keep the row alive: a discarded row stops refreshing.
//
// Its views come from the interface resource "DownloadingCell" (registerNib installs the
// built-in one). Main thread only.

#include <memory>
#include <string>

#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/downloads/Download/DownloadCellDelegate.h"
#include "elearning/downloads/JWDownload/JWDownloadInfo.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class DownloadingCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "DownloadingCell";
  static constexpr double kRefreshSeconds = 1.0;

  using plat::TableViewCell::TableViewCell;
  ~DownloadingCell() override;
  std::string className() const override { return "DownloadingCell"; }

  static double heightOfCell() { return 64; }
  // The last object of the interface resource named by the identifier, styled; nothing without
  // the resource.
  static std::shared_ptr<DownloadingCell> cellWithReuseIdentifier(const std::string& identifier);
  static void registerNib();

  void setDownloadInfo(const JWDownloadInfo& info);
  void updateDownloadData();
  void setDownloadStatus(int status);
  void setDownloadProgess(double progress);
  void setSelectMode(bool selectMode);
  // 2 selected, 1 not; other values change nothing.
  void setSelectStatus(long status);
  void downloadBtnPress(plat::Button& button);
  void resetIdleTimer();
  void stopIdleTimer();
  void idleTimerExceeded();

  std::shared_ptr<plat::ImageView> selectImageView() const { return selectImageView_.lock(); }
  std::shared_ptr<plat::View> containerView() const { return containerView_.lock(); }
  std::shared_ptr<plat::Label> titleLab() const { return titleLab_.lock(); }
  std::shared_ptr<plat::Label> subTitleLab() const { return subTitleLab_.lock(); }
  std::shared_ptr<plat::Button> downloadBtn() const { return downloadBtn_.lock(); }
  std::shared_ptr<plat::Label> downloadSizeLab() const { return downloadSizeLab_.lock(); }
  std::shared_ptr<JWProgressView> progressView() const { return progressView_.lock(); }
  std::shared_ptr<plat::ImageView> separatorImageView() const { return separatorImageView_.lock(); }
  std::shared_ptr<plat::ImageView> resourceTypeImageView() const { return resourceTypeImageView_.lock(); }
  std::shared_ptr<DownloadCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<DownloadCellDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isSelectMode() const { return isSelectMode_; }
  const std::string& downloadKey() const { return downloadKey_; }
  bool isTimerRunning() const { return idleTimer_ != nullptr; }

 private:
  void initUI();

  std::weak_ptr<plat::ImageView> selectImageView_;
  std::weak_ptr<plat::View> containerView_;
  std::weak_ptr<plat::Label> titleLab_;
  std::weak_ptr<plat::Label> subTitleLab_;
  std::weak_ptr<plat::Button> downloadBtn_;
  std::weak_ptr<plat::Label> downloadSizeLab_;
  std::weak_ptr<JWProgressView> progressView_;
  std::weak_ptr<plat::ImageView> separatorImageView_;
  std::weak_ptr<plat::ImageView> resourceTypeImageView_;
  std::weak_ptr<DownloadCellDelegate> delegate_;
  bool isSelectMode_ = false;
  std::string downloadKey_;
  std::shared_ptr<plat::Timer> idleTimer_;
};
