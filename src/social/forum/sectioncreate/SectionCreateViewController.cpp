#include "social/forum/sectioncreate/SectionCreateViewController.h"

#include <chrono>
#include <cstdlib>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/app/Device.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/common/UIForumImageSession.h"
#include "social/forum/common/UIImageForum.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectioninfo/ChangeTagsViewController.h"
#include "social/forum/sectioninfo/SectionDetailInfoCellHandler.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using Keys = SectionDetailInfoCellHandler;  // the avatar choice's texts are the forum's common ones
constexpr const char* kBackImage = "general_top_icon_back_normal";
constexpr const char* kBackPressedImage = "general_top_icon_back_press";
constexpr const char* kButtonImage = "uphand_apply.png";
constexpr const char* kButtonTitleColorKey = "forum_commonbutton_title_color";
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

SectionCreateViewController::~SectionCreateViewController() {
  if (scrollView_) scrollView_->setDelegate({});
}

void SectionCreateViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  setExtendedLayoutIncludesOpaqueBars(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(plat::Color::whiteColor());
  sectionInfo_ = ForumSectionInfo{};
  initNavigationHeader();
  createScrollView();
  initFootHeader();
}

void SectionCreateViewController::initNavigationHeader() {
  setTitle(text(kTitleKey));
  const auto navigation = navigationController();
  if (!navigation) return;
  navigation->setNavigationBarHidden(false, false);
  std::weak_ptr<SectionCreateViewController> weak =
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this));
  qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed(kBackImage),
                                    ForumComponentHelper::imageNamed(kBackPressedImage), [weak] {
                                      if (const auto page = weak.lock()) page->leftHeaderButtonClick();
                                    });
}

void SectionCreateViewController::createScrollView() {
  const plat::Rect b = view()->bounds();
  scrollView_ = SectionCreateScrollView::create({0, 64, b.width(), b.height() - 128});
  scrollView_->setDelegate(std::static_pointer_cast<SectionCreateScrollViewDelegate>(
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this))));
  view()->addSubview(scrollView_);
}

void SectionCreateViewController::initFootHeader() {
  const plat::Rect form = scrollView_->frame();
  auto toolbar =
      std::make_shared<plat::View>(plat::Rect{0, form.y() + form.height(), view()->bounds().width(), 64});
  toolbar->setBackgroundColor(ForumComponentHelper::colorWithKey(kToolbarColorKey));
  view()->addSubview(toolbar);
  const double height = std::strtod(plat::Device::current().systemVersion.c_str(), nullptr) < 7 ? 24 : 34;
  commitButton_ =
      std::make_shared<plat::Button>(plat::Rect{20, height / 2, toolbar->frame().width() - 40, height});
  commitButton_->setTitle(text(kCommitTitleKey));
  commitButton_->setBackgroundImage(ForumComponentHelper::imageNamed(kButtonImage));
  commitButton_->titleLabel()->setFont(plat::Font::systemFont(16));
  if (const auto color = ForumComponentHelper::colorWithKey(kButtonTitleColorKey))
    commitButton_->setTitleColor(*color);
  commitButton_->addTarget(std::static_pointer_cast<SectionCreateViewController>(plat::shared(this)),
                           &SectionCreateViewController::onclickcommitButton, plat::kTouchUpInside);
  toolbar->addSubview(commitButton_);
}

void SectionCreateViewController::leftHeaderButtonClick() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void SectionCreateViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  if ((isBeingDismissed() || isMovingFromParentViewController()) && isBeforeNavHidden_)
    if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

void SectionCreateViewController::toast(const std::string& message) {
  if (isViewLoaded()) QYVToastHud::instance()->show(true, message, view());
}

void SectionCreateViewController::fail(const std::string& message) {
  commitButton_->setUserInteractionEnabled(true);
  if (!message.empty()) toast(message);
}

