/*
 * Fills and updates a grid from one list, `arrayPohtos`, which mixes photos from the service with
 * records of uploads under way. Picked pictures are decoded on the global queue, scaled and put
 * into the list as records on the main queue, then encoded and sent on the global queue; each
 * result comes back to the main queue and is matched to its record by pointer, not by position.
 * The upload session is shared through `ACSingleton`, so uploads either use it at once or queue
 * until `sessionArrived` hands it out. Opening a photo copies the wall's photos into a second list
 * for the browser; deletions there are noted by id and applied to the wall in `viewDidAppear`.
 * Both list and views must be set before the grid is told of a change, since it reads its counts
 * and cells back from here.
 */
#include "social/activity/ui/ActivityPhotoListViewController.h"

#include <algorithm>
#include <chrono>

#include "container/KQPSkin.h"
#include "contentservice/CSDentry.h"
#include "contentservice/CSExtendUploadData.h"
#include "contentservice/CSInode.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "platform/base/ClassFactory.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLObject.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityListPages.h"
#include "social/activity/ui/ActivityPhotoBrowserBar.h"
#include "social/activity/ui/ActivityPhotoCell.h"
#include "social/activity/ui/ActivityPhotoView.h"
#include "social/activity/ui/ActivityViews.h"
#include "uikit/QYVCloseViewController.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

using activity_views::rect;
using plat::Value;

namespace {

constexpr double kHudSeconds = 1.5;

std::string text(const std::string& key) {
  return ActivityComponentHelper::localizedString(key);
}

}  // namespace

// The table is built once, on the first call, and then shared by all instances. It lets the
// activity id and the user role be set by selector name, which leads to the two private handlers
// below.
const plat::SelectorTable& ActivityPhotoListViewController::classSelectors() {
  static const auto table = plat::SelectorTable::of<ActivityPhotoListViewController>(
      nullptr, {{"setActivityId:param:", &ActivityPhotoListViewController::setActivityIdSelector},
                {"setUserRole:param:", &ActivityPhotoListViewController::setUserRoleSelector}});
  return table;
}

void ActivityPhotoListViewController::registerClass() {
  plat::ClassFactory::shared().registerClass<ActivityPhotoListViewController>(kClassName);
}

// The caller argument is ignored. The number is taken from `param`, and the empty `Value` returned
// means there is no result.
Value ActivityPhotoListViewController::setActivityIdSelector(const Value&, const Value& param) {
  activityId_ = param.integerValue();
  return Value();
}

Value ActivityPhotoListViewController::setUserRoleSelector(const Value&, const Value& param) {
  userRole_ = param.integerValue();
  return Value();
}

// Relies on `shared_from_this`, so the page must already be owned by a `shared_ptr`; it can't be
// used from a constructor. Blocks that outlive a call capture this weak pointer and lock it when
// they run, so a pending request doesn't keep a closed page alive.
std::weak_ptr<ActivityPhotoListViewController> ActivityPhotoListViewController::weakSelf() {
  return std::static_pointer_cast<ActivityPhotoListViewController>(shared_from_this());
}

unsigned ActivityPhotoListViewController::supportedInterfaceOrientations() const {
  return plat::kOrientationPortrait;
}

void ActivityPhotoListViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto self = std::static_pointer_cast<ActivityPhotoListViewController>(shared_from_this());
  const auto weak = weakSelf();
  setEdgesForExtendedLayout(0);
  setAutomaticallyAdjustsScrollViewInsets(false);
  setTitle(text("actPhoto_nav_title"));
  // The page owns its bar items and they own their blocks, so a strong pointer here would form a
  // cycle and the page would never be freed.
  qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                    plat::Image(), [weak] {
                                      if (auto page = weak.lock()) page->goBack();
                                    });
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(
      text("actPhoto_nav_right_btn"), plat::BarButtonItem::Style::Plain, [weak](plat::BarButtonItem&) {
        if (auto page = weak.lock()) page->uploadChooseImageAction();
      }));

  const auto bounds = view()->bounds();
  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  layout->minimumInteritemSpacing = 5;
  layout->minimumLineSpacing = 5;
  layout->sectionInset = {0, 5, 0, 5};
  // The 20 points taken off are the two side insets of 5 and the two gaps of 5 between three
  // tiles. On a width of 320 each tile is (320 - 20) / 3 = 100 points wide. Changing the insets or
  // the spacing means changing this number too, or three tiles no longer fill a row.
  layout->itemSize = {(bounds.width() - 20) / 3, 75};
  // The clear 10-point header above the first row of tiles.
  layout->headerReferenceSize = {bounds.width(), 10};
  collectView_ = std::make_shared<plat::CollectionView>(
      activity_views::rect(0, activity_views::kContentTop, bounds.width(),
                           bounds.height() - activity_views::kContentTop),
      layout);
  collectView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  collectView_->setBackgroundColor(activity_views::color("activity_photolistvc_background"));
  collectView_->setShowsVerticalScrollIndicator(false);
  collectView_->setAlwaysBounceVertical(true);
  collectView_->registerCellClass<ActivityPhotoCell>(kCellIdentifier);
  collectView_->setDataSource(std::static_pointer_cast<plat::CollectionViewDataSource>(self));
  collectView_->setDelegate(std::static_pointer_cast<plat::CollectionViewDelegate>(self));
  view()->addSubview(collectView_);
  // An activity without photos says so instead of showing a bare grid.
  emptyLabel_ = activity_views::label(activity_views::rect(0, 60, bounds.width(), 30), 14,
                                      "activity_commentcell_contentlabel");
  emptyLabel_->setTextAlignment(plat::TextAlignment::Center);
  emptyLabel_->setText(text("activityphotoview_no_photos"));
  emptyLabel_->setHidden(true);
  // As a subview of the grid the label scrolls with it and lies inside its content. It starts
  // hidden, and `numberOfItems` decides from then on whether it shows.
  collectView_->addSubview(emptyLabel_);
  activity_list_pages::addPaging(*collectView_, weak, &ActivityPhotoListViewController::requestImageList,
                                 &ActivityPhotoListViewController::requestImageMoreList);
}

// Applies what was deleted in the browser once the wall is on screen again. Without
// `IsDeletedPhoto` it leaves everything alone, including the lists of the last browser visit. Ids
// are looked up rather than positions, because upload records may have been added or removed in
// the meantime and moved the photos.
void ActivityPhotoListViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (!IsDeletedPhoto) return;
  // Makes `goBack` post the notification, as a registered upload does.
  isUpdatedImage = true;
  for (const auto& id : allDeletedImageIds) {
    const auto it = std::find_if(arrayPohtos.begin(), arrayPohtos.end(), [&](const Entry& entry) {
      const auto* image = std::get_if<ActivityImage>(&entry);
      return image && image->imgageId == id;
    });
    if (it != arrayPohtos.end()) arrayPohtos.erase(it);
  }
  collectView_->reloadData();
  IsDeletedPhoto = false;
  allDeletedImageIds.clear();
  allSelectedMulPhotos.clear();
}

long ActivityPhotoListViewController::photoCount() const {
  return static_cast<long>(std::count_if(arrayPohtos.begin(), arrayPohtos.end(), [](const Entry& entry) {
    return std::holds_alternative<ActivityImage>(entry);
  }));
}

