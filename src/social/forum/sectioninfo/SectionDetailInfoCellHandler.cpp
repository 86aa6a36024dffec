#include "social/forum/sectioninfo/SectionDetailInfoCellHandler.h"

#include <chrono>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/app/Device.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/UIForumImageSession.h"
#include "social/forum/common/UIImageForum.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectioninfo/ChangeIntroViewController.h"
#include "social/forum/sectioninfo/ChangeTagsViewController.h"
#include "social/forum/sectioninfo/SectionInfoViewController.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr std::uint64_t kWriteThreshold = 1000;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}
void showAlert(const char* title, const char* message, const char* button) {
  std::make_shared<plat::AlertView>(text(title), text(message), text(button))->show();
}
std::uint64_t currentUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

}  // namespace

SectionDetailInfoCellHandler::SectionDetailInfoCellHandler(
    const std::shared_ptr<SectionInfoViewController>& page)
    : ForumBaseCellHandler(nullptr, nullptr), page_(page) {}

SectionDetailInfoCellHandler::~SectionDetailInfoCellHandler() {
  if (cell_) cell_->avatarCell()->setTouchAvatarDelegate({});
}

std::shared_ptr<SectionDetailInfoCellHandler> SectionDetailInfoCellHandler::self() {
  return std::static_pointer_cast<SectionDetailInfoCellHandler>(plat::shared(this));
}

double SectionDetailInfoCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  const auto record = data.as<ForumSectionInfoObject>();
  if (indexPath.section != 0 || !record)
    return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  return heightCell_->calculateCommunityDetailCellHeight(record->info);
}

plat::TableViewCellPtr SectionDetailInfoCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                           plat::IndexPath indexPath,
                                                                           const plat::Value& data) {
  const auto record = data.as<ForumSectionInfoObject>();
  if (indexPath.section != 0 || !record)
    return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  sectionInfo_ = record;
  auto cell = std::dynamic_pointer_cast<SectionDetailInfoCell>(
      tableView.dequeueReusableCell(SectionDetailInfoCell::kReuseIdentifier));
  if (!cell) {
    cell = SectionDetailInfoCell::create(SectionDetailInfoCell::kReuseIdentifier);
    if (record->info.role == ForumSectionRoleOwner) wireEditing(*cell);
  }
  cell_ = cell;
  cell->drawCommunityDetailInfoCellWithCommunityInfo(record->info);
  return cell;
}

void SectionDetailInfoCellHandler::wireEditing(SectionDetailInfoCell& cell) {
  const auto me = self();
  cell.avatarCell()->setTouchAvatarDelegate(std::static_pointer_cast<SectionAvatarViewDelegate>(me));
  std::weak_ptr<SectionDetailInfoCellHandler> weak = me;
  cell.tagGotoCell()->setJumpTochangeTags([weak](const std::vector<std::string>&) {
    const auto handler = weak.lock();
    const auto page = handler ? handler->page_.lock() : nullptr;
    if (!page || !handler->sectionInfo_) return;
    const auto navigation = page->navigationController();
    if (!navigation) return;
    auto editor = std::make_shared<ChangeTagsViewController>();
    editor->setCommunityDetailInfo(handler->sectionInfo_->info);
    editor->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(editor, true);
  });
  cell.introGotoCell()->setJumpToChangeIntro([weak](const std::string&) {
    const auto handler = weak.lock();
    const auto page = handler ? handler->page_.lock() : nullptr;
    if (!page || !handler->sectionInfo_) return;
    const auto navigation = page->navigationController();
    if (!navigation) return;
    auto editor = std::make_shared<ChangeIntroViewController>();
    editor->setIntro(handler->sectionInfo_->info.intro.value_or(""));
    editor->setSectionInfo(handler->sectionInfo_->info);
    editor->setIsCommunity(true);
    editor->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(editor, true);
  });
}

void SectionDetailInfoCellHandler::toast(const char* key) const {
  const auto page = page_.lock();
  if (page && page->isViewLoaded()) QYVToastHud::instance()->show(true, text(key), page->view());
}

