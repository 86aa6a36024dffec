/*
 * Serves two page commands, one that shows pictures and one that lets the user choose photos and
 * answers with file paths. A choice starts from the paths the page sends: the stored map turns
 * them into asset addresses, the assets are looked up one after another, and the picker opens with
 * those found. When the user confirms, the cache folder is emptied, new copies are written, the
 * path-to-address map is saved beside them and the paths go back to the page. The callback id,
 * limit and library live in members because the picker answers long after the command returned.
 */
#include "web/plugin/QYVDeviceApi.h"

#include <filesystem>
#include <fstream>

#include "container/KQPBaseNavigationController.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "foundation/categories/ZXUImageCanvas.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Sandbox.h"
#include "platform/net/URLObject.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace fs = std::filesystem;

namespace {
constexpr long kScene = 2;  // the scene of pictures sent in posts and chats
constexpr unsigned kDefaultPickerLimit = 9;
constexpr double kNormalWindowLevel = 0;
}  // namespace

// --- upright copies

plat::Image qyv_fixOrientation(const plat::Image& image) {
  // An image without an upright need is returned as it is, and so is one whose canvas cannot be
  // made, so the caller still has a picture to work with.
  if (image.isEmpty() || image.orientation() == plat::Image::Orientation::Up) return image;
  ZXUImageCanvas canvas(plat::Size{image.width(), image.height()}, image.scale());
  if (!canvas.valid()) return image;
  canvas.drawImage(image, plat::Rect{{0, 0}, {image.width(), image.height()}});
  return canvas.makeImage();
}

// Only the orientation mark is replaced before redrawing; with Up there is nothing to redraw and
// the marked image comes straight back.
plat::Image qyv_fixAsOrientation(const plat::Image& image, plat::Image::Orientation orientation) {
  return qyv_fixOrientation(image.withOrientation(orientation));
}

// --- the save manager

QYVPluginDeviceApiSaveManager& QYVPluginDeviceApiSaveManager::instance() {
  static QYVPluginDeviceApiSaveManager manager;
  return manager;
}

std::string QYVPluginDeviceApiSaveManager::getPlistPath() {
  const std::string path = QYVDeviceApi::cacheFolder() + "/" + kPlistName;
  std::error_code error;
  if (fs::exists(path, error)) return path;
  // The folder is not made here but by getScaledImagePath, when it writes a copy. Until then
  // callers get an empty path: reading answers an empty map and saving answers false.
  if (!fs::is_directory(QYVDeviceApi::cacheFolder(), error)) return {};
  const std::string empty = plat::Value::dictionary().toPropertyList();
  if (!plat::AtomicFile::write(path, empty)) return {};
  return path;
}

// A missing folder, an unreadable list and a missing key all give an empty dictionary, so callers
// can look up a path without testing first.
plat::Value QYVPluginDeviceApiSaveManager::getDeviceApiImageChooseDic() {
  const std::string path = getPlistPath();
  if (path.empty()) return plat::Value::dictionary();
  const auto text = plat::AtomicFile::read(path);
  const plat::Value stored = text ? plat::Value::fromPropertyList(*text) : plat::Value();
  const plat::Value& map = stored[kSaveKey];
  return map.isDictionary() ? map : plat::Value::dictionary();
}

bool QYVPluginDeviceApiSaveManager::saveDeviceApiImageChooseDic(const plat::Value& dictionary) {
  const std::string path = getPlistPath();
  if (path.empty()) return false;
  const auto text = plat::AtomicFile::read(path);
  plat::Value stored = text ? plat::Value::fromPropertyList(*text) : plat::Value();
  // Other keys of a readable list are kept and only the map is replaced; a list that cannot be
  // read is started anew.
  if (!stored.isDictionary()) stored = plat::Value::dictionary();
  stored[kSaveKey] = dictionary;
  // Written whole and renamed into place, so a crash never leaves half a map.
  return plat::AtomicFile::write(path, stored.toPropertyList());
}

// --- the plug-in

void QYVDeviceApi::pluginInitialize() {
  registerCommand("picView", [this](const plat::InvokedPluginCommand& command) { picView(command); });
  registerCommand("imageChoose", [this](const plat::InvokedPluginCommand& command) { imageChoose(command); });
}

std::string QYVDeviceApi::cacheFolder() {
  return (fs::path(plat::Sandbox::temporary()) / kCacheFolderName).string();
}

