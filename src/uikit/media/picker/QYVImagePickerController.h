#pragma once
// The app's multi-select photo picker: the photos of one album in a grid whose first cell opens
// the camera, albums switched from a drop-down under the title, marks up to a limit, previews in
// the photo browser's pick mode, and the selection handed to the delegate. The picker never
// closes itself on cancel or on its own send button; its delegate does.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/picker/QYVAssetsLibrary.h"
#include "uikit/media/picker/QYVDropDownListView.h"
#include "uikit/media/picker/QYVImagePickerCell.h"

class QYVImagePickerController;
using QYVAssetList = std::vector<std::shared_ptr<plat::Asset>>;

// answers() says which optional methods the delegate implements (all by default); where several
// completions are answered only the first in this order is called.
class QYVImagePickerControllerDelegate {
 public:
  enum class Method {
    DidCompleteAssetsTakingPhotoOriginal,
    DidCompleteAssets,
    DidSelectAssetsTakingPhoto,
    DidSelectAssets,
    DidFinishTakingPhoto
  };
  virtual ~QYVImagePickerControllerDelegate() = default;
  virtual bool answers(Method) const { return true; }
  virtual void failedSelectAssetWithError(QYVImagePickerController*, const plat::Error&) {}
  virtual void imagePickerControllerDidCancelPick(QYVImagePickerController&) {}
  virtual void didCompleteAssets(QYVImagePickerController*, QYVAssetList&, bool /*isTakingPhoto*/,
                                 bool /*isOriginal*/) {}
  virtual void didCompleteAssets(QYVImagePickerController*, QYVAssetList&) {}
  virtual void didSelectAssets(QYVImagePickerController*, QYVAssetList&, bool /*isTakingPhoto*/) {}
  virtual void didSelectAssets(QYVImagePickerController*, QYVAssetList&) {}
  virtual void didFinishTakingPhoto(QYVImagePickerController*, const plat::Image&) {}
};