void SectionDetailInfoCellHandler::touchAvatar(const std::shared_ptr<plat::ImageView>&) {
  const auto page = page_.lock();
  if (!page) return;
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", text(kCancelKey), "", std::vector<std::string>{text(kCameraKey), text(kAlbumKey)});
  sheet->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(self()));
  sheet->showInView(page->view());
}

void SectionDetailInfoCellHandler::clickedButtonAtIndex(plat::AlertView& sheet, long index) {
  if (index == sheet.cancelButtonIndex()) return;
  const long choice = index - sheet.firstOtherButtonIndex();
  if (choice == 0)
    changeAvatarByCamere();
  else if (choice == 1)
    changeAvatarByAlbum();
}

bool SectionDetailInfoCellHandler::canAccessCamera() {
  const auto& facts = plat::Device::current();
  return !(facts.hasCameraAuthorizationQuery &&
           facts.cameraAuthorization == plat::DeviceFacts::CameraAuthorization::Denied);
}

void SectionDetailInfoCellHandler::changeAvatarByCamere() {
  if (!canAccessCamera()) return showAlert(kCameraLimitTitleKey, kCameraLimitTipKey, kYesKey);
  if (!plat::ImagePickerController::isSourceTypeAvailable(plat::ImagePickerController::SourceType::Camera))
    return showAlert(kTipTitleKey, kNoCameraKey, kYesKey);
  const auto page = page_.lock();
  if (!page) return;
  auto picker = std::make_shared<plat::ImagePickerController>();
  picker->setSourceType(plat::ImagePickerController::SourceType::Camera);
  picker->setPickerDelegate(std::static_pointer_cast<plat::ImagePickerControllerDelegate>(self()));
  page->presentViewController(picker, true);
}

void SectionDetailInfoCellHandler::didFinishPickingMediaWithInfo(plat::ImagePickerController&,
                                                                 const plat::Value& info) {
  const auto page = page_.lock();
  if (page) page->dismissViewController(false);
  const auto object = info[plat::ImagePickerController::kOriginalImageKey].as<plat::ImageObject>();
  if (!object) return;
  const plat::Image scaled = zxu_scaleImageForScenes(object->image(), kScene);
  if (scaled) pushCropper(scaled);
}

void SectionDetailInfoCellHandler::imagePickerControllerDidCancel(plat::ImagePickerController&) {
  if (const auto page = page_.lock()) page->dismissViewController(true);
}

void SectionDetailInfoCellHandler::changeAvatarByAlbum() {
  const auto status = plat::AssetsLibrary::authorizationStatus();
  if (status == plat::AssetsLibrary::AuthorizationStatus::Restricted ||
      status == plat::AssetsLibrary::AuthorizationStatus::Denied)
    return showAlert(kPhotoLimitKey, kPhotoLimitTipKey, kGetTipKey);
  const auto page = page_.lock();
  const auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation) return;
  auto picker = QYVImagePickerController::initWithDelegate(
      std::static_pointer_cast<QYVImagePickerControllerDelegate>(self()));
  picker->setMaximumSelection(1);
  picker->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(picker, true);
}

bool SectionDetailInfoCellHandler::answers(QYVImagePickerControllerDelegate::Method method) const {
  return method == QYVImagePickerControllerDelegate::Method::DidSelectAssetsTakingPhoto;
}

void SectionDetailInfoCellHandler::didSelectAssets(QYVImagePickerController*, QYVAssetList& assets, bool) {
  const auto page = page_.lock();
  if (!page) return;
  std::vector<plat::Image> kept;
  for (const auto& asset : assets) {
    const plat::Image image = asset ? asset->defaultRepresentation().fullScreenImage() : plat::Image();
    if (!image) return toast(kPhotoFailedKey);
    if (image.width() < kMinimumSide || image.height() < kMinimumSide) {
      QYVMessageHud::instance()->showMsg(text(kImageSizeLimitKey), false, kHudDelay);
      return;
    }
    kept.push_back(zxu_scaleImageForScenes(image, kScene));
  }
  if (kept.empty() || !kept.front()) return;
  if (const auto navigation = page->navigationController()) navigation->popViewController(false);
  pushCropper(kept.front());
}