// Loads the first page and replaces the whole list with it, so entries are never merged with older
// ones. Offline, the paging state is ended without a request and the tiles stay as they are.
void ActivityPhotoListViewController::requestImageList() {
  if (!ACSingleton::isNetworkAvaible(true)) {
    activity_list_pages::endOffline(*collectView_);
    return;
  }
  offset = 0;
  const auto weak = weakSelf();
  ActivityManager::getActivityImagesWithActivityId(
      activityId_, 0, kPageSize,
      [weak](const std::vector<ActivityImage>& images) {
        auto page = weak.lock();
        if (!page) return;
        QYV_endRefreshing(*page->collectView_);
        // The failure view is cleared and `loaded_` set before the reload, because `numberOfItems`
        // reads both to decide on the empty text. In the other order an empty first answer could
        // leave the text hidden.
        activity_list_pages::clearLoadFailure(*page->collectView_);
        page->arrayPohtos.assign(images.begin(), images.end());
        page->loaded_ = true;
        page->collectView_->reloadData();
        // A page shorter than 21 marks the end. With 42 photos the second page is full, so the end
        // is only noticed when a third request returns nothing.
        activity_list_pages::setNoMoreData(*page->collectView_, static_cast<long>(images.size()) < kPageSize);
      },
      activity_list_pages::loadFailure(weak, &ActivityPhotoListViewController::collectView, false));
}

void ActivityPhotoListViewController::requestImageMoreList() {
  if (!ACSingleton::isNetworkAvaible(true)) {
    QYV_endLoadMore(*collectView_);
    return;
  }
  // Upload records are not rows of the service: counting them would skip photos.
  offset = photoCount();
  // With no photo on the wall there is nothing to continue from; the first page is the job of
  // `requestImageList`. The load-more indicator still has to be ended, or it would keep running.
  if (offset == 0) {
    QYV_endLoadMore(*collectView_);
    return;
  }
  const auto weak = weakSelf();
  ActivityManager::getActivityImagesWithActivityId(
      activityId_, offset, kPageSize,
      [weak](const std::vector<ActivityImage>& images) {
        auto page = weak.lock();
        if (!page) return;
        QYV_endLoadMore(*page->collectView_);
        page->arrayPohtos.insert(page->arrayPohtos.end(), images.begin(), images.end());
        page->collectView_->reloadData();
        activity_list_pages::setNoMoreData(*page->collectView_, static_cast<long>(images.size()) < kPageSize);
      },
      activity_list_pages::loadFailure(weak, &ActivityPhotoListViewController::collectView, true));
}

