#pragma once
// The people-album page: a navigation page titled with the album owner whose whole area is the
// album wall. On the signed-in user's own album two header buttons add photos: up to nine from
// the photo library, or one from the camera. The photos are reduced, encoded as JPEG and
// uploaded one after another into the album's folder under a freshly fetched album session,
// with progress in a HUD; at the end the page reports the result, reports the first uploaded
// photo to the selfie mission (which may grant points) and refreshes the wall.
//
// While a batch runs the two header buttons are inactive, so the page's one result list, batch
// size and HUD always belong to a single batch.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "social/album/sdk/PEAModels.h"
#include "social/album/ui/PEAAlbumWallController.h"
#include "uikit/media/picker/QYVImagePickerController.h"

class PEAPeopleAlbumController : public plat::ViewController,
                                 public QYVImagePickerControllerDelegate,
                                 public plat::ImagePickerControllerDelegate {
 public:
  static constexpr std::int64_t kFullScreenThreshold = 2097152;  // bytes of a library photo
  static constexpr long long kReductionScene = 2;
  static constexpr double kJPEGQuality = 0.8;
  static constexpr double kMessageSeconds = 1.5;
  static constexpr double kHeaderButtonSide = 40;
  static constexpr std::size_t kTitleLimit = 12;  // UTF-16 units from which a title is shortened
  static constexpr const char* kPictureImage = "PEA_nav_picture.png";
  static constexpr const char* kCameraImage = "PEA_nav_camera.png";
  static constexpr const char* kBackImage = "navigationbar_backitem_image.png";
  static constexpr const char* kMissionCompleteEvent = "uploadSelfieMissionCompleteEvent";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";

  static std::shared_ptr<PEAPeopleAlbumController> initWithUserID(std::uint64_t uid,
                                                                  std::optional<std::string> userName);
  ~PEAPeopleAlbumController() override;
  std::string className() const override { return "PEAPeopleAlbumController"; }

  std::uint64_t pr_userID() const { return pr_userID_; }
  const std::optional<std::string>& pr_userName() const { return pr_userName_; }
  const std::shared_ptr<PEAAlbumWallController>& wallController() const { return wallController_; }
  const std::shared_ptr<plat::ProgressHUD>& maskViewLoad() const { return maskViewLoad_; }
  const std::vector<std::string>& uploadStatePhotos() const { return uploadStatePhotos_; }
  long selectedCount() const { return selectedCount_; }
  bool currentShowIsLogin() const;
  // The header buttons of the own album (null on another user's).
  const std::shared_ptr<plat::Button>& pictureButton() const { return pictureButton_; }
  const std::shared_ptr<plat::Button>& cameraButton() const { return cameraButton_; }

  // A title of kTitleLimit or more units becomes its first 4, "..." and its last 5 (never cut
  // inside a surrogate pair).
  static std::string shortenedTitle(const std::string& text);
  void showNavigationItemTitle(const std::string& text);

  void onTakePictureAction();
  void onTakeCameraAction();

  // The multi-select picker.
  bool answers(QYVImagePickerControllerDelegate::Method m) const override;
  void didCompleteAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool isTakingPhoto,
                         bool isOriginal) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  // The system camera.
  void didFinishPickingMediaWithInfo(plat::ImagePickerController& picker, const plat::Value& info) override;
  void imagePickerControllerDidCancel(plat::ImagePickerController& picker) override;

  // One photo, on the batch's thread: the new entry's id, or empty text for a failure.
  static std::string uploadAlbumPhoto(const plat::Image& image, const PEASession& session,
                                      const PEAAlbum& album);
  static void sendImages(const plat::Image& image, const PEASession& session, const PEAAlbum& album,
                         const std::function<void(std::string)>& result);
  void handlesendImageResult();
  long countSuccessBatchUpload() const;
  void updateBatchUploadProgressWithFinished(long finished, long all);
  void hideMaskViewForLoad();
  void missionSelfie(const std::string& dentryId);

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

 private:
  using ImageSource = std::function<plat::Image()>;
  std::weak_ptr<PEAPeopleAlbumController> weakSelf();
  void initNavigationHeader();
  void setNavigationHeaderText();
  // `taken`: the photos were taken with the camera just now, so the batch may count as a selfie.
  void startBatch(std::vector<ImageSource> sources, bool taken);
  void setBatchRunning(bool running);

  std::uint64_t pr_userID_ = 0;
  std::optional<std::string> pr_userName_;
  std::shared_ptr<PEAAlbumWallController> wallController_;
  std::shared_ptr<plat::ProgressHUD> maskViewLoad_;
  std::vector<std::string> uploadStatePhotos_;
  long selectedCount_ = 0;
  bool batchTaken_ = false;
  std::shared_ptr<plat::Button> pictureButton_;
  std::shared_ptr<plat::Button> cameraButton_;
  std::shared_ptr<plat::AlertView> alert_;
};