void SectionCreateViewController::onclickcommitButton(plat::Control&) {
  // A section is created once: after a success the page only waits to leave.
  if (created_) return;
  commitButton_->setUserInteractionEnabled(false);
  const std::string name = scrollView_->nameView()->nameTextField()->text();
  const std::string intro = scrollView_->introView()->introTextView()->text();
  sectionInfo_.name = name;
  sectionInfo_.intro = intro;
  sectionInfo_.tagList = ChangeTagsViewController::joinTagNames(scrollView_->tagsView()->saveTagArray());
  sectionInfo_.category = scrollView_->typeView()->selectedCategoryUUID();
  sectionInfo_.cerMark = "";
  sectionInfo_.addition = "";
  sectionInfo_.imageID = "";
  sectionInfo_.addTime = "";
  sectionInfo_.check = ForumComponentSettings::current().ForumApprovalJoinSection ? 1 : 0;

  if (!SectionCreateNameView::isMatchRegex(name)) return fail(text(kIllegalKey));
  if (plat::text::utf16Length(name) > SectionCreateNameView::kMaxLength)
    return fail(plat::formatText(text(kNameLengthKey), {std::to_string(SectionCreateNameView::kMaxLength)}));
  if (plat::text::utf16Length(intro) > SectionCreateIntroView::kMaxLength)
    return fail(
        plat::formatText(text(kIntroLengthKey), {std::to_string(SectionCreateIntroView::kMaxLength)}));
  if (name.empty()) return fail(text(kNameEmptyKey));
  if (!ForumPostProgress::isNetworkAvaible(true)) return fail("");
  sendImage(scrollView_->avatarView()->avatarView()->image());
}

void SectionCreateViewController::sendImage(const plat::Image& image) {
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  std::weak_ptr<SectionCreateViewController> weak =
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this));
  const std::uint64_t uid = currentUid();
  plat::DispatchQueue::global()->async([weak, image, uid] {
    plat::Error error;
    auto session = std::make_shared<UIForumImageSession>()->getUIForumImageSessionWithUid(uid, &error);
    if (!session || error || zxu_stringIsEmpty(session->session)) {
      plat::DispatchQueue::main()->async([weak] {
        if (const auto page = weak.lock()) page->fail(text(kUploadFailedKey));
      });
      return;
    }
    ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kUploadTiming);
    const auto dentry = upLoadImageWithImagesession(image, session, "jpg", &error);
    ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kUploadTiming, "", kWriteThreshold);
    plat::DispatchQueue::main()->async([weak, dentry] {
      if (const auto page = weak.lock()) page->create(dentry);
    });
  });
}

void SectionCreateViewController::create(const std::shared_ptr<CSDentry>& dentry) {
  if (!dentry || dentry->dentryId.empty()) return fail(text(kUploadFailedKey));
  sectionInfo_.imageID = dentry->dentryId;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kCreateTiming);
  std::weak_ptr<SectionCreateViewController> weak =
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this));
  ForumServiceManager::currentManager()->sectionService()->createSection(
      sectionInfo_,
      [weak](const ForumSectionInfo& created) {
        plat::NotificationCenter::defaultCenter()->post(kCreateSection,
                                                        plat::Value(ForumSectionInfoObject::with(created)));
        if (const auto page = weak.lock()) {
          page->created_ = true;
          page->toast(text(created.status == 0   ? kInUseKey
                           : created.status == 1 ? kAwaitingKey
                                                 : kOtherStatusKey));
          plat::DispatchQueue::main()->after(std::chrono::milliseconds(1100), [weak] {
            const auto p = weak.lock();
            const auto navigation = p ? p->navigationController() : nullptr;
            if (navigation && navigation->topViewController() == p) p->leftHeaderButtonClick();
          });
        }
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kCreateTiming, "", kWriteThreshold);
      },
      [weak](const plat::Error& error) {
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kCreateTiming, "", kWriteThreshold);
        if (const auto page = weak.lock()) {
          page->commitButton_->setUserInteractionEnabled(true);
          ForumComponentHelper::showForumError(error, page->view());
        }
      });
}

void SectionCreateViewController::onclickAvatar(const std::shared_ptr<plat::View>& scrollBaseView) {
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", text(Keys::kCancelKey), "",
      std::vector<std::string>{text(Keys::kCameraKey), text(Keys::kAlbumKey)});
  sheet->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this))));
  sheet->showInView(scrollBaseView ? scrollBaseView : view());
}

void SectionCreateViewController::clickedButtonAtIndex(plat::AlertView& sheet, long index) {
  if (index == sheet.cancelButtonIndex()) return;
  const long choice = index - sheet.firstOtherButtonIndex();
  if (choice == 0)
    changeAvatarByCamere();
  else if (choice == 1)
    changeAvatarByAlbum();
}

bool SectionCreateViewController::canAccessCamera() {
  return SectionDetailInfoCellHandler::canAccessCamera();
}

void SectionCreateViewController::changeAvatarByCamere() {
  if (!canAccessCamera())
    return showAlert(Keys::kCameraLimitTitleKey, Keys::kCameraLimitTipKey, Keys::kYesKey);
  if (!plat::ImagePickerController::isSourceTypeAvailable(plat::ImagePickerController::SourceType::Camera))
    return showAlert(Keys::kTipTitleKey, Keys::kNoCameraKey, Keys::kYesKey);
  auto picker = std::make_shared<plat::ImagePickerController>();
  picker->setSourceType(plat::ImagePickerController::SourceType::Camera);
  picker->setPickerDelegate(std::static_pointer_cast<plat::ImagePickerControllerDelegate>(
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this))));
  presentViewController(picker, true);
}

