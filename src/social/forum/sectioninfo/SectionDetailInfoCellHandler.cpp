/*
 * Draws section 0 of the section page's table and carries an avatar change from the tap to the
 * saved section. Each draw stores the page's record in sectionInfo_, and the tags editor, the
 * introduction editor and the avatar edit read it from there. An avatar change goes from
 * touchAvatar through the picker to uploadAvatar, then to editAvatar, which posts a notice the
 * page observes. The page reloads on that notice, and the next draw puts the page's own record
 * back in sectionInfo_. The upload and edit callbacks own the handler, so a started change can
 * finish after the page has gone.
 */
#include "social/forum/sectioninfo/SectionDetailInfoCellHandler.h"

#include "contentservice/CSDentry.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectioninfo/ChangeIntroViewController.h"
#include "social/forum/sectioninfo/ChangeTagsViewController.h"
#include "social/forum/sectioninfo/SectionEditSupport.h"
#include "social/forum/sectioninfo/SectionInfoViewController.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr std::uint64_t kWriteThreshold = 1000;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

}  // namespace

// The page owns this handler through its cellHandler_, so the page is kept weakly here; a strong
// pointer back would keep both alive.
SectionDetailInfoCellHandler::SectionDetailInfoCellHandler(
    const std::shared_ptr<SectionInfoViewController>& page)
    : ForumBaseCellHandler(nullptr, nullptr), page_(page) {}

// The cell can outlive the handler while something else still holds it, so the avatar view's
// delegate is cleared here. cell_ is null when section 0 was not drawn.
SectionDetailInfoCellHandler::~SectionDetailInfoCellHandler() {
  if (cell_) cell_->avatarCell()->setTouchAvatarDelegate({});
}

// Gives an owning pointer for callbacks to keep, either strongly or as a weak copy. The handler
// must already belong to a shared_ptr, so this cannot be used from the constructor.
std::shared_ptr<SectionDetailInfoCellHandler> SectionDetailInfoCellHandler::self() {
  return std::static_pointer_cast<SectionDetailInfoCellHandler>(plat::shared(this));
}

// Measures on heightCell_, a cell that is not on screen, so asking for a height leaves the drawn
// cell alone. Other sections, and a value that holds no section record, are answered by the base
// handler.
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
  // Stored on each draw, even when the cell is reused. The tap callbacks are set once per cell and
  // look the record up here when they run, so they open the editors with the record drawn last.
  sectionInfo_ = record;
  auto cell = std::dynamic_pointer_cast<SectionDetailInfoCell>(
      tableView.dequeueReusableCell(SectionDetailInfoCell::kReuseIdentifier));
  if (!cell) {
    cell = SectionDetailInfoCell::create(SectionDetailInfoCell::kReuseIdentifier);
    // Editing is wired when the cell is created, and a cell taken from the reuse queue keeps the
    // callbacks it already has. For any role but the owner the blocks get no callbacks.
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
  // The handler holds the cell in cell_ and the cell holds this callback, so capturing the handler
  // strongly would form a cycle. The tags passed in by the cell are ignored: the editor is filled
  // from the current record. Without a page, a record or a navigation stack the tap does nothing.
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
    // An unset introduction opens the editor with empty text. The text to edit and the section it
    // belongs to are handed over separately.
    editor->setIntro(handler->sectionInfo_->info.intro.value_or(""));
    editor->setSectionInfo(handler->sectionInfo_->info);
    editor->setIsCommunity(true);
    editor->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(editor, true);
  });
}

// Shows nothing once the page is gone or while its view is not loaded, so callers can report a
// late result without checking the page themselves.
void SectionDetailInfoCellHandler::toast(const char* key) const {
  const auto page = page_.lock();
  if (page && page->isViewLoaded()) QYVToastHud::instance()->show(true, text(key), page->view());
}

// Builds the picker on first use and returns the same one afterwards. The handler owns the picker
// and the picker keeps the callback, hence the weak capture. The page is looked up once, at
// creation, and is not renewed on later calls.
ForumAvatarPicker& SectionDetailInfoCellHandler::avatarPicker() {
  if (!avatarPicker_) {
    std::weak_ptr<SectionDetailInfoCellHandler> weak = self();
    avatarPicker_ = ForumAvatarPicker::create(page_.lock(),
                                              {.scaleAlbumPictures = true, .albumPickerHidesBottomBar = true},
                                              [weak](const plat::Image& cropped) {
                                                if (const auto handler = weak.lock())
                                                  handler->uploadAvatar(cropped);
                                              });
  }
  return *avatarPicker_;
}

// The page is checked first because the picker is created with it and its sheet is shown over it.
void SectionDetailInfoCellHandler::touchAvatar(const std::shared_ptr<plat::ImageView>&) {
  if (!page_.expired()) avatarPicker().showSourceSheet();
}

void SectionDetailInfoCellHandler::didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets,
                                                   bool isTakingPhoto) {
  avatarPicker().didSelectAssets(picker, assets, isTakingPhoto);
}

void SectionDetailInfoCellHandler::failedSelectAssetWithError(QYVImagePickerController* picker,
                                                              const plat::Error& error) {
  avatarPicker().failedSelectAssetWithError(picker, error);
}

// Stops before any message or upload when there is no network. Otherwise the progress text is
// shown if the page can show it, and the upload starts either way. Its result goes to editAvatar.
void SectionDetailInfoCellHandler::uploadAvatar(const plat::Image& image) {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  if (const auto page = page_.lock(); page && page->isViewLoaded())
    QYVToastHud::instance()->showWithLable(true, "", text(kUploadingKey), page->view());
  // The job keeps the handler: the change completes even when the page closes meanwhile.
  const auto me = self();
  ForumAvatarPicker::uploadAvatar(image, kUploadTiming,
                                  [me](const std::shared_ptr<CSDentry>& dentry) { me->editAvatar(dentry); });
}

void SectionDetailInfoCellHandler::editAvatar(const std::shared_ptr<CSDentry>& dentry) {
  // A null entry or an empty id counts as a failed upload: the user gets the failure text and no
  // edit is sent. The return comes before the edit timing begins, so no timing is left open.
  if (!dentry || dentry->dentryId.empty()) return toast(kUploadFailedKey);
  const std::string sectionId = sectionInfo_ ? sectionInfo_->info.uuid.value_or("") : "";
  // The request starts from a fresh record instead of a copy of sectionInfo_, so it carries just
  // the approval flag and the new image id. The section itself is named by the separate id
  // argument.
  ForumSectionInfo body = section_edit::requestRecord();
  body.imageID = dentry->dentryId;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kEditTiming);
  // The edit holds the handler until it is answered, so the notice is posted even if the page
  // closes first.
  const auto me = self();
  ForumServiceManager::currentManager()->sectionService()->editSectionInfo(
      sectionId, body,
      [me](const ForumSectionInfo& returned) {
        // The record is replaced before the notice goes out because it is the notice's payload.
        // Observers compare its uuid with their own section and take the image id from it.
        me->sectionInfo_ = ForumSectionInfoObject::with(returned);
        plat::NotificationCenter::defaultCenter()->post(kAvatarChange, plat::Value(me->sectionInfo_));
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kEditTiming, "", kWriteThreshold);
        me->toast(kUploadSucceededKey);
      },
      [me](const plat::Error& error) {
        // The timing is ended on failure too, and before the page check, so it is closed even when
        // there is no page left to show the error on.
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kEditTiming, "", kWriteThreshold);
        const auto page = me->page_.lock();
        if (page && page->isViewLoaded()) ForumComponentHelper::showForumError(error, page->view());
      });
}