void ActivityPhotoListViewController::uploadChooseImageAction() {
  // Any one of the role bits 2, 4 and 8 is enough. Role 6 has bits 2 and 4 and passes; role 1 has
  // none of them and gets the message instead of the picker.
  if ((userRole_ & (2 | 4 | 8)) == 0) {
    showProgressHUD(text("actPhoto_no_upload_rights"));
    return;
  }
  // Asking now lets the session arrive while the user is still choosing, so that the uploads
  // seldom have to wait for it.
  if (!ACSingleton::shareInstance()->actSession) requestSession();
  auto picker = std::make_shared<QYVImagePickerController>();
  picker->setMaximumSelection(9);
  picker->setDelegate(std::static_pointer_cast<QYVImagePickerControllerDelegate>(
      std::static_pointer_cast<ActivityPhotoListViewController>(shared_from_this())));
  if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

// `sessionRequested_` lets several uploads share one request; `sessionArrived` resets it on
// success, failure and timeout alike, so that a later upload can ask again.
void ActivityPhotoListViewController::requestSession() {
  if (sessionRequested_) return;
  sessionRequested_ = true;
  const auto weak = weakSelf();
  ActivityManager::getActivityImageSessionWithSuccess(
      [weak](const ActivitySession& session) {
        // Stored before the page is locked: the session is kept for the next page even if this one
        // has been closed.
        ACSingleton::shareInstance()->actSession = session;
        if (auto page = weak.lock()) page->sessionArrived(true);
      },
      [weak](const plat::Error&) {
        ZXU_LOG_DEBUG("获取session失败");
        if (auto page = weak.lock()) page->sessionArrived(false);
      });
}

// Ends the wait for every queued record, either by starting its upload or by failing it. It is
// reached from the session's success, from its failure and from the timer in `startUpload`. An
// answer that comes after the timeout still stores its session and serves whatever records are
// queued at that time.
void ActivityPhotoListViewController::sessionArrived(bool ok) {
  sessionRequested_ = false;
  sessionWait_.cancel();
  // The queue is emptied before any record is handled, so each is handed out once and a record
  // queued later waits for its own answer. A moved-from vector has no guaranteed content, hence
  // the explicit `clear`.
  auto waiting = std::move(waitingForSession_);
  waitingForSession_.clear();
  // A copy, so that the loop goes on with the same session even if the shared one is reset by an
  // expired upload.
  const auto session = ACSingleton::shareInstance()->actSession;
  for (const auto& record : waiting) {
    if (ok && session)
      uploadWithSession(record, *session);
    else
      uploadFailed(record, plat::Error(ActivityManager::kErrorDomain, ActivityManager::kErrorInvalidAnswer));
  }
}

bool ActivityPhotoListViewController::answers(QYVImagePickerControllerDelegate::Method method) const {
  return method == QYVImagePickerControllerDelegate::Method::DidSelectAssetsTakingPhoto;
}

void ActivityPhotoListViewController::didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets,
                                                      bool isTakingPhoto) {
  ZXU_LOG_DEBUG("test----- {}", assets.size());
  // After taking a photo the picker is popped without animation; after choosing from the album it
  // is animated.
  if (auto navigation = navigationController(); navigation && picker)
    navigation->popViewController(!isTakingPhoto);
  if (!ACSingleton::isNetworkAvaible(true)) return;
  const auto weak = weakSelf();
  // `assets` is a reference that belongs to the caller, while the block runs after this method has
  // returned, so it gets its own copy of the list.
  const QYVAssetList picked = assets;
  plat::DispatchQueue::global()->async([weak, picked] {
    std::vector<plat::Image> images;
    for (const auto& asset : picked) {
      if (!asset) continue;
      const auto& representation = asset->defaultRepresentation();
      // Large pictures are read at screen size to limit the memory for up to nine at once. The
      // limit itself counts as large: a size of 2097152 takes the screen image, 2097151 the full
      // one.
      images.push_back(representation.size() >= 2097152 ? representation.fullScreenImage()
                                                        : representation.fullResolutionImage());
    }
    plat::DispatchQueue::main()->async([weak, images] {
      if (auto page = weak.lock()) page->addPickedImages(images);
    });
  });
}

// Waits half a second on the main queue, then closes the page if it is still alive and on the
// stack. The error code only chooses the text of the log line.
void ActivityPhotoListViewController::failedSelectAssetWithError(QYVImagePickerController*,
                                                                 const plat::Error& error) {
  ZXU_LOG_DEBUG("相册访问失败 ={}", error.localizedDescription());
  const auto weak = weakSelf();
  const bool refused = error.code == -3311;
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(500), [weak, refused] {
    ZXU_LOG_ERROR("{}", refused ? "不能打开相册" : "访问相册失败");
    if (auto page = weak.lock()) qyv_closeViewControllerIfOnStack(*page, true);
  });
}

