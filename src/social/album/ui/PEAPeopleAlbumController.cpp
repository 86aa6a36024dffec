/*
 * Runs the album page from its header to the upload batch and the selfie report. Both ways of
 * choosing photos end in startBatch, which hands a list of image sources to one background job.
 * The job uploads them in order and posts each outcome to the main queue, where
 * handlesendImageResult counts the outcomes against selectedCount_ and closes the batch on the
 * last one. Background work carries copies and a weak pointer, and leaves changes to the page's
 * members to the blocks on the main queue.
 */
#include "social/album/ui/PEAPeopleAlbumController.h"

#include <algorithm>

#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "contentservice/CSDentry.h"
#include "contentservice/CSExtendUploadData.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "social/album/sdk/PEAPeopleAlbumService.h"
#include "social/album/sdk/PEASessionManager.h"
#include "social/album/sdk/PeopleAlbumManager.h"
#include "social/album/ui/PEALogic.h"
#include "social/album/ui/PEASkinLogic.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVNavigationExtensions.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

// Work is queued even if the caller is already on the main queue, so it runs after the current
// call has returned. Blocks posted by one job run in the order of posting.
void onMain(std::function<void()> work) {
  plat::DispatchQueue::main()->async(std::move(work));
}

// Jobs on the global queue may run side by side. Work that must keep its order has to share one
// job, as the uploads of a batch do.
void inBackground(std::function<void()> work) {
  plat::DispatchQueue::global()->async(std::move(work));
}

std::string text(const char* key) {
  return PEALogic::localizedString(key);
}

}  // namespace

// The page is created inside a shared_ptr because weakSelf calls shared_from_this, which needs an
// existing shared owner. The uid and the name are set before viewDidLoad uses them for the header
// and the wall.
std::shared_ptr<PEAPeopleAlbumController> PEAPeopleAlbumController::initWithUserID(
    std::uint64_t uid, std::optional<std::string> userName) {
  auto page = std::make_shared<PEAPeopleAlbumController>();
  page->pr_userID_ = uid;
  page->pr_userName_ = std::move(userName);
  return page;
}

PEAPeopleAlbumController::~PEAPeopleAlbumController() {
  // The HUD may still be up when the page goes away in the middle of a batch. Blocks on the main
  // queue then find no page and return, so the HUD has to be hidden here.
  if (maskViewLoad_) maskViewLoad_->hide(false);
}

std::weak_ptr<PEAPeopleAlbumController> PEAPeopleAlbumController::weakSelf() {
  return std::dynamic_pointer_cast<PEAPeopleAlbumController>(shared_from_this());
}

// False when nobody is signed in, even if the page's uid is 0, because the missing user is caught
// before the ids are compared.
bool PEAPeopleAlbumController::currentShowIsLogin() const {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user && user->uid() == pr_userID_;
}

// ---- set-up

void PEAPeopleAlbumController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(plat::Color::white(1));
  setAutomaticallyAdjustsScrollViewInsets(false);
  setEdgesForExtendedLayout(kRectEdgeNone);
  initNavigationHeader();
  wallController_ = PEAAlbumWallController::initWithUid(pr_userID_);
  addChildViewController(wallController_);
  // The page's view fills the screen under the bars; the wall starts below them.
  constexpr double kBarsHeight = 64;
  const plat::Rect bounds = view()->bounds();
  // The lower bound keeps the height from turning negative: a view 568 high leaves 504 for the
  // wall, one 40 high leaves 0.
  wallController_->view()->setFrame(
      {{0, kBarsHeight}, {bounds.size.width, std::max(0.0, bounds.size.height - kBarsHeight)}});
  // Width and height follow the page's view when it is resized, while the offset for the bars
  // stays as set.
  wallController_->view()->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  view()->addSubview(wallController_->view());
}