void SectionDetailInfoCellHandler::failedSelectAssetWithError(QYVImagePickerController*,
                                                              const plat::Error& error) {
  const auto page = page_.lock();
  if (!page) return;
  if (const auto navigation = page->navigationController()) navigation->popViewController(true);
  const char* key =
      error.code == plat::AssetsLibrary::kAccessUserDeniedError ? kPhotoDeniedKey : kPhotoFailedKey;
  std::weak_ptr<SectionDetailInfoCellHandler> weak = self();
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(500), [weak, key] {
    if (const auto handler = weak.lock()) handler->toast(key);
  });
}

void SectionDetailInfoCellHandler::imagePickerControllerDidCancelPick(QYVImagePickerController&) {
  const auto page = page_.lock();
  if (const auto navigation = page ? page->navigationController() : nullptr)
    navigation->popViewController(true);
}

void SectionDetailInfoCellHandler::pushCropper(const plat::Image& image) {
  const auto page = page_.lock();
  const auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation) return;
  auto cropper =
      std::make_shared<plat::ImageCropViewController>(image, plat::ImageCropViewController::CropMode::Square);
  cropper->setDelegate(std::static_pointer_cast<plat::ImageCropViewControllerDelegate>(self()));
  cropper->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(cropper, true);
}

void SectionDetailInfoCellHandler::imageCropViewControllerDidCropImage(plat::ImageCropViewController& cropper,
                                                                       const plat::Image& croppedImage) {
  if (const auto navigation = cropper.navigationController()) navigation->popViewController(true);
  uploadAvatar(croppedImage);
}

void SectionDetailInfoCellHandler::imageCropViewControllerDidCancelCrop(
    plat::ImageCropViewController& cropper) {
  if (const auto navigation = cropper.navigationController()) navigation->popViewController(true);
}

void SectionDetailInfoCellHandler::uploadAvatar(const plat::Image& image) {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  if (const auto page = page_.lock(); page && page->isViewLoaded())
    QYVToastHud::instance()->showWithLable(true, "", text(kUploadingKey), page->view());
  // The job keeps the handler: the change completes even when the page closes meanwhile.
  const auto me = self();
  const std::uint64_t uid = currentUid();
  plat::DispatchQueue::global()->async([me, image, uid] {
    plat::Error error;
    auto session = std::make_shared<UIForumImageSession>()->getUIForumImageSessionWithUid(uid, &error);
    if (!session || error || zxu_stringIsEmpty(session->session)) {
      plat::DispatchQueue::main()->async([me] { me->toast(kUploadFailedKey); });
      return;
    }
    ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kUploadTiming);
    const auto dentry = upLoadImageWithImagesession(image, session, "jpg", &error);
    ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kUploadTiming, "", kWriteThreshold);
    plat::DispatchQueue::main()->async([me, dentry] { me->editAvatar(dentry); });
  });
}

void SectionDetailInfoCellHandler::editAvatar(const std::shared_ptr<CSDentry>& dentry) {
  if (!dentry || dentry->dentryId.empty()) return toast(kUploadFailedKey);
  const std::string sectionId = sectionInfo_ ? sectionInfo_->info.uuid.value_or("") : "";
  ForumSectionInfo body;
  body.imageID = dentry->dentryId;
  body.check = ForumComponentSettings::current().ForumApprovalJoinSection ? 1 : 0;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kEditTiming);
  const auto me = self();
  ForumServiceManager::currentManager()->sectionService()->editSectionInfo(
      sectionId, body,
      [me](const ForumSectionInfo& returned) {
        me->sectionInfo_ = ForumSectionInfoObject::with(returned);
        plat::NotificationCenter::defaultCenter()->post(kAvatarChange, plat::Value(me->sectionInfo_));
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kEditTiming, "", kWriteThreshold);
        me->toast(kUploadSucceededKey);
      },
      [me](const plat::Error& error) {
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kEditTiming, "", kWriteThreshold);
        const auto page = me->page_.lock();
        if (page && page->isViewLoaded()) ForumComponentHelper::showForumError(error, page->view());
      });
}
