/*
 * Feeds the wall from the table's two pull actions. A refresh looks up the default album if none
 * is known yet, then replaces the list with the first page; load-more appends the next page.
 * Service calls run on the global queue and hand their results to the main queue, where the list
 * changes and the table reloads. Rows, browser positions, deletes and the open-in-browser action
 * all index the same photoInfoArray_, so its order ties them together. Each load that comes back
 * to a living wall ends its refresh or load-more control, on success and on failure.
 */
#include "social/album/ui/PEAAlbumWallController.h"

#include "contentservice/CSDentry.h"
#include "platform/app/Application.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/album/sdk/PEAPeopleAlbumService.h"
#include "social/album/sdk/PEASessionManager.h"
#include "social/album/sdk/PeopleAlbumManager.h"
#include "social/album/ui/PEALogic.h"
#include "social/album/ui/PEASkinLogic.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Looked up at each call, so a service swapped in through setPeopleAlbumService is used from the
// next request on.
std::shared_ptr<PEAPeopleAlbumService> service() {
  return PeopleAlbumManager::currentManager()->peopleAlbumService();
}

void onMain(std::function<void()> work) {
  plat::DispatchQueue::main()->async(std::move(work));
}

void inBackground(std::function<void()> work) {
  plat::DispatchQueue::global()->async(std::move(work));
}

}  // namespace

std::shared_ptr<PEAAlbumWallController> PEAAlbumWallController::initWithUid(std::uint64_t uid) {
  auto wall = std::make_shared<PEAAlbumWallController>();
  wall->userID_ = uid;
  return wall;
}

// Needs a shared_ptr that already owns the wall, as initWithUid provides; called from a
// constructor, shared_from_this() would throw.
std::weak_ptr<PEAAlbumWallController> PEAAlbumWallController::weakSelf() {
  return std::dynamic_pointer_cast<PEAAlbumWallController>(shared_from_this());
}

// Compares with whoever is signed in at the moment of the call. With nobody signed in it is false,
// and the browser then offers no delete.
bool PEAAlbumWallController::currentShowIsLogin() const {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user && user->uid() == userID_;
}

void PEAAlbumWallController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  contentTableView_ = std::make_shared<plat::TableView>(view()->bounds(), plat::TableView::Style::Plain);
  contentTableView_->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  contentTableView_->setAutoresizingMask(plat::kFlexibleHeight);
  const auto self = std::dynamic_pointer_cast<PEAAlbumWallController>(shared_from_this());
  contentTableView_->setDataSource(self);
  contentTableView_->setDelegate(self);
  view()->addSubview(contentTableView_);
  // The table keeps these handlers and the wall owns the table, so a strong pointer in them would
  // form a cycle and the wall would never be freed.
  const auto weak = weakSelf();
  QYV_addPullToRefreshWithActionHandler(
      *contentTableView_,
      [weak](QYVRefreshControl&) {
        if (auto wall = weak.lock()) wall->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (auto wall = weak.lock()) wall->loadPhotoMoreData();
      });
  // The first load starts here, by the same route as a pull by the user, so viewDidLoad does not
  // call loadData itself.
  QYV_beginRefreshing(*contentTableView_);
}

void PEAAlbumWallController::beginRefreshing() {
  // Before the view has loaded there is no table and nothing to do: viewDidLoad starts a refresh
  // of its own.
  if (!contentTableView_) return;
  endRefresh();
  endLoadMore();
  QYV_beginRefreshing(*contentTableView_);
}

void PEAAlbumWallController::endRefresh() {
  if (contentTableView_) QYV_endRefreshing(*contentTableView_);
}

void PEAAlbumWallController::endLoadMore() {
  if (contentTableView_) QYV_endLoadMore(*contentTableView_);
}

// ---- loading

void PEAAlbumWallController::loadData() {
  // The first album found is kept for the wall's life, so the lookup runs again only while none
  // has been found.
  if (album_) {
    loadPhotoData();
    return;
  }
  const auto weak = weakSelf();
  initAlbumData(
      [weak] {
        if (auto wall = weak.lock()) wall->loadPhotoData();
      },
      [weak](const plat::Error* error) {
        auto wall = weak.lock();
        if (!wall) return;
        wall->endRefresh();
        if (error) wall->showLoadFailure(*error);
      });
}