std::string QYVDeviceApi::cachedFileNameForKey(const std::optional<std::string>& key) {
  // The digest of the bytes themselves: the text form answers nothing for an empty text, and a
  // copy needs a name also when its address is missing.
  return zxu_md5String(key.value_or(""));
}

void QYVDeviceApi::picView(const plat::InvokedPluginCommand& command) {
  const plat::Value options =
      command.argumentAtIndex(0).isDictionary() ? command.argumentAtIndex(0) : plat::Value::dictionary();
  std::vector<plat::Value> images;
  // Entries that are not text are left out instead of failing the whole command.
  for (const auto& entry : options["imgs"].arrayItems())
    if (const auto* text = entry.asString()) images.push_back(plat::URLObject::value(*text));
  // Held in a member because the click and long-press callbacks bring only an index, not the
  // browser.
  multiPhotoController_ = QYVMultiPhotoController::initWithImage(images, {});
  multiPhotoController_->setPhotoIndex(static_cast<long>(options["position"].integerValue()));
  // The cast crosses from the plug-in base to a sibling interface, which needs a dynamic cast;
  // shared_from_this requires the plug-in to be owned by a shared pointer.
  multiPhotoController_->setActionDelegate(
      std::dynamic_pointer_cast<QYVMultiPhotoControllerActionDelegate>(shared_from_this()));
  multiPhotoController_->setNavigationBarHidden(true, false);
  if (const auto top = topViewController()) top->presentViewController(multiPhotoController_, false);
}

void QYVDeviceApi::imageChoose(const plat::InvokedPluginCommand& command) {
  const plat::Value options =
      command.argumentAtIndex(0).isDictionary() ? command.argumentAtIndex(0) : plat::Value::dictionary();
  imagePickerLimit_ = options["limit"].integerValue();
  // One id is held, so answers go to the latest imageChoose call.
  callbackId_ = command.callbackId;
  alLibrary_ = std::make_shared<plat::AssetsLibrary>();
  const plat::Value map = QYVPluginDeviceApiSaveManager::instance().getDeviceApiImageChooseDic();
  std::vector<std::string> addresses;
  // Paths come from the page, addresses from the map of the last choice; a path the map does not
  // know is dropped, and that photo is simply not pre-selected.
  for (const auto& entry : options["imgs"].arrayItems()) {
    const auto* path = entry.asString();
    const auto* address = path ? map[*path].asString() : nullptr;
    if (address) addresses.push_back(*address);
  }
  recursionAssetForURL(alLibrary_, addresses, 0, std::make_shared<QYVAssetList>());
}

// Looks up one address per call and starts the next from its callback, so the result keeps the
// order of the addresses. All steps share one result list; the picker opens when the index reaches
// the end, which for an empty list is at once.
void QYVDeviceApi::recursionAssetForURL(const std::shared_ptr<plat::AssetsLibrary>& library,
                                        const std::vector<std::string>& urlStrArray, std::size_t index,
                                        std::shared_ptr<QYVAssetList> resultArray) {
  if (index >= urlStrArray.size()) {
    presentPicker(*resultArray);
    return;
  }
  const std::weak_ptr<QYVDeviceApi> weak = std::static_pointer_cast<QYVDeviceApi>(shared_from_this());
  // Everything is captured by value because the callback may run after this call has returned. The
  // plug-in is held weakly: if it is gone, the chain ends and no picker appears.
  const auto next = [weak, library, urlStrArray, index, resultArray] {
    if (auto self = weak.lock()) self->recursionAssetForURL(library, urlStrArray, index + 1, resultArray);
  };
  // An address whose photo no longer exists, or whose lookup fails, is skipped and the chain goes
  // on; without next() in both callbacks the picker would never open.
  library->assetForURL(
      urlStrArray[index],
      [resultArray, next](const std::shared_ptr<plat::Asset>& asset) {
        if (asset) {
          ZXU_LOG_INFO("{}", asset->defaultRepresentation().url());
          resultArray->push_back(asset);
        }
        next();
      },
      [next](const plat::Error&) { next(); });
}

