#pragma once
// The album wall: the photos of one user's default album as a grid of square thumbnails, four
// to a row, with pull-to-refresh and paged load-more (44 a page). A tap opens the photo browser
// at that photo; there the owner can delete a photo, anybody can save one, and a long press
// offers to open a public photo in the system web browser. The people-album page embeds it and
// reads `album` to know where uploads go.
//
// Service calls, session fetches and deletes run on the global queue; the list, the table and the
// browser change only on the main queue. Background work holds the wall weakly.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/album/sdk/PEAModels.h"
#include "social/album/ui/PEAAlbumWallCell.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"

class PEAAlbumWallController : public plat::ViewController,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate,
                               public plat::AlertViewDelegate,
                               public PEAAlbumWallCellDelegate,
                               public QYVMultiPhotoControllerActionDelegate {
 public:
  static constexpr long kPageSize = 44;
  static constexpr long kBrowserImageSize = 960;
  static constexpr double kMessageSeconds = 1.5;

  static std::shared_ptr<PEAAlbumWallController> initWithUid(std::uint64_t uid);
  std::string className() const override { return "PEAAlbumWallController"; }

  // Ends any refresh and load-more in progress and starts a refresh, as a pull does.
  void beginRefreshing();
  const std::optional<PEAAlbum>& album() const { return album_; }
  std::uint64_t userID() const { return userID_; }
  bool currentShowIsLogin() const;
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::vector<PEAPhoto>& photoInfoArray() const { return photoInfoArray_; }
  const std::shared_ptr<QYVMultiPhotoController>& multiPhotoController() const {
    return multiPhotoController_;
  }
  long multiPhotoCurIndex() const { return multiPhotoCurIndex_; }

  void loadData();
  void loadPhotoData();
  void loadPhotoMoreData();

  // Grid.
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void onClickPhoto(const PEAPhoto& photo) override;

  // Browser.
  bool answers(Method m) const override;
  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void longPressForQYVMultiPhotoController(long index) override;
  void removePhotoAsyncForQYVMultiPhotoController(long index, std::function<void(bool)> complete) override;
  // The long-press sheet.
  void clickedButtonAtIndex(plat::AlertView& sheet, long index) override;

  void viewDidLoad() override;

 private:
  using Success = std::function<void()>;
  using Failure = std::function<void()>;
  // A load's failure: its error, or nullptr where there is nothing to say (no default album).
  using LoadFailure = std::function<void(const plat::Error*)>;
  std::weak_ptr<PEAAlbumWallController> weakSelf();
  void initAlbumData(Success success, LoadFailure failure);
  void getAlbumPhotos(bool loadMore, std::function<void(std::vector<PEAPhoto>)> success, LoadFailure failure);
  // A first load that failed with no photo to show says so in the wall, with a way to load again.
  void showLoadFailure(const plat::Error& error);
  void reloadTable(bool hasMore);
  void deleteImage(const std::string& dentryId, Success success, Failure failure);
  void openInSystemBrowser();
  void endRefresh();
  void endLoadMore();

  std::optional<PEAAlbum> album_;
  std::uint64_t userID_ = 0;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::vector<PEAPhoto> photoInfoArray_;
  std::shared_ptr<QYVMultiPhotoController> multiPhotoController_;
  long multiPhotoCurIndex_ = 0;
  std::shared_ptr<plat::ActionSheet> sheet_;
};