void PEAPeopleAlbumController::initNavigationHeader() {
  const auto navigation = navigationController();
  // Without a navigation controller there is no bar to fill. The buttons then stay null, which
  // setBatchRunning allows for.
  if (!navigation) return;
  navigation->setNavigationBarHidden(false);
  setNavigationHeaderText();
  qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed(kBackImage), plat::Image());
  if (!currentShowIsLogin()) return;
  const auto weak = weakSelf();
  const auto button = [&](const char* image, void (PEAPeopleAlbumController::*action)()) {
    auto b = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {kHeaderButtonSide, kHeaderButtonSide}});
    b->setImage(PEASkinLogic::imageNamed(image));
    b->addTarget(
        [weak, action](plat::Control&) {
          // The page owns the button and the button owns this closure, so a strong pointer here
          // would keep the page alive for good.
          if (auto page = weak.lock()) ((*page).*action)();
        },
        plat::kTouchUpInside);
    return b;
  };
  pictureButton_ = button(kPictureImage, &PEAPeopleAlbumController::onTakePictureAction);
  cameraButton_ = button(kCameraImage, &PEAPeopleAlbumController::onTakeCameraAction);
  navigationItem().setRightBarButtonItems({std::make_shared<plat::BarButtonItem>(pictureButton_),
                                           std::make_shared<plat::BarButtonItem>(cameraButton_)});
}

void PEAPeopleAlbumController::setNavigationHeaderText() {
  if (currentShowIsLogin()) {
    showNavigationItemTitle(text("PEA_MyAlbum"));
    return;
  }
  // A blank name counts as a missing one and leads to the look-up below.
  if (pr_userName_ && !plat::text::isBlank(*pr_userName_)) {
    showNavigationItemTitle(plat::formatText("%@%@", {*pr_userName_, text("PEA_OtherAlbum")}));
    return;
  }
  const auto weak = weakSelf();
  const std::uint64_t uid = pr_userID_;
  // The look-up is synchronous and may block, so it runs off the main thread. The title changes
  // only if a usable nickname comes back and the page still exists.
  inBackground([weak, uid] {
    plat::Error error;
    const auto user = UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid, &error);
    const std::string nick = user ? user->nickName() : std::string();
    if (plat::text::isBlank(nick)) return;
    onMain([weak, nick] {
      if (auto page = weak.lock())
        page->showNavigationItemTitle(plat::formatText("%@%@", {nick, text("PEA_OtherAlbum")}));
    });
  });
}

// An 11-unit title stays whole. The 12-unit "abcdefghijkl" becomes "abcd...hijkl", since the tail
// starts at 12 - 5 = 7. The result is normally 12 units long, and a surrogate pair at a cut can
// shift that by one.
std::string PEAPeopleAlbumController::shortenedTitle(const std::string& title) {
  const std::size_t length = plat::text::utf16Length(title);
  if (length < kTitleLimit) return title;
  // The helpers move a cut that falls inside a surrogate pair to the pair's start.
  return plat::text::substringTo(title, 4) + "..." + plat::text::substringFrom(title, length - 5);
}

void PEAPeopleAlbumController::showNavigationItemTitle(const std::string& title) {
  const std::string shown = shortenedTitle(title);
  setTitle(shown);
  navigationItem().setTitle(shown);
}

// ---- choosing photos