void QYVDeviceApi::presentPicker(const QYVAssetList& selection) {
  auto picker = QYVImagePickerController::initWithDelegate(
      std::dynamic_pointer_cast<QYVImagePickerControllerDelegate>(shared_from_this()));
  // A page that names no limit gets the picker's own, not a picker where nothing can be chosen.
  picker->setMaximumSelection(imagePickerLimit_ > 0 ? static_cast<unsigned>(imagePickerLimit_)
                                                    : kDefaultPickerLimit);
  picker->setSelectedAssets(selection);
  auto navigation = std::make_shared<KQPBaseNavigationController>(picker);
  if (const auto top = topViewController()) top->presentViewController(navigation, true);
}

void QYVDeviceApi::send(const plat::PluginResult& result) {
  // Without a delegate the result is dropped.
  if (const auto delegate = commandDelegate()) delegate->sendPluginResult(result, callbackId_);
}

// Gives nothing when the asset has no address, when scaling yields no data or when the write
// fails; the caller then leaves that photo out. The name is derived from the address, so the same
// photo maps to the same file.
std::optional<std::string> QYVDeviceApi::getScaledImagePath(const plat::Asset& asset) {
  const auto& representation = asset.defaultRepresentation();
  const std::string& address = representation.url();
  if (address.empty()) return std::nullopt;
  const std::string folder = cacheFolder();
  const std::string path = folder + "/" + cachedFileNameForKey(address);
  // From 2097152 bytes on, the screen-sized picture is used in place of the full one. It is marked
  // Up, so qyv_fixOrientation leaves it alone; the full picture carries its stored orientation and
  // is redrawn when needed.
  plat::Image source =
      representation.size() >= kLargeRepresentation
          ? representation.fullScreenImage().withScale(1).withOrientation(plat::Image::Orientation::Up)
          : representation.fullResolutionImage()
                .withScale(representation.scale())
                .withOrientation(representation.orientation());
  const plat::Data data = zxu_dataWithScaledImageForScenes(qyv_fixOrientation(source), kScene);
  if (data.empty()) return std::nullopt;
  std::error_code error;
  // The error is not tested here: if the folder is missing, the write below fails and nothing is
  // returned.
  fs::create_directories(folder, error);
  // Built with an explicit length, since picture data may contain zero bytes.
  const std::string bytes(reinterpret_cast<const char*>(data.data()), data.size());
  if (!plat::AtomicFile::write(path, bytes)) return std::nullopt;
  return path;
}

// Deletes the stored choice map along with the copies, because both lie in this folder. A map that
// is still needed must be read before this call.
void QYVDeviceApi::removeCachedFile() {
  std::error_code error;
  fs::remove_all(cacheFolder(), error);
}

bool QYVDeviceApi::answers(QYVImagePickerControllerDelegate::Method method) const {
  return method == QYVImagePickerControllerDelegate::Method::DidSelectAssetsTakingPhoto;
}

void QYVDeviceApi::didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets,
                                   bool isTakingPhoto) {
  const std::weak_ptr<QYVDeviceApi> weak = std::static_pointer_cast<QYVDeviceApi>(shared_from_this());
  // Copied because the list arrives by reference and the work may run only after the picker has
  // been dismissed.
  const QYVAssetList chosen = assets;
  const auto finish = [weak, chosen] {
    const auto self = weak.lock();
    if (!self) return;
    // Must come before the copies are written, or it would delete them. The first copy makes the
    // folder again, which the map's save needs. With no copy made the folder stays missing and the
    // save answers false, but the empty map still counts as success and the page gets an empty
    // list.
    self->removeCachedFile();
    plat::Value paths = plat::Value(plat::Value::Array{});
    plat::Value map = plat::Value::dictionary();
    for (const auto& asset : chosen) {
      // A photo without an address could not be found again for a later pre-selection, so it gets
      // no path.
      if (!asset || asset->defaultRepresentation().url().empty()) continue;
      if (const auto path = self->getScaledImagePath(*asset)) {
        paths.push_back(*path);
        map[*path] = asset->defaultRepresentation().url();
      }
    }
    // The page later hands these paths back for their pictures: a map the store refused leads
    // nowhere, so the page is told the choice failed rather than given paths that read nothing.
    const bool kept =
        QYVPluginDeviceApiSaveManager::instance().saveDeviceApiImageChooseDic(map) || map.empty();
    // The answer is sent from the main queue, and the plug-in is checked again because it may have
    // gone while the block waited.
    plat::DispatchQueue::main()->async([weak, paths, kept] {
      if (auto again = weak.lock())
        again->send(
            kept ? plat::PluginResult::resultWithStatus(plat::PluginCommandStatus::OK, paths)
                 : plat::PluginResult::resultWithStatus(plat::PluginCommandStatus::Error, kFailureMessage));
    });
  };
  // When the picker is on screen the work waits for its dismissal, animated unless a photo was
  // just taken; otherwise it runs at once, since no dismissal would trigger it.
  if (picker && picker->presentingViewController()) {
    picker->dismissViewController(!isTakingPhoto, finish);
  } else {
    finish();
  }
}