class QYVImagePickerController : public plat::ViewController,
                                 public plat::CollectionViewDataSource,
                                 public plat::CollectionViewDelegate,
                                 public QYVDropDownListDelegate,
                                 public plat::ImagePickerControllerDelegate,
                                 public QYVImagePickerCellDelegate,
                                 public QYVMultiPhotoControllerForPickDelegate,
                                 public QYVMultiPhotoControllerActionDelegate {
 public:
  using Method = QYVImagePickerControllerDelegate::Method;
  static constexpr const char* kAssetsCell = "AssetsCell";
  static constexpr const char* kCameraCell = "CameraCell";
  static constexpr double kSpacing = 4;
  static constexpr int kPhotoScene = 2;

  static std::shared_ptr<QYVImagePickerController> initWithDelegate(
      std::weak_ptr<QYVImagePickerControllerDelegate> d);
  QYVImagePickerController();
  std::string className() const override { return "QYVImagePickerController"; }

  void setDelegate(std::weak_ptr<QYVImagePickerControllerDelegate> d) { delegate_ = std::move(d); }
  unsigned maximumSelection() const { return maximumSelection_; }
  void setMaximumSelection(unsigned limit) { maximumSelection_ = limit; }
  // The selection in marking order, shared with the browser (edited in place).
  QYVAssetList& selectedAssets() { return *selectedAssets_; }
  // A copy is kept and every asset in it is marked.
  void setSelectedAssets(const QYVAssetList& assets);
  bool shouldRemoveSelfFromNavigationController = true;
  bool isOriginalPhoto = false;
  bool photoSaving() const { return photoSaving_; }
  long currentAlbumIndex() const { return currentAlbumIndex_; }
  const QYVAssetList& assets() const { return assets_; }
  const std::shared_ptr<QYVAssetsLibrary>& assetsLibrary() const { return assetsLibrary_; }
  const std::shared_ptr<plat::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<plat::Button>& leftPreviewBtn() const { return leftPreviewBtn_; }
  const std::shared_ptr<plat::Button>& rightSendBtn() const { return rightSendBtn_; }
  const std::shared_ptr<plat::Button>& dropDownBtn() const { return dropDownBtn_; }
  const std::shared_ptr<plat::Label>& titleLable() const { return titleLable_; }
  const std::shared_ptr<plat::Label>& emptyLabel() const { return emptyLabel_; }
  static constexpr const char* kNoPhotoKey = "QYVImagePickerController_NoPhoto";
  static constexpr const char* kNoAlbumKey = "QYVImagePickerController_NoAlbum";
  const std::shared_ptr<QYVDropDownListView>& dropDownList() const { return dropDownList_; }
  const std::shared_ptr<plat::ImagePickerController>& cameraPicker() const { return cameraPicker_; }

  static bool isAccessible();
  void reloadData();
  void fetchAssets();
  long indexOfAssetInSelectedAssets(const std::shared_ptr<plat::Asset>& asset) const;
  void clearSelectedAlaset();
  bool beingPresentedModally() const;
  void toSendPicture();
  void previewSelection();
  void openCamera();
  void openAlbumList();
  void showHUD(bool animated, const std::string& text);

  // Grid.
  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  void didSelectItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  // Cells, the album list, the camera, the browser.
  void updateStateForCell(QYVImagePickerCell& cell) override;
  void dropDownList(QYVDropDownListView& list, plat::IndexPath indexPath) override;
  void dropDownListDidFinishDropDown(QYVDropDownListView& list) override;
  void didFinishPickingMediaWithInfo(plat::ImagePickerController& picker, const plat::Value& info) override;
  void imagePickerControllerDidCancel(plat::ImagePickerController& picker) override;
  void dealCompleteWithAlaset(const std::shared_ptr<plat::Asset>& asset) override;
  bool answers(QYVMultiPhotoControllerActionDelegate::Method m) const override {
    return m == QYVMultiPhotoControllerActionDelegate::Method::Close;
  }
  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

 private:
  void configData();
  void buildTitle();
  void placeGridBelowBar();
  void setTitleText(const std::string& text);
  void buildBottomBar();
  void updateBottomButtons();
  void loadLibrary();
  void showEmptyState();
  std::string limitText() const;
  void openBrowser(const QYVAssetList& list, long index);
  // The first answered of methods 1 to 4 (or of 1 and 2 when `onlyComplete`); false when none.
  bool callCompletion(QYVImagePickerController* picker, bool takingPhoto, bool onlyComplete = false);
  std::shared_ptr<QYVImagePickerController> self();

  std::weak_ptr<QYVImagePickerControllerDelegate> delegate_;
  unsigned maximumSelection_ = 9;
  std::shared_ptr<QYVAssetList> selectedAssets_ = std::make_shared<QYVAssetList>();
  std::shared_ptr<QYVAssetsLibrary> assetsLibrary_;
  std::shared_ptr<QYVAssetsGroup> assetsGroup_;
  long currentAlbumIndex_ = 0;
  QYVAssetList assets_;
  std::shared_ptr<plat::CollectionView> collectionView_;
  plat::ViewPtr titleView_;
  std::shared_ptr<plat::Button> dropDownBtn_;
  std::shared_ptr<plat::Label> titleLable_;
  // Under the camera tile while the album shows no photo, so an empty roll is not taken for one
  // still loading.
  std::shared_ptr<plat::Label> emptyLabel_;
  std::shared_ptr<plat::ImageView> dropDownImgView_;
  std::shared_ptr<QYVDropDownListView> dropDownList_;
  std::shared_ptr<plat::ImagePickerController> cameraPicker_;
  bool photoSaving_ = false;
  long columsInRow_ = 4;
  double bottomViewHeight_ = 44;
  std::shared_ptr<plat::Button> leftPreviewBtn_;
  std::shared_ptr<plat::Button> rightSendBtn_;
};

// The app's display name: the localised "CFBundleDisplayName" of "InfoPlist", else the plain one.
std::string AppNameString();
