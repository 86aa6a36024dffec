#pragma once
// The one cell handler of the section information page: it draws the information cell (and
// measures its row on a sizing cell it keeps) and, for the section's owner, wires the avatar,
// tags and introduction blocks to their editors. It also runs the avatar change: the forum's
// avatar choice (camera or album, the 110-point minimum, the square crop; album pictures scaled
// like camera photos), then the upload to the content service off the main thread, the section
// edit and the "AvatarChange" notice.
//
// The page is held weakly: a change under way when the page closes still uploads, edits and
// posts "AvatarChange", and shows nothing.

#include <memory>
#include <string>

#include "social/forum/common/ForumAvatarPicker.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/sectioninfo/SectionAvatarView.h"
#include "social/forum/sectioninfo/SectionDetailInfoCell.h"
#include "uikit/media/picker/QYVImagePickerController.h"

class CSDentry;
class SectionInfoViewController;

class SectionDetailInfoCellHandler : public ForumBaseCellHandler, public SectionAvatarViewDelegate {
 public:
  static constexpr const char* kCancelKey = ForumAvatarPicker::kCancelKey;
  static constexpr const char* kCameraKey = ForumAvatarPicker::kCameraKey;
  static constexpr const char* kAlbumKey = ForumAvatarPicker::kAlbumKey;
  static constexpr const char* kCameraLimitTitleKey = ForumAvatarPicker::kCameraLimitTitleKey;
  static constexpr const char* kCameraLimitTipKey = ForumAvatarPicker::kCameraLimitTipKey;
  static constexpr const char* kYesKey = ForumAvatarPicker::kYesKey;
  static constexpr const char* kTipTitleKey = ForumAvatarPicker::kTipTitleKey;
  static constexpr const char* kNoCameraKey = ForumAvatarPicker::kNoCameraKey;
  static constexpr const char* kPhotoLimitKey = ForumAvatarPicker::kPhotoLimitKey;
  static constexpr const char* kPhotoLimitTipKey = ForumAvatarPicker::kPhotoLimitTipKey;
  static constexpr const char* kGetTipKey = ForumAvatarPicker::kGetTipKey;
  static constexpr const char* kPhotoFailedKey = ForumAvatarPicker::kPhotoFailedKey;
  static constexpr const char* kPhotoDeniedKey = ForumAvatarPicker::kPhotoDeniedKey;
  static constexpr const char* kImageSizeLimitKey = ForumAvatarPicker::kImageSizeLimitKey;
  static constexpr const char* kUploadingKey = "SectionDetailInfoCellHandler.UploadAvatar.ing";
  static constexpr const char* kUploadFailedKey = "ForumCommon.UploadAvatar.FailureTip";
  static constexpr const char* kUploadSucceededKey = "ForumCommon.UploadAvatar.SuccessTip";
  static constexpr const char* kAvatarChange = "AvatarChange";
  static constexpr const char* kUploadTiming = "论坛UI-内容服务-版块详情-发送图片";
  static constexpr const char* kEditTiming = "论坛UI-编辑版块";
  static constexpr const char* kChangeTagsClass = "ChangeTagsViewController";
  static constexpr const char* kChangeIntroClass = "ChangeIntroViewController";
  static constexpr double kMinimumSide = ForumAvatarPicker::kMinimumSide;
  static constexpr long long kScene = ForumAvatarPicker::kScene;
  static constexpr double kHudDelay = ForumAvatarPicker::kHudDelay;
  static constexpr double kPickerErrorDelay = ForumAvatarPicker::kPickerErrorDelay;

  explicit SectionDetailInfoCellHandler(const std::shared_ptr<SectionInfoViewController>& page);
  ~SectionDetailInfoCellHandler() override;
  std::string className() const override { return "SectionDetailInfoCellHandler"; }

  const std::shared_ptr<SectionDetailInfoCell>& cell() const { return cell_; }
  const std::shared_ptr<SectionDetailInfoCell>& heightCell() const { return heightCell_; }
  const std::shared_ptr<ForumSectionInfoObject>& sectionInfo() const { return sectionInfo_; }

  // Section 0 is the information cell of the page's record; the rest goes to the next handler.
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;

  // The avatar change: the source sheet over the page, then the choice; the album picker's
  // answers also reach the choice through the handler.
  void touchAvatar(const std::shared_ptr<plat::ImageView>& avatarView) override;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool isTakingPhoto);
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error);
  // The cropped picture's way to the section.
  void uploadAvatar(const plat::Image& image);

 private:
  void wireEditing(SectionDetailInfoCell& cell);
  ForumAvatarPicker& avatarPicker();
  void editAvatar(const std::shared_ptr<CSDentry>& dentry);
  void toast(const char* key) const;
  std::shared_ptr<SectionDetailInfoCellHandler> self();

  std::weak_ptr<SectionInfoViewController> page_;
  std::shared_ptr<SectionDetailInfoCell> cell_;
  std::shared_ptr<SectionDetailInfoCell> heightCell_ = SectionDetailInfoCell::create("");
  std::shared_ptr<ForumSectionInfoObject> sectionInfo_;
  std::shared_ptr<ForumAvatarPicker> avatarPicker_;
};
