/*
 * Follows one download on screen and hands the finished file to the reader. CREATE_VIEWS has to
 * come before LOAD_DATAS, which finds the task and writes into the labels. A finished task goes on
 * to the reader after a short delay, a failed one is only shown, and another one is followed
 * through the delegate callbacks. Both ways to the reader run through getDocumentCacheData and
 * playDocument, which sets downloadStatus_ to 1; the next DID_APPEAR reads that mark and closes
 * the screen.
 */
#include "elearning/downloads/Document/Reader/DocumentDownloadViewController.h"

#include <chrono>
#include <cstdlib>

#include "elearning/downloads/Document/Reader/DocumentReaderColors.h"
#include "elearning/downloads/Document/Reader/DocumentViewController.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/app/Device.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"

namespace {

// The leading digits of a resource key ("55_7" is document 55).
std::int64_t leadingInteger(const std::string& text) {
  // Parsing stops at the first character that cannot belong to the number; a text that begins with
  // no number gives 0.
  return std::strtoll(text.c_str(), nullptr, 10);
}

// The caps are half the image size, so the ends keep their shape while the middle stretches: an
// image 20 wide and 8 high gets caps of 10 and 4.
plat::Image stretched(const std::string& name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

}  // namespace

void DocumentDownloadViewController::buildViews() {
  const auto root = view();
  root->setBackgroundColor(documentReaderHex(0xF5F5F5));
  setTitle(localStringByKey("ls_exercise_preparing"));
  // The controller holds the buttons and the buttons hold their handlers; a shared pointer
  // captured there would close a cycle and keep the screen alive for good.
  const std::weak_ptr<DocumentDownloadViewController> weak = self<DocumentDownloadViewController>();
  backButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  backButton_->setTag(1);
  backButton_->setImage(imageFrombundle("nav_back"), plat::kStateNormal);
  backButton_->setImage(imageFrombundle("nav_back_hover"), plat::kStateHighlighted);
  backButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->defaultMsgCenter(1);
      },
      plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(backButton_));

  const double width = root->bounds().size.width;
  // On a screen 568 points high the block starts 25 points further up than on other heights.
  const double y = plat::Device::current(&plat::DeviceFacts::screenHeight) != 568 ? 89 : 64;
  containerView_ = std::make_shared<plat::View>(plat::Rect{{0, y}, {width, 300}});
  containerView_->setBackgroundColor(plat::Color::clearColor());
  root->addSubview(containerView_);
  logoImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{width / 2 - 40, 0}, {80, 80}});
  logoImageView_->setImage(imageFrombundle("document_download_logo"));
  containerView_->addSubview(logoImageView_);

  // Adds each label to containerView_, which therefore has to exist already. The by-reference
  // capture is fine as the lambda is used only inside this method.
  const auto label = [&](plat::Rect frame, const plat::Color& colour, double size, const std::string& text) {
    auto made = std::make_shared<plat::Label>(frame);
    made->setBackgroundColor(plat::Color::clearColor());
    made->setTextColor(colour);
    made->setFont(plat::Font::systemFont(size));
    made->setTextAlignment(plat::TextAlignment::Center);
    made->setText(text);
    containerView_->addSubview(made);
    return made;
  };
  titleLabel_ = label({{20, 95}, {width - 40, 24}}, plat::Color::blackColor(), 18,
                      localStringByKey("ls_doc_downloading"));
  subTitleLabel_ = label({{20, 125}, {width - 40, 20}}, documentReaderHex(0x818181), 14, "");
  progressBgView_ = std::make_shared<plat::ImageView>(plat::Rect{{40, 160}, {width - 80, 8}});
  progressBgView_->setImage(stretched("download_progress_bg"));
  containerView_->addSubview(progressBgView_);
  // Starts with zero width on the same origin as the track behind it; updateDownloadProgress
  // widens it.
  progressView_ = std::make_shared<plat::ImageView>(plat::Rect{{40, 160}, {0, 8}});
  progressView_->setImage(stretched("download_progress_orange"));
  containerView_->addSubview(progressView_);
  precentLabel_ = label({{20, 175}, {width - 40, 16}}, documentReaderHex(0x818181), 12, "0%");

  cancelButton_ = std::make_shared<plat::Button>(plat::Rect{{40, 220}, {width - 80, 44}});
  cancelButton_->setTitle(localStringByKey("lk_cancel"));
  cancelButton_->setTitleColor(plat::Color::whiteColor(), plat::kStateNormal);
  cancelButton_->setBackgroundImage(stretched("btn_orange"), plat::kStateNormal);
  cancelButton_->setBackgroundImage(stretched("btn_orange_hover"), plat::kStateHighlighted);
  cancelButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->cancelBtnPress();
      },
      plat::kTouchUpInside);
  containerView_->addSubview(cancelButton_);
}

void DocumentDownloadViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  using appfw::BoardSignal;
  switch (signal) {
    case BoardSignal::CREATE_VIEWS:
      buildViews();
      break;
    case BoardSignal::LOAD_DATAS: {
      task_ = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(documentId);
      // With no task for this key the screen keeps its initial texts and no delegate is
      // registered, so task_ has to be tested wherever it is used later.
      if (!task_) break;
      setTitle(task_->script1);
      subTitleLabel_->setText(RZPubFunction::formatDataSize(task_->fileSize, 1));
      updateDownloadStatus(task_->status);
      updateDownloadProgress(*task_);
      if (task_->status == JWDownloadInfo::kStatusFinished) {
        cancelButton_->setHidden(true);
        // The copy of the pointer keeps the task alive until the delayed step has run.
        const auto task = task_;
        later(kOpenDelay, [task](DocumentDownloadViewController& self) { self.getDocumentCacheData(task); });
      } else if (task_->status == JWDownloadInfo::kStatusFailedUnassigned ||
                 task_->status == JWDownloadInfo::kStatusFailed) {
        // A task that had already failed is not followed and does not close the screen by itself;
        // the back button remains for leaving.
        cancelButton_->setHidden(true);
      } else {
        // The pointer shares ownership with this controller but points at its JWDownDelegate part,
        // the same address that removeFromDelegateArr(this) passes when following ends.
        task_->addDelegate(std::shared_ptr<JWDownDelegate>(self<DocumentDownloadViewController>(), this));
      }
      break;
    }
    case BoardSignal::DID_APPEAR:
      // The pan is enabled only for a task that has finished or failed. With any other status the
      // call is not made, and the way out goes through cancelBtnPress, which pauses the task
      // first.
      if (task_ && (task_->status == JWDownloadInfo::kStatusFinished ||
                    task_->status == JWDownloadInfo::kStatusFailedUnassigned ||
                    task_->status == JWDownloadInfo::kStatusFailed))
        setLeftPanPopCtrlEnabled(true);
      // The mark is 1 only after the reader was presented, so this appearance is the return from
      // it. It is reset before closing so that a further appearance does not close again.
      if (downloadStatus_ == 1) {
        downloadStatus_ = 0;
        defaultMsgCenter(1);
      }
      break;
    case BoardSignal::FREE_DATAS:
      // Covers a screen closed while the download still runs, where stopFollowing was not called.
      if (task_) task_->removeFromDelegateArr(this);
      break;
    default:
      break;
  }
}

// Runs the step on the main queue, where views may be changed. The weak pointer lets the screen go
// in the meantime; the step is then dropped instead of running on a destroyed controller.
void DocumentDownloadViewController::later(double seconds,
                                           std::function<void(DocumentDownloadViewController&)> step) {
  const std::weak_ptr<DocumentDownloadViewController> weak = self<DocumentDownloadViewController>();
  plat::DispatchQueue::main()->after(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)), [weak, step] {
        if (const auto self = weak.lock()) step(*self);
      });
}

// Tag 1 is sent by the back button and by the return from the reader; other tags are ignored.
void DocumentDownloadViewController::defaultMsgCenter(long long tag) {
  if (tag == 1) cancelBtnPress();
}