void PEAAlbumWallController::initAlbumData(Success success, LoadFailure failure) {
  const auto weak = weakSelf();
  // Copied on the main queue, so the background block needs no access to the wall and the weak
  // pointer is locked only back on the main queue.
  const std::uint64_t uid = userID_;
  inBackground([weak, uid, success, failure] {
    // The lookup starts a new session so the photo addresses built next can carry it; its own
    // failure is not this refresh's concern.
    PEASessionManager::currentManager()->getSessionNet();
    plat::Error error;
    auto albums = service()->getAlbums(uid, &error);
    // The error travels by value. The pointer given to failure refers to this closure's copy and
    // is valid only during the call, so a handler must not store it.
    onMain([weak, albums = std::move(albums), error, success, failure] {
      auto wall = weak.lock();
      if (!wall) return;
      if (!albums) {
        // An empty wall says it under the list (showLoadFailure): one failure, one notice.
        if (!wall->photoInfoArray_.empty()) PEALogic::handlePeopleAlbumNetError(&error, wall->view());
        failure(&error);
        return;
      }
      for (const auto& album : *albums) {
        // The first default album wins; success() relies on album_ being set already, because the
        // photo load that follows reads its dentry_id.
        if (album.isDefault()) {
          wall->album_ = album;
          success();
          return;
        }
      }
      // No default album: an empty wall, and nothing to say about it.
      failure(nullptr);
    });
  });
}

void PEAAlbumWallController::getAlbumPhotos(bool loadMore, std::function<void(std::vector<PEAPhoto>)> success,
                                            LoadFailure failure) {
  // Paging goes by time, not by offset: load-more sends the create_at of the last photo held, and
  // a refresh sends 0. Load-more on an empty list sends 0 too and so asks for the first page.
  // Whatever changes the list must keep the oldest-loaded photo last, or the next page starts from
  // the wrong point.
  const std::uint64_t timestamp = loadMore && !photoInfoArray_.empty() ? photoInfoArray_.back().create_at : 0;
  const std::string albumId = album_ ? album_->dentry_id : std::string();
  const auto weak = weakSelf();
  // The timestamp and album id were read on the main queue above, because the list and album_ may
  // change there while this block runs.
  inBackground([weak, timestamp, albumId, success, failure] {
    plat::Error error;
    auto photos = service()->getAlbumPhotos(albumId, timestamp, kPageSize, &error);
    onMain([weak, photos = std::move(photos), error, success, failure] {
      auto wall = weak.lock();
      if (!wall) return;
      if (!photos) {
        if (!wall->photoInfoArray_.empty()) PEALogic::handlePeopleAlbumNetError(&error, wall->view());
        failure(&error);
        return;
      }
      // The locked pointer above keeps the wall alive until this handler returns.
      success(*photos);
    });
  });
}

void PEAAlbumWallController::loadPhotoData() {
  const auto weak = weakSelf();
  getAlbumPhotos(
      false,
      [weak](std::vector<PEAPhoto> photos) {
        auto wall = weak.lock();
        if (!wall) return;
        // Replaces the whole list, so pages added by load-more are dropped and paging starts over.
        // On failure the old photos stay in place.
        wall->photoInfoArray_ = std::move(photos);
        QYVLoadFailureView::removeFrom(*wall->contentTableView_);
        // A full page means there may be more: 44 photos turn load-more on, 43 turn it off. With
        // exactly 44 photos in the album, one further, empty page is needed to learn that the end
        // was reached. The list must be set before this call, as the reload reads it for the row
        // count.
        wall->reloadTable(static_cast<long>(wall->photoInfoArray_.size()) > kPageSize - 1);
        wall->endRefresh();
      },
      [weak](const plat::Error* error) {
        auto wall = weak.lock();
        if (!wall) return;
        wall->contentTableView_->reloadData();
        wall->endRefresh();
        if (error) wall->showLoadFailure(*error);
      });
}

