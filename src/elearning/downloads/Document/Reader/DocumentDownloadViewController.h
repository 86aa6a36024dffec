/*
 * Declares a screen that is the delegate of the task it shows. The signal handler and the task's
 * callbacks both end in the same update methods, which need the views built by CREATE_VIEWS. The
 * accessors expose the current state and the views; their pointers are null until the matching
 * step has run.
 */
#pragma once
// The progress of one document's download, followed as one of its task's delegates, and the
// PDF reader opened (presented) as soon as the file is complete, from the document's cached play
// data. Coming back from the reader pauses the task and closes this screen; a failed download
// shows "下载文档失败" and closes after 1 s.

#include <cstdint>
#include <memory>
#include <string>

#include "elearning/downloads/Document/GetDocumentUrlModel.h"
#include "elearning/downloads/JWDownload/JWDownDelegate.h"
#include "elearning/downloads/JWDownload/JWDownloadInfo.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// A forward declaration is enough for the shared pointer held here; code that uses the reader
// itself has to include its header.
class DocumentViewController;

class DocumentDownloadViewController : public BaseViewController, public JWDownDelegate {
 public:
  static constexpr const char* kClassName = "DocumentDownloadViewController";
  // Both delays are in seconds and are passed to later().
  static constexpr double kOpenDelay = 0.5;
  static constexpr double kCloseAfterFailure = 1;

  std::string className() const override { return kClassName; }
  void handleBoardSignal(appfw::BoardSignal signal) override;
  // Only tag 1 has an effect: it leaves the screen through cancelBtnPress.
  void defaultMsgCenter(long long tag) override;

  void cancelBtnPress();
  void updateDownloadStatus(int status);
  void updateDownloadProgress(const JWDownloadInfo& task);
  void getDocumentCacheData(const std::shared_ptr<JWDownloadInfo>& task);
  // Expects a dictionary with "fileTitle", "path", "documentId" as a resource key, "courseId" and
  // "catalogId".
  void playDocument(const plat::Value& parameters);

  // The callbacks write to the labels directly, so the delegate is registered only in LOAD_DATAS,
  // after the views exist.
  void loadDownStart(const std::shared_ptr<JWDownloadInfo>& task) override;
  void loadDownDowning(const std::shared_ptr<JWDownloadInfo>& task) override;
  void loadDownFinish(const std::shared_ptr<JWDownloadInfo>& task) override;
  void loadDownFailed(const std::shared_ptr<JWDownloadInfo>& task) override;

  // The opener's input: the document's resource key.
  std::string documentId;
  // 1 from the presenting of the reader until the next DID_APPEAR, otherwise 0.
  std::int32_t downloadStatus() const { return downloadStatus_; }
  // Null before LOAD_DATAS, and afterwards too if the download manager has no task for documentId.
  const std::shared_ptr<JWDownloadInfo>& task() const { return task_; }
  // Null until playDocument has run; the pointer is not cleared when the reader closes.
  const std::shared_ptr<DocumentViewController>& reader() const { return reader_; }
  const std::shared_ptr<plat::View>& containerView() const { return containerView_; }
  const std::shared_ptr<plat::ImageView>& progressBgView() const { return progressBgView_; }
  const std::shared_ptr<plat::ImageView>& progressView() const { return progressView_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& subTitleLabel() const { return subTitleLabel_; }
  const std::shared_ptr<plat::Label>& precentLabel() const { return precentLabel_; }
  const std::shared_ptr<plat::Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<plat::Button>& backButton() const { return backButton_; }

 private:
  void buildViews();
  // The step receives the controller as an argument, so that it need not capture this or a shared
  // pointer.
  void later(double seconds, std::function<void(DocumentDownloadViewController&)> step);
  // Draws the task's last state and ends the delegate registration.
  void stopFollowing(const std::shared_ptr<JWDownloadInfo>& task);

  std::int32_t downloadStatus_ = 0;
  std::shared_ptr<JWDownloadInfo> task_;
  std::shared_ptr<GetDocumentUrlModel> documentUrlModel_;
  std::shared_ptr<DocumentViewController> reader_;
  std::shared_ptr<plat::View> containerView_;
  std::shared_ptr<plat::ImageView> logoImageView_, progressBgView_, progressView_;
  std::shared_ptr<plat::Label> titleLabel_, subTitleLabel_, precentLabel_;
  std::shared_ptr<plat::Button> cancelButton_, backButton_;
};