// Common exit of the cancel button, the back button and the return from the reader. The task is
// looked up by the full resource key, not by the leading number that the play-data cache uses.
void DocumentDownloadViewController::cancelBtnPress() {
  JWDownloadManage::shareInstance()->pauseDownloadTask_KeyWithUerId(documentId, "");
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void DocumentDownloadViewController::updateDownloadStatus(int status) {
  if (status == JWDownloadInfo::kStatusFinished)
    titleLabel_->setText(localStringByKey("ls_doc_downloaded"));
  else if (status == JWDownloadInfo::kStatusFailedUnassigned || status == JWDownloadInfo::kStatusFailed)
    titleLabel_->setText(localStringByKey("ls_doc_download_failed"));
  else
    titleLabel_->setText(localStringByKey("ls_doc_downloading"));
}

// Draws size, bar and percentage from the task's byte counts. With 300 of 1200 bytes the ratio is
// 0.25: a track 240 wide gets a bar of 60, and the text is "25%". A file size of 0 counts as no
// progress, which avoids the division by zero. The percentage is cut, not rounded, so 99.9 shows
// as "99%".
void DocumentDownloadViewController::updateDownloadProgress(const JWDownloadInfo& task) {
  subTitleLabel_->setText(RZPubFunction::formatDataSize(task.fileSize, 1));
  const double ratio =
      task.fileSize == 0 ? 0 : static_cast<double>(task.downSize) / static_cast<double>(task.fileSize);
  plat::Rect frame = progressView_->frame();
  frame.size.width = ratio * progressBgView_->frame().size.width;
  progressView_->setFrame(frame);
  precentLabel_->setText(std::to_string(static_cast<int>(ratio * 100)) + "%");
}

// Shared end of a finished and a failed download: the last state is drawn before the task stops
// notifying this screen, as no later callback would bring it.
void DocumentDownloadViewController::stopFollowing(const std::shared_ptr<JWDownloadInfo>& task) {
  updateDownloadStatus(task->status);
  updateDownloadProgress(*task);
  task->removeFromDelegateArr(this);
}

void DocumentDownloadViewController::loadDownStart(const std::shared_ptr<JWDownloadInfo>& task) {
  updateDownloadProgress(*task);
}

void DocumentDownloadViewController::loadDownDowning(const std::shared_ptr<JWDownloadInfo>& task) {
  updateDownloadStatus(task->status);
  updateDownloadProgress(*task);
}

// Takes the same route as a task found finished in LOAD_DATAS: no cancel button, then the reader
// after kOpenDelay.
void DocumentDownloadViewController::loadDownFinish(const std::shared_ptr<JWDownloadInfo>& task) {
  stopFollowing(task);
  cancelButton_->setHidden(true);
  later(kOpenDelay, [task](DocumentDownloadViewController& self) { self.getDocumentCacheData(task); });
}

// The delay leaves the message readable before the screen closes. If the user has left by then and
// the controller is gone, later() drops the step.
void DocumentDownloadViewController::loadDownFailed(const std::shared_ptr<JWDownloadInfo>& task) {
  stopFollowing(task);
  presentFailureTips(localStringByKey("ls_doc_download_failed_tip"));
  later(kCloseAfterFailure, [](DocumentDownloadViewController& self) {
    if (const auto navigation = self.navigationController()) navigation->popViewController(true);
  });
}

// Reads the play data from the cache only and sends no request, so GetDocumentUrlModel must have
// saved it before. That cache is keyed by the document number: the task key "55_7" is looked up as
// 55. Without cached data a failure tip is shown and the reader does not open.
void DocumentDownloadViewController::getDocumentCacheData(const std::shared_ptr<JWDownloadInfo>& task) {
  documentUrlModel_ =
      appfw::Model::modelWithObserver<GetDocumentUrlModel>(self<DocumentDownloadViewController>());
  documentUrlModel_->setDocumentId(plat::Value(leadingInteger(task->key)));
  documentUrlModel_->loadCache();
  const auto data = documentUrlModel_->documentData();
  if (!data) {
    presentFailureTips("");
    return;
  }
  // Title, key and path come from the task; the course context comes from the cached data, where
  // the model had copied it.
  playDocument(plat::Value::dictionary({{"fileTitle", plat::Value(task->script2)},
                                        {"documentId", plat::Value(task->key)},
                                        {"path", plat::Value(task->localPath)},
                                        {"targetId", data->targetId()},
                                        {"courseId", data->courseId()},
                                        {"catalogId", data->catalogId()}}));
}

// Fills the reader completely before presenting it, so that its views can rely on the values from
// the start. The document id arrives as a resource key and is cut to its number again.
void DocumentDownloadViewController::playDocument(const plat::Value& parameters) {
  reader_ = std::make_shared<DocumentViewController>();
  reader_->documentTitle = parameters["fileTitle"].stringValue();
  reader_->filePath = parameters["path"].stringValue();
  reader_->courseId = parameters["courseId"].integerValue();
  reader_->catalogId = parameters["catalogId"].integerValue();
  reader_->documentId = leadingInteger(parameters["documentId"].stringValue());
  presentViewController(reader_, true);
  // Tells the next DID_APPEAR that the reader was open and that this screen has to close.
  downloadStatus_ = 1;
}