void PEAPeopleAlbumController::onTakePictureAction() {
  // The end of a batch is recognised by the size of this list, so entries left in it would make
  // the next batch end too early.
  uploadStatePhotos_.clear();
  auto picker = QYVImagePickerController::initWithDelegate(weakSelf());
  picker->setHidesBottomBarWhenPushed(true);
  if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

// Claims the completion callback that carries the taking-photo flag. didCompleteAssets needs that
// flag to choose the pop animation and to mark the batch as taken.
bool PEAPeopleAlbumController::answers(QYVImagePickerControllerDelegate::Method m) const {
  return m == QYVImagePickerControllerDelegate::Method::DidCompleteAssetsTakingPhotoOriginal;
}

void PEAPeopleAlbumController::imagePickerControllerDidCancelPick(QYVImagePickerController&) {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void PEAPeopleAlbumController::failedSelectAssetWithError(QYVImagePickerController*, const plat::Error&) {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void PEAPeopleAlbumController::didCompleteAssets(QYVImagePickerController*, QYVAssetList& assets,
                                                 bool isTakingPhoto, bool) {
  // The picker is closed before the album is checked, so it goes away even if nothing can be
  // uploaded.
  if (auto navigation = navigationController()) navigation->popViewController(!isTakingPhoto);
  // The album supplies the folder path for the upload, and startBatch dereferences it without a
  // test of its own.
  if (!wallController_ || !wallController_->album()) return;
  std::vector<ImageSource> sources;
  for (const auto& asset : assets) {
    // Each source is a closure, so a photo is read only when its turn comes on the background job,
    // not all of them here on the caller's thread. A null asset yields an empty image, which
    // uploadAlbumPhoto counts as a failure, so the number of results still matches the number
    // chosen.
    sources.push_back([asset]() -> plat::Image {
      if (!asset) return {};
      const auto& representation = asset->defaultRepresentation();
      // Large library files are read at screen size: the upload is reduced anyway.
      if (representation.size() >= kFullScreenThreshold) return representation.fullScreenImage();
      // A file of 2097151 bytes still comes this way; one of 2097152 takes the branch above. Scale
      // and orientation are kept apart from the full-resolution pixels and must be put back, or
      // the photo could appear turned.
      return representation.fullResolutionImage()
          .withScale(representation.scale())
          .withOrientation(representation.orientation());
    });
  }
  startBatch(std::move(sources), isTakingPhoto);
}

void PEAPeopleAlbumController::onTakeCameraAction() {
  using Source = plat::ImagePickerController::SourceType;
  if (plat::ImagePickerController::isSourceTypeAvailable(Source::Camera)) {
    auto camera = std::make_shared<plat::ImagePickerController>();
    camera->setSourceType(Source::Camera);
    camera->setAllowsEditing(false);
    camera->setPickerDelegate(weakSelf());
    presentViewController(camera, true);
    return;
  }
  alert_ = std::make_shared<plat::AlertView>(text("PEA_CameraCannotUse_alert_title"),
                                             text("PEA_CameraCannotUse_alert_msg"), text("PEA_Confirm"));
  alert_->show();
}

void PEAPeopleAlbumController::imagePickerControllerDidCancel(plat::ImagePickerController&) {
  dismissViewController(false);
}

void PEAPeopleAlbumController::didFinishPickingMediaWithInfo(plat::ImagePickerController&,
                                                             const Value& info) {
  dismissViewController(false);
  if (!wallController_ || !wallController_->album()) return;
  // If the camera's answer holds no usable image, an empty one still starts a batch of one. Once
  // the session is there, it is counted as failed and the user gets a message.
  const plat::Image image = plat::ImageObject::imageFrom(info[plat::ImagePickerController::kOriginalImageKey])
                                .value_or(plat::Image());
  startBatch({[image] { return image; }}, true);
}

// ---- the batch

void PEAPeopleAlbumController::setBatchRunning(bool running) {
  for (const auto& button : {pictureButton_, cameraButton_})
    if (button) button->setEnabled(!running);
}

// Both callers make sure that the wall exists and has its album before they come here.
void PEAPeopleAlbumController::startBatch(std::vector<ImageSource> sources, bool taken) {
  // A copy, because the wall may change or vanish while the job is running.
  const PEAAlbum album = *wallController_->album();
  // Set before the job starts, since handlesendImageResult compares the first result with it.
  selectedCount_ = static_cast<long>(sources.size());
  batchTaken_ = taken;
  setBatchRunning(true);
  maskViewLoad_ = plat::ProgressHUD::showHUDAddedTo(view(), true);
  maskViewLoad_->setMode(plat::ProgressHUD::Mode::Indeterminate);
  maskViewLoad_->setLabelText(text("PEA__Uploading"));
  const auto weak = weakSelf();
  inBackground([weak, album, sources = std::move(sources)] {
    plat::Error error;
    // One session serves the whole batch. If it cannot be fetched, no result is ever posted and
    // handlesendImageResult does not run, so the block below has to remove the HUD and enable the
    // buttons itself.
    const auto session = PEASessionManager::currentManager()->getSessionNet(&error);
    if (!session) {
      onMain([weak, error] {
        auto page = weak.lock();
        if (!page) return;
        page->hideMaskViewForLoad();
        page->setBatchRunning(false);
        PEALogic::handlePeopleAlbumNetError(&error, page->view());
      });
      return;
    }
    for (const auto& source : sources) {
      // A page that went away takes the rest of its batch with it.
      if (weak.expired()) return;
      // One result is posted for each source, with empty text for a failure. The count on the main
      // queue depends on this: a result left out would keep the batch from ending.
      std::string result = uploadAlbumPhoto(source(), *session, album);
      onMain([weak, result = std::move(result)] {
        auto page = weak.lock();
        if (!page) return;
        page->uploadStatePhotos_.push_back(result);
        page->handlesendImageResult();
      });
    }
  });
}

std::string PEAPeopleAlbumController::uploadAlbumPhoto(const plat::Image& image, const PEASession& session,
                                                       const PEAAlbum& album) {
  // An empty image is a failed photo, reported before any reducing or encoding is tried.
  if (image.isEmpty()) return {};
  std::string outcome;
  // sendImages calls back before it returns, on the same thread. That is why outcome may be
  // captured by reference and is final when it is returned.
  sendImages(zxu_scaleImageForScenes(image, kReductionScene), session, album,
             [&outcome](std::string id) { outcome = std::move(id); });
  return outcome;
}

void PEAPeopleAlbumController::sendImages(const plat::Image& image, const PEASession& session,
                                          const PEAAlbum& album,
                                          const std::function<void(std::string)>& result) {
  plat::Error error;
  const plat::Data data = image.encodeJPEG(kJPEGQuality, &error);
  // No data means that the encoding failed. The callback is still called, as it is exactly once on
  // either path through this method.
  if (data.empty()) {
    result({});
    return;
  }
  // The name comes from the encoded bytes, so identical JPEG data gives the same file name and the
  // same inode md5.
  const std::string md5 = zxu_md5String(data);
  CSDentry entry;
  entry.scope = 1;
  entry.path = album.path;
  entry.name = md5 + ".jpg";
  CSInode inode;
  inode.md5 = md5;
  entry.inode = inode;
  CSExtendUploadData extend;
  // These are the measures of the reduced image that is uploaded, not of the photo that was
  // chosen.
  extend.metaJson = Value::dictionary({{"height", image.pixelHeight()}, {"width", image.pixelWidth()}});
  const auto created = entry.uploadWithData(data, &extend, session.session, &error);
  // An entry that came back together with an error counts as a failure too.
  result(created && !error ? created->dentryId : std::string());
}

long PEAPeopleAlbumController::countSuccessBatchUpload() const {
  return static_cast<long>(std::count_if(uploadStatePhotos_.begin(), uploadStatePhotos_.end(),
                                         [](const auto& id) { return !id.empty(); }));
}

void PEAPeopleAlbumController::updateBatchUploadProgressWithFinished(long finished, long all) {
  if (!maskViewLoad_) return;
  // With 2 of 5 done, the label is the uploading text followed by "2/5". Failed photos count as
  // finished.
  maskViewLoad_->setLabelText(
      plat::formatText("%@%tu/%tu", {text("PEA__Uploading"), std::to_string(finished), std::to_string(all)}));
}

void PEAPeopleAlbumController::hideMaskViewForLoad() {
  if (maskViewLoad_) maskViewLoad_->hide(false);
  // With the reference gone, a later progress update does nothing and the destructor has no HUD
  // left to hide.
  maskViewLoad_.reset();
}

// Runs on the main queue once for each posted result. With selectedCount_ at 3, the first two
// calls find 1 and 2 results and only update the label; the third finds 3 and closes the batch.
void PEAPeopleAlbumController::handlesendImageResult() {
  const long finished = static_cast<long>(uploadStatePhotos_.size());
  if (finished < selectedCount_) {
    updateBatchUploadProgressWithFinished(finished, selectedCount_);
    return;
  }
  hideMaskViewForLoad();
  // For the results "a", "" and "b", finished is 3 and two ids are not empty, so failed is 1 and
  // the message names one photo.
  const long failed = finished - countSuccessBatchUpload();
  const std::string message = failed == 0
                                  ? text("PEA_UploadSucceed")
                                  : plat::formatText(PEALogic::kBatchFailedFormat, {std::to_string(failed)});
  QYVMessageHud::instance()->showMsg(message, kMessageSeconds);
  const auto first = std::find_if(uploadStatePhotos_.begin(), uploadStatePhotos_.end(),
                                  [](const auto& id) { return !id.empty(); });
  // Only a photo just taken with the camera is a selfie: one picked from the library was told
  // "自拍任务完成" too.
  if (batchTaken_ && first != uploadStatePhotos_.end()) missionSelfie(*first);
  // The list may be cleared only after missionSelfie, which is given a reference into it and
  // copies the id for its job before returning. It must be empty before the buttons are enabled,
  // so that the next batch counts from zero.
  uploadStatePhotos_.clear();
  setBatchRunning(false);
  // The wall is refreshed even if every photo of the batch failed.
  if (wallController_) wallController_->beginRefreshing();
}

// ---- the selfie mission

void PEAPeopleAlbumController::missionSelfie(const std::string& dentryId) {
  if (dentryId.empty()) return;
  const auto weak = weakSelf();
  // The service call waits for its answer, so it is made off the main thread, while the alerts are
  // built back on it.
  inBackground([weak, dentryId] {
    plat::Error error;
    const auto answer =
        PeopleAlbumManager::currentManager()->peopleAlbumService()->missionSelfie(dentryId, &error);
    onMain([weak, answer, error] {
      auto page = weak.lock();
      if (!page) return;
      if (!answer) {
        PEALogic::handlePeopleAlbumNetError(&error, page->view());
        return;
      }
      // Any other status ends the report without a word to the user.
      if (answer->status != PEAMissionSelfie::kStatusCompleted) return;
      // The points are claimed by whoever handles the event; where nothing does, the alert only
      // tells of the finished mission, offers nothing to claim and so nothing to cancel.
      if (!KQPWendel::instance()->handlesEvent(kMissionCompleteEvent)) {
        page->alert_ = std::make_shared<plat::AlertView>(text("PEA_Msg_MissionSelfieDone"), "",
                                                         text("PEA_Confirm"), std::vector<std::string>{});
        page->alert_->show();
        return;
      }
      page->alert_ = std::make_shared<plat::AlertView>(text("PEA_Msg_MissionSelfieDone"),
                                                       text("PEA_Msg_ReceivePoint"), text("PEA_Cancel"),
                                                       std::vector<std::string>{text("PEA_ReceivePoint")});
      // The page owns the alert and the alert owns its handler, so the handler holds the page
      // weakly to avoid a cycle.
      const std::weak_ptr<PEAPeopleAlbumController> owner = page;
      page->alert_->setHandler([owner](plat::AlertView& alert, long index) {
        // The alert has one button besides the cancel button, so any other index means that the
        // points are to be claimed.
        if (index == alert.cancelButtonIndex()) return;
        auto self = owner.lock();
        if (!self) return;
        // The handler, wired outside this component, takes the source page from the caller.
        KQPWendel::instance()->triggerEvent(
            Value::dictionary({{kSourceControllerKey, Value(std::static_pointer_cast<plat::Object>(self))}}),
            kMissionCompleteEvent, Value());
      });
      page->alert_->show();
    });
  });
}