void PEAAlbumWallController::loadPhotoMoreData() {
  const auto weak = weakSelf();
  getAlbumPhotos(
      true,
      [weak](std::vector<PEAPhoto> photos) {
        auto wall = weak.lock();
        if (!wall) return;
        // Judged by the size of this page alone; the whole list is longer than a page after the
        // first append and would always say there is more.
        const bool more = static_cast<long>(photos.size()) > kPageSize - 1;
        wall->photoInfoArray_.insert(wall->photoInfoArray_.end(), photos.begin(), photos.end());
        wall->reloadTable(more);
        wall->endLoadMore();
      },
      [weak](const plat::Error*) {
        auto wall = weak.lock();
        if (!wall) return;
        // The list and the load-more flag are left as they were, so pulling again repeats the
        // request with the same timestamp.
        wall->contentTableView_->reloadData();
        wall->endLoadMore();
      });
}

void PEAAlbumWallController::reloadTable(bool hasMore) {
  // Flag 0 leaves load-more available and 1 marks the end. A table without the control, or with
  // another kind of content view in it, skips this and is still reloaded.
  if (const auto control = PullToRefresh::loadMoreControl(*contentTableView_)) {
    if (auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
      content->setLoadMoreFlag(hasMore ? 0 : 1);
  }
  contentTableView_->reloadData();
  // An album without photos says so instead of showing a blank wall.
  if (!photoInfoArray_.empty()) {
    // Takes away the "no photos" label that an earlier empty load may have left behind the rows.
    contentTableView_->setBackgroundView(nullptr);
    return;
  }
  // The label sits in a background view rather than in a row, so numberOfRows can stay 0 for an
  // empty album.
  auto empty = std::make_shared<plat::Label>(plat::Rect{0, 40, contentTableView_->bounds().width(), 20});
  empty->setFont(plat::Font::systemFont(14));
  empty->setTextColor(plat::Color::white(0.45));
  empty->setTextAlignment(plat::TextAlignment::Center);
  empty->setText(PEALogic::localizedString("PEA_NoPhotos"));
  auto ground = std::make_shared<plat::View>(contentTableView_->bounds());
  ground->addSubview(empty);
  contentTableView_->setBackgroundView(ground);
}

void PEAAlbumWallController::showLoadFailure(const plat::Error& error) {
  // With photos on show, the loader has already reported the error over the wall, and the old
  // photos remain usable.
  if (!photoInfoArray_.empty()) return;
  // "暂无照片" would say the album is empty, which nobody knows yet.
  contentTableView_->setBackgroundView(nullptr);
  const std::string text = PEALogic::errorText(error);
  const auto weak = weakSelf();
  QYVLoadFailureView::showUnder(*contentTableView_,
                                text.empty() ? PEALogic::localizedString("PEA_LoadFailed") : text,
                                PEALogic::localizedString("PEA_Retry"), {}, [weak] {
                                  // Retrying goes through a whole refresh, so a failed album
                                  // lookup is repeated as well. The notice is removed by
                                  // loadPhotoData once photos arrive.
                                  if (auto wall = weak.lock()) wall->beginRefreshing();
                                });
}

// ---- grid

long PEAAlbumWallController::numberOfRows(plat::TableView&, long) {
  const long count = static_cast<long>(photoInfoArray_.size());
  // Rounds up so that a partly filled row counts: 44 photos give 47 / 4 = 11 rows, 45 give 48 / 4
  // = 12, and none give 3 / 4 = 0.
  return (count + PEAAlbumWallCell::kPhotosPerRow - 1) / PEAAlbumWallCell::kPhotosPerRow;
}

std::optional<double> PEAAlbumWallController::heightForRow(plat::TableView&, plat::IndexPath) {
  return PEAAlbumWallCell::kRowHeight;
}

plat::TableViewCellPtr PEAAlbumWallController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<PEAAlbumWallCell>(table.dequeueReusableCell(PEAAlbumWallCell::kIdentifier));
  if (!cell) {
    cell = std::make_shared<PEAAlbumWallCell>();
    // Needed only for a new cell; a reused one still has this wall as its delegate.
    cell->setDelegate(std::dynamic_pointer_cast<PEAAlbumWallController>(shared_from_this()));
  }
  const std::size_t first = static_cast<std::size_t>(indexPath.row) * PEAAlbumWallCell::kPhotosPerRow;
  // With 45 photos, row 11 covers 44 up to min(48, 45) = 45, one photo, and the cell hides its
  // other three tiles. A row past the end of the list gets an empty vector instead of iterators
  // out of range.
  const std::size_t last = std::min(first + PEAAlbumWallCell::kPhotosPerRow, photoInfoArray_.size());
  cell->reloadData(first < last ? std::vector<PEAPhoto>(photoInfoArray_.begin() + static_cast<long>(first),
                                                        photoInfoArray_.begin() + static_cast<long>(last))
                                : std::vector<PEAPhoto>{});
  return cell;
}