void QYVDeviceApi::imagePickerControllerDidCancelPick(QYVImagePickerController& picker) {
  const std::weak_ptr<QYVDeviceApi> weak = std::static_pointer_cast<QYVDeviceApi>(shared_from_this());
  // The page is answered on cancel too, with the status NoResult, once the picker has gone; stored
  // copies and map stay as they were.
  picker.dismissViewController(true, [weak] {
    if (auto self = weak.lock())
      self->send(plat::PluginResult::resultWithStatus(plat::PluginCommandStatus::NoResult, kCancelMessage));
  });
}

void QYVDeviceApi::failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error&) {
  const std::weak_ptr<QYVDeviceApi> weak = std::static_pointer_cast<QYVDeviceApi>(shared_from_this());
  const auto answer = [weak] {
    if (auto self = weak.lock())
      self->send(plat::PluginResult::resultWithStatus(plat::PluginCommandStatus::Error, kFailureMessage));
  };
  // The picker may be null here; the page then gets its error without waiting for a dismissal.
  if (picker) {
    picker->dismissViewController(true, answer);
  } else {
    answer();
  }
}

// --- the browser

bool QYVDeviceApi::answers(QYVMultiPhotoControllerActionDelegate::Method method) const {
  using M = QYVMultiPhotoControllerActionDelegate::Method;
  return method == M::Close || method == M::SingleClick || method == M::LongPress;
}

void QYVDeviceApi::closeQYVMultiPhotoController(QYVMultiPhotoController& browser) {
  // Dismissed before the member is released, as the member may hold the last reference to this
  // browser.
  browser.dismissViewController(false);
  multiPhotoController_.reset();
}

void QYVDeviceApi::singleClickForQYVMultiPhotoController(long) {
  // The member is empty before the first picView and after the browser was closed, so a late
  // callback does nothing.
  if (multiPhotoController_) multiPhotoController_->close();
}

void QYVDeviceApi::longPressForQYVMultiPhotoController(long) {
  if (multiPhotoController_) multiPhotoController_->defaultLongPressHandle();
}

// --- the top controller

std::shared_ptr<plat::Window> QYVDeviceApi::topWindow() {
  auto window = plat::Window::keyWindow();
  // The key window may lie above the normal level, as an alert's does. Then the first window at
  // the normal level is taken, and the key window itself if there is none.
  if (window && window->windowLevel() != kNormalWindowLevel) {
    for (const auto& candidate : plat::Window::windows())
      if (candidate && candidate->windowLevel() == kNormalWindowLevel) return candidate;
  }
  return window;
}

std::shared_ptr<plat::ViewController> QYVDeviceApi::topViewControllerForRootViewController(
    const std::shared_ptr<plat::ViewController>& root) {
  if (!root) return nullptr;
  // Starts at what the root presents, if anything, as that covers the root's own children.
  auto current = root->presentedViewController() ? root->presentedViewController() : root;
  // Bounded by the presentation chain, which has no cycles.
  while (true) {
    // Each turn opens at most one container and then follows what is presented from it. A tab bar
    // whose selected controller is a navigation controller thus answers with that navigation
    // controller when it presents nothing. An empty container stands for itself.
    if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(current)) {
      if (navigation->topViewController()) current = navigation->topViewController();
    } else if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(current)) {
      if (tabs->selectedViewController()) current = tabs->selectedViewController();
    }
    const auto presented = current->presentedViewController();
    if (!presented) return current;
    current = presented;
  }
}

// Null without a window or a root controller; callers then present nothing.
std::shared_ptr<plat::ViewController> QYVDeviceApi::topViewController() {
  const auto window = topWindow();
  return window ? topViewControllerForRootViewController(window->rootViewController()) : nullptr;
}