void ActivityPhotoListViewController::imagePickerControllerDidCancelPick(QYVImagePickerController&) {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// The network is checked again because reading the pictures took time since the check in
// `didSelectAssets`. A picture whose scaled form has no pixels is left out, and the others go on.
void ActivityPhotoListViewController::addPickedImages(const std::vector<plat::Image>& images) {
  if (!ACSingleton::isNetworkAvaible(true)) return;
  std::vector<std::shared_ptr<ActivityImageUpload>> records;
  for (const auto& picked : images) {
    const plat::Image scaled = zxu_scaleImageForScenes(picked, 2);
    if (scaled.pixelWidth() == 0) {
      ZXU_LOG_DEBUG("😄😳😜😜 获取相册图片异常");
      continue;
    }
    auto record = std::make_shared<ActivityImageUpload>();
    record->image = scaled;
    records.push_back(record);
  }
  // Each insert goes to the front, so picks A, B, C end up as C, B, A ahead of the older entries.
  for (const auto& record : records)
    arrayPohtos.insert(arrayPohtos.begin(), record);
  // The grid must know the new tiles before the uploads start, because `startUpload` redraws
  // single items by index. This is why there are two loops and not one.
  collectView_->reloadData();
  for (const auto& record : records)
    startUpload(record);
}

// Compares the pointers, so two records of the same picture stay distinct. An empty result means
// the record is no longer on the wall, for example after a refresh replaced the list; callers then
// skip the tile.
std::optional<std::size_t> ActivityPhotoListViewController::indexOf(
    const std::shared_ptr<ActivityImageUpload>& record) const {
  for (std::size_t i = 0; i < arrayPohtos.size(); ++i) {
    const auto* entry = std::get_if<std::shared_ptr<ActivityImageUpload>>(&arrayPohtos[i]);
    if (entry && *entry == record) return i;
  }
  return std::nullopt;
}

// The index is looked up afresh at each redraw, since it shifts during an upload: a record at 0 is
// at 2 once two more photos have been added in front.
void ActivityPhotoListViewController::redraw(const std::shared_ptr<ActivityImageUpload>& record) {
  if (const auto index = indexOf(record))
    collectView_->reloadItems({plat::IndexPath{0, static_cast<long>(*index)}});
}

// Takes a record from waiting to uploading, and the check on the status makes a second call for
// the same record do nothing. The tile shows its ring from here on, even while the record still
// waits for a session.
void ActivityPhotoListViewController::startUpload(const std::shared_ptr<ActivityImageUpload>& record) {
  if (record->status != ActivityImageUpload::kWaiting) return;
  record->status = ActivityImageUpload::kUploading;
  record->progress = 0;
  redraw(record);
  if (const auto session = ACSingleton::shareInstance()->actSession) {
    uploadWithSession(record, *session);
    return;
  }
  // The session was asked for when the picker opened; wait for it, but not for ever.
  waitingForSession_.push_back(record);
  requestSession();
  // One timer serves all queued records and counts from the first of them. A record that joins 4
  // seconds after the first therefore waits at most 6 more seconds.
  if (!sessionWait_.active()) {
    const auto weak = weakSelf();
    sessionWait_ = plat::DispatchQueue::main()->schedule(
        std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kSessionWaitSeconds)),
        [weak] {
          if (auto page = weak.lock()) page->sessionArrived(false);
        });
  }
}