void PEAAlbumWallController::onClickPhoto(const PEAPhoto& photo) {
  std::vector<plat::Value> images;
  std::vector<plat::Value> thumbs;
  long index = 0;
  const plat::Image placeholder = PEASkinLogic::imageNamed(PEAAlbumWallPhotoView::kPlaceholderImage);
  // Both arrays get one entry per photo in list order, because the browser later reports positions
  // that are used as indices into photoInfoArray_.
  for (std::size_t i = 0; i < photoInfoArray_.size(); ++i) {
    const PEAPhoto& each = photoInfoArray_[i];
    // A photo without an address keeps its place with the placeholder, so indices stay aligned.
    const auto big = PEALogic::getPhotoURL(each, kBrowserImageSize);
    const auto small = PEALogic::getPhotoURL(each, PEAAlbumWallPhotoView::kThumbnailSize);
    images.push_back(big ? plat::URLObject::value(*big) : plat::ImageObject::value(placeholder));
    thumbs.push_back(small ? plat::URLObject::value(*small) : plat::ImageObject::value(placeholder));
    // Matched by id, since the tapped photo arrives without its position. An empty or unknown id
    // opens the browser at the first photo; if an id occurs twice, the last one counts.
    if (!photo.dentry_id.empty() && each.dentry_id == photo.dentry_id) index = static_cast<long>(i);
  }
  auto browser = QYVMultiPhotoController::initWithImage(images, thumbs);
  browser->setPhotoIndex(index);
  browser->setActionDelegate(std::dynamic_pointer_cast<PEAAlbumWallController>(shared_from_this()));
  if (currentShowIsLogin()) {
    browser->addBottomBar({QYVMultiPhotoController::kBarItemDelete, QYVMultiPhotoController::kBarItemSave});
  } else {
    browser->addBottomBar({QYVMultiPhotoController::kBarItemSave});
  }
  browser->setHidesBottomBarWhenPushed(true);
  // Kept for the browser's callbacks, which hide its bars, show the sheet in its view and report a
  // failed delete there.
  multiPhotoController_ = browser;
  if (auto navigation = navigationController()) navigation->pushViewController(browser, true);
}

// ---- browser

bool PEAAlbumWallController::answers(Method m) const {
  // Names the browser callbacks implemented below; keep this list in step when one is added or
  // removed.
  return m == Method::Close || m == Method::SingleClick || m == Method::LongPress ||
         m == Method::RemovePhotoAsync;
}

void PEAAlbumWallController::closeQYVMultiPhotoController(QYVMultiPhotoController&) {
  if (auto navigation = navigationController()) navigation->popViewController(true);
  // From here on a late single click or long press finds no browser and shows nothing, and a
  // delete that fails shows no message.
  multiPhotoController_.reset();
}

void PEAAlbumWallController::singleClickForQYVMultiPhotoController(long) {
  if (multiPhotoController_) multiPhotoController_->changeNavigationAndBottomToolBarHidden(true);
}