void SectionCreateViewController::didFinishPickingMediaWithInfo(plat::ImagePickerController& picker,
                                                                const plat::Value& info) {
  dismissViewController(false);
  if (picker.sourceType() != plat::ImagePickerController::SourceType::Camera) return;
  const auto object = info[plat::ImagePickerController::kOriginalImageKey].as<plat::ImageObject>();
  if (!object) return;
  const plat::Image scaled = zxu_scaleImageForScenes(object->image(), Keys::kScene);
  if (scaled) pushCropper(scaled);
}

void SectionCreateViewController::imagePickerControllerDidCancel(plat::ImagePickerController&) {
  dismissViewController(true);
}

void SectionCreateViewController::changeAvatarByAlbum() {
  const auto status = plat::AssetsLibrary::authorizationStatus();
  if (status == plat::AssetsLibrary::AuthorizationStatus::Restricted ||
      status == plat::AssetsLibrary::AuthorizationStatus::Denied)
    return showAlert(Keys::kPhotoLimitKey, Keys::kPhotoLimitTipKey, Keys::kGetTipKey);
  const auto navigation = navigationController();
  if (!navigation) return;
  isNextNavHidden_ = false;
  auto picker =
      QYVImagePickerController::initWithDelegate(std::static_pointer_cast<QYVImagePickerControllerDelegate>(
          std::static_pointer_cast<SectionCreateViewController>(plat::shared(this))));
  picker->setMaximumSelection(1);
  navigation->pushViewController(picker, true);
}

bool SectionCreateViewController::answers(QYVImagePickerControllerDelegate::Method method) const {
  return method == QYVImagePickerControllerDelegate::Method::DidSelectAssetsTakingPhoto;
}

void SectionCreateViewController::didSelectAssets(QYVImagePickerController*, QYVAssetList& assets, bool) {
  std::vector<plat::Image> kept;
  for (const auto& asset : assets) {
    const plat::Image image = asset ? asset->defaultRepresentation().fullScreenImage() : plat::Image();
    if (!image) return toast(text(Keys::kPhotoFailedKey));
    if (image.width() < Keys::kMinimumSide || image.height() < Keys::kMinimumSide) {
      QYVMessageHud::instance()->showMsg(text(Keys::kImageSizeLimitKey), false, Keys::kHudDelay);
      return;
    }
    kept.push_back(image);
  }
  if (kept.empty()) return;
  if (const auto navigation = navigationController()) navigation->popViewController(false);
  pushCropper(kept.front());
}

void SectionCreateViewController::failedSelectAssetWithError(QYVImagePickerController*,
                                                             const plat::Error& error) {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
  const char* key = error.code == plat::AssetsLibrary::kAccessUserDeniedError ? Keys::kPhotoDeniedKey
                                                                              : Keys::kPhotoFailedKey;
  std::weak_ptr<SectionCreateViewController> weak =
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this));
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(500), [weak, key] {
    if (const auto page = weak.lock()) page->toast(text(key));
  });
}

void SectionCreateViewController::imagePickerControllerDidCancelPick(QYVImagePickerController&) {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void SectionCreateViewController::pushCropper(const plat::Image& image) {
  const auto navigation = navigationController();
  if (!navigation) return;
  auto cropper =
      std::make_shared<plat::ImageCropViewController>(image, plat::ImageCropViewController::CropMode::Square);
  cropper->setDelegate(std::static_pointer_cast<plat::ImageCropViewControllerDelegate>(
      std::static_pointer_cast<SectionCreateViewController>(plat::shared(this))));
  cropper->setHidesBottomBarWhenPushed(true);
  isNextNavHidden_ = false;
  navigation->pushViewController(cropper, true);
}

void SectionCreateViewController::imageCropViewControllerDidCropImage(plat::ImageCropViewController& cropper,
                                                                      const plat::Image& croppedImage) {
  scrollView_->avatarView()->setAvatarImage(croppedImage);
  if (const auto navigation = cropper.navigationController()) navigation->popViewController(true);
}

void SectionCreateViewController::imageCropViewControllerDidCancelCrop(
    plat::ImageCropViewController& cropper) {
  if (const auto navigation = cropper.navigationController()) navigation->popViewController(true);
}