// Runs in two steps: the picture is stored in the content service, then the stored entry's id is
// registered with the activity. Only the second answer turns the record into a photo on the wall.
// Everything the background block needs is copied beforehand, so it never reads the page's fields
// off the main queue.
void ActivityPhotoListViewController::uploadWithSession(const std::shared_ptr<ActivityImageUpload>& record,
                                                        const ActivitySession& session) {
  const auto weak = weakSelf();
  const std::int64_t activityId = activityId_;
  const plat::Image image = record->image;
  plat::DispatchQueue::global()->async([weak, record, session, activityId, image] {
    const plat::Data data = image.encodeJPEG(1.0);
    const std::string md5 = zxu_md5String(data);
    CSDentry entry;
    entry.scope = 1;
    // The name comes from the encoded bytes, so the same data gives the same name under the
    // activity's folder.
    entry.name = md5 + ".jpg";
    CSInode inode;
    inode.md5 = md5;
    entry.inode = inode;
    entry.path = session.path + "/act_ablum/" + std::to_string(activityId);
    CSExtendUploadData extend;
    extend.metaJson = Value::dictionary({{"height", image.height()}, {"width", image.width()}});
    plat::Error error;
    const auto uploaded = entry.uploadWithData(
        data, &extend, session.session,
        [weak, record](std::int64_t, std::int64_t total, std::int64_t expected) {
          plat::DispatchQueue::main()->async([weak, record, total, expected] {
            // The extra 100 keeps the ring short of full until the photo is registered and its
            // tile replaced: 900 of 900 sent gives 900 / 1000 = 0.9. It also keeps the divisor
            // above zero when `expected` is 0.
            record->progress = static_cast<double>(total) / static_cast<double>(expected + 100);
            if (auto page = weak.lock()) page->redraw(record);
          });
        },
        &error);
    plat::DispatchQueue::main()->async([weak, record, uploaded, error, activityId] {
      auto page = weak.lock();
      if (!page) return;
      if (!uploaded || error.code != 0) {
        // An expired session is dropped from the shared place before a new one is requested;
        // otherwise `startUpload` would go on handing out the old one. The new session serves
        // later uploads, while this record still fails below.
        if (const auto info = vxr_VQJErrorInfo(error); info && info->code == kSessionExpiredCode) {
          ACSingleton::shareInstance()->actSession.reset();
          page->requestSession();
        }
        page->uploadFailed(record, error);
        return;
      }
      ActivityManager::addActivityImageWithImageId(
          uploaded->dentryId, activityId,
          [weak, record](const ActivityImage& registered) {
            auto p = weak.lock();
            if (!p) return;
            // Set even if the record has left the wall, because the activity has gained a photo
            // either way.
            p->isUpdatedImage = true;
            if (const auto index = p->indexOf(record)) {
              // The photo takes the record's place in the list, so the number of tiles stays the
              // same and reloading one item is enough.
              p->arrayPohtos[*index] = registered;
              p->collectView_->reloadItems({plat::IndexPath{0, static_cast<long>(*index)}});
            }
          },
          [weak, record](const plat::Error& failure) {
            if (auto p = weak.lock()) p->uploadFailed(record, failure);
          });
    });
  });
}

// Common end for a missing session, a failed upload and a failed registration. The entry leaves
// the list before the grid is told, so that `numberOfItems` already returns the lower count when
// the grid removes the tile. The message is shown even if the record was no longer on the wall.
void ActivityPhotoListViewController::uploadFailed(const std::shared_ptr<ActivityImageUpload>& record,
                                                   const plat::Error& error) {
  record->status = ActivityImageUpload::kFailed;
  if (const auto index = indexOf(record)) {
    arrayPohtos.erase(arrayPohtos.begin() + static_cast<long>(*index));
    collectView_->deleteItems({plat::IndexPath{0, static_cast<long>(*index)}});
  }
  showProgressHUD(ActivityComponentHelper::parseError(error));
}