void PEAAlbumWallController::longPressForQYVMultiPhotoController(long index) {
  // The sheet later reports a button index, not a photo, so the photo's position has to be
  // remembered here.
  multiPhotoCurIndex_ = index;
  if (!multiPhotoController_ || !multiPhotoController_->isViewLoaded()) return;
  sheet_ = std::make_shared<plat::ActionSheet>(
      "", PEALogic::localizedString("PEA_Cancel"), "",
      std::vector<std::string>{PEALogic::localizedString("PEA_OpenSafari")});
  sheet_->setDelegate(std::dynamic_pointer_cast<PEAAlbumWallController>(shared_from_this()));
  sheet_->showInView(multiPhotoController_->view());
}

void PEAAlbumWallController::clickedButtonAtIndex(plat::AlertView& sheet, long index) {
  // The sheet has a single action, so whatever is not cancel means opening the photo.
  if (index != sheet.cancelButtonIndex()) openInSystemBrowser();
}

void PEAAlbumWallController::openInSystemBrowser() {
  // Checked again because a refresh or a delete may have shortened the list while the sheet was
  // open.
  if (multiPhotoCurIndex_ < 0 || multiPhotoCurIndex_ >= static_cast<long>(photoInfoArray_.size())) return;
  const PEAPhoto& photo = photoInfoArray_[static_cast<std::size_t>(multiPhotoCurIndex_)];
  // Only public addresses leave the app: another photo's address carries the album session.
  const auto address =
      photo.scope == PEAPhoto::kPublicScope ? PEALogic::getPhotoURL(photo, kBrowserImageSize) : std::nullopt;
  auto& application = plat::Application::shared();
  // The message below covers all the other cases alike: a photo that is not public, one without an
  // address, and an address the system cannot or will not open.
  if (address && application.canOpenURL(*address) && application.openURL(*address)) return;
  QYVMessageHud::instance()->showMsg(PEALogic::localizedString("PEA_OpenSafariError"), kMessageSeconds);
}

void PEAAlbumWallController::removePhotoAsyncForQYVMultiPhotoController(long index,
                                                                        std::function<void(bool)> complete) {
  // complete is called on this path too, so the browser gets an answer even for a position outside
  // the list.
  if (index < 0 || index >= static_cast<long>(photoInfoArray_.size())) {
    complete(false);
    return;
  }
  const std::string dentryId = photoInfoArray_[static_cast<std::size_t>(index)].dentry_id;
  const auto weak = weakSelf();
  deleteImage(
      dentryId,
      [weak, complete, dentryId] {
        // Answered before the wall is checked, so the browser hears of the result even if the wall
        // has gone.
        complete(true);
        auto wall = weak.lock();
        if (!wall) return;
        // By id, not by index: a refresh may have reordered the list while the delete ran.
        std::erase_if(wall->photoInfoArray_, [&](const PEAPhoto& p) { return p.dentry_id == dentryId; });
        wall->contentTableView_->reloadData();
      },
      [complete] { complete(false); });
}

void PEAAlbumWallController::deleteImage(const std::string& dentryId, Success success, Failure failure) {
  const auto weak = weakSelf();
  inBackground([weak, dentryId, success, failure] {
    plat::Error error;
    // Fetches a new session rather than taking the cached one, and this also refreshes the cache.
    // When no session comes back, the delete is not sent and the fetch's error is the one
    // reported.
    if (const auto session = PEASessionManager::currentManager()->getSessionNet(&error)) {
      // The outcome is read from error alone, so anything the session fetch left in it is cleared
      // before the delete.
      error = plat::Error();
      CSDentry::deleteWithSession(session->session, dentryId, &error);
    }
    onMain([weak, error, success, failure] {
      // Unlike the loads, this does not stop when the wall is gone: one of the two handlers must
      // still run to answer the browser. The wall is needed just to find a view for the message.
      auto wall = weak.lock();
      if (!error) {
        success();
        return;
      }
      if (wall && wall->multiPhotoController_ && wall->multiPhotoController_->isViewLoaded())
        PEALogic::handlePeopleAlbumNetError(&error, wall->multiPhotoController_->view());
      failure();
    });
  });
}