void ActivityPhotoListViewController::goBack() {
  if (isUpdatedImage) plat::NotificationCenter::defaultCenter()->post(kUploadImageNotification);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void ActivityPhotoListViewController::showProgressHUD(const std::string& message) {
  QYVToastHud::instance()->show(true, message, view(), kHudSeconds);
}

long ActivityPhotoListViewController::numberOfItems(plat::CollectionView&, long) {
  // Every change of the tiles reloads the grid: the empty text follows them here.
  if (emptyLabel_)
    emptyLabel_->setHidden(!loaded_ || !arrayPohtos.empty() || QYVLoadFailureView::shownIn(*collectView_));
  return static_cast<long>(arrayPohtos.size());
}

plat::CollectionViewCellPtr ActivityPhotoListViewController::cellForItem(plat::CollectionView& view,
                                                                         plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<ActivityPhotoCell>(view.dequeueReusableCell(kCellIdentifier, indexPath));
  const auto item = static_cast<std::size_t>(indexPath.row);
  if (!cell || item >= arrayPohtos.size()) return cell;
  // Tiles are reused, so the previous picture is removed first; otherwise it would show until the
  // new one has loaded.
  cell->imageView()->setImage(plat::Image());
  const auto* photo = std::get_if<ActivityImage>(&arrayPohtos[item]);
  if (!photo) {
    // The record's own progress, whichever tile shows it.
    cell->loadImageAt(std::nullopt);
    const auto& record = std::get<std::shared_ptr<ActivityImageUpload>>(arrayPohtos[item]);
    if (record->status == ActivityImageUpload::kUploading) {
      // The ring has to be put on before the progress is set, because starting it puts it back to
      // 0. Nothing more is needed from the block, so it is empty.
      cell->startUploadWithBlock([](ActivityPhotoCell&) {});
      cell->setProgress(record->progress);
    } else {
      cell->removeProgrousView();
    }
    return cell;
  }
  // The reused tile may have shown an upload before and still carry its ring.
  cell->removeProgrousView();
  cell->loadImageAt(ActivityPhotoView::addressOf(*photo, ActivityPhotoView::kThumbnailSize));
  return cell;
}

// Opens the browser on the tapped photo, or shows a short hint if the tile is an upload record.
// Browser positions differ from grid positions because records are left out.
void ActivityPhotoListViewController::didSelectItem(plat::CollectionView&, plat::IndexPath indexPath) {
  const auto item = static_cast<std::size_t>(indexPath.row);
  if (item >= arrayPohtos.size()) return;
  if (!std::holds_alternative<ActivityImage>(arrayPohtos[item])) {
    QYVToastHud::instance()->show(true, text("actPhoto_is_uploading"), view(), kUploadingHintSeconds);
    return;
  }
  allSelectedMulPhotos.clear();
  allDeletedImageIds.clear();
  std::vector<Value> addresses;
  long start = 0;
  for (std::size_t i = 0; i < arrayPohtos.size(); ++i) {
    const auto* photo = std::get_if<ActivityImage>(&arrayPohtos[i]);
    if (!photo) continue;
    // The start is the number of photos collected so far. With a record, photo A and photo B on
    // the wall, tapping B (item 2) finds only A collected, so the browser opens at 1.
    if (i == item) start = static_cast<long>(allSelectedMulPhotos.size());
    allSelectedMulPhotos.push_back(*photo);
    // A photo without an address still gets an entry, so that an index from the browser means the
    // same photo in `allSelectedMulPhotos`.
    addresses.push_back(plat::URLObject::value(
        ActivityPhotoView::addressOf(*photo, ActivityPhotoView::kBrowserSize).value_or("")));
  }
  hiddenStatus_ = false;
  multiVC_ = QYVMultiPhotoController::initWithImage(addresses, {});
  multiVC_->setActionDelegate(std::static_pointer_cast<QYVMultiPhotoControllerActionDelegate>(
      std::static_pointer_cast<ActivityPhotoListViewController>(shared_from_this())));
  const auto weak = weakSelf();
  auto bar = ActivityPhotoBrowserBar::make(
      [weak] {
        if (auto page = weak.lock()) page->saveToAlbumAction();
      },
      [weak] {
        if (auto page = weak.lock()) page->removeAction();
      });
  bottomToolbar_ = bar.toolbar;
  saveBarItem_ = bar.saveItem;
  deleteBarItem_ = bar.deleteItem;
  multiVC_->addCusomView(bottomToolbar_);
  multiVC_->setPhotoIndex(start);
  // Sets up the bar for the first photo. The toolbar and its items must be stored by now, since
  // the method returns at once without a toolbar.
  pageChangeForQYVMultiPhotoController(start);
  if (auto navigation = navigationController()) {
    multiVC_->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(multiVC_, true);
  }
}

bool ActivityPhotoListViewController::answers(QYVMultiPhotoControllerActionDelegate::Method method) const {
  using Method = QYVMultiPhotoControllerActionDelegate::Method;
  return method == Method::Close || method == Method::SingleClick || method == Method::PageChange ||
         method == Method::RemovePhotoAsync;
}

void ActivityPhotoListViewController::pageChangeForQYVMultiPhotoController(long index) {
  if (!bottomToolbar_ || index < 0 || index >= static_cast<long>(allSelectedMulPhotos.size())) return;
  const std::uint64_t me = ActivityManager::signedInUid();
  // The check for 0 keeps a photo whose uid is 0 from counting as one's own when nobody is signed
  // in.
  const bool own = me != 0 && allSelectedMulPhotos[static_cast<std::size_t>(index)].uid == me;
  // Bits 4 and 8 make up the 12. A user with role 2 may upload but gets the delete item on their
  // own photos only.
  ActivityPhotoBrowserBar::showItems(*bottomToolbar_, saveBarItem_, deleteBarItem_,
                                     own || (userRole_ & 12) != 0);
}

void ActivityPhotoListViewController::singleClickForQYVMultiPhotoController(long) {
  // A tap turns the bars from how they stand: the browser hides them by itself a moment after it
  // opens, and a toggle of its own kept count would then need two taps.
  const auto navigation = multiVC_ ? multiVC_->navigationController() : nullptr;
  // With the bar visible this gives true, and both the navigation bar and the toolbar are hidden.
  // Without a navigation controller the last known state is flipped instead.
  hiddenStatus_ = navigation ? !navigation->isNavigationBarHidden() : !hiddenStatus_;
  if (multiVC_) multiVC_->setNavigationBarHidden(hiddenStatus_, true);
  if (bottomToolbar_) bottomToolbar_->setHidden(hiddenStatus_);
}

void ActivityPhotoListViewController::closeQYVMultiPhotoController(QYVMultiPhotoController& controller) {
  if (auto navigation = controller.navigationController()) navigation->popViewController(true);
}

void ActivityPhotoListViewController::saveToAlbumAction() {
  if (multiVC_) multiVC_->saveToAlbumAction();
}

void ActivityPhotoListViewController::removeAction() {
  if (multiVC_ && ACSingleton::isNetworkAvaible(true)) multiVC_->removeAction();
}

// `index` counts in the browser's list, not in the grid. The wall keeps the tile for now; the id
// is only noted, and `viewDidAppear` removes the photo. An index out of range is answered with
// false at once, so the browser isn't left waiting.
void ActivityPhotoListViewController::removePhotoAsyncForQYVMultiPhotoController(
    long index, std::function<void(bool)> complete) {
  if (index < 0 || index >= static_cast<long>(allSelectedMulPhotos.size())) {
    if (complete) complete(false);
    return;
  }
  // The same view is captured for the answer, so the progress display is hidden where it was shown
  // even if `multiVC_` has changed by then.
  const auto browserView = multiVC_ ? multiVC_->view() : view();
  QYVToastHud::instance()->showWithLable(true, text("actPhoto_is_deleting_photo"), "", browserView);
  const std::string imageId = allSelectedMulPhotos[static_cast<std::size_t>(index)].imgageId;
  const auto weak = weakSelf();
  ActivityManager::deleteActivityImageWithImageId(
      imageId,
      [weak, imageId, browserView, complete](const Value&) {
        QYVToastHud::instance()->hide(true, browserView);
        if (auto page = weak.lock()) {
          // By id: the browser's list may have changed while the request ran.
          auto& photos = page->allSelectedMulPhotos;
          const auto it = std::find_if(photos.begin(), photos.end(),
                                       [&](const ActivityImage& photo) { return photo.imgageId == imageId; });
          if (it != photos.end()) {
            page->allDeletedImageIds.push_back(imageId);
            photos.erase(it);
          }
          page->IsDeletedPhoto = true;
        }
        // Called after the photo has left `allSelectedMulPhotos`, so an index the browser sends in
        // response is checked against the shortened list. It is also called when the page is gone.
        if (complete) complete(true);
      },
      ActivityPhotoBrowserBar::removalFailure(browserView, complete));
}
