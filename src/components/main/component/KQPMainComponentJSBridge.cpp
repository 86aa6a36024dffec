/*
 * Runs each photo request as its own KQPPhotoSelection. select puts it into the pending set, shows
 * the sheet and returns at once; a camera or album callback answers later. The set keeps the
 * request alive until succeed or fail marks it answered, replies through the context and takes it
 * out of the set. The static picture helpers first make the encoded preview and its UUID for the
 * page, then store a separately sized copy under that same UUID.
 */
#include "components/main/component/KQPMainComponentJSBridge.h"

#include <uuid/uuid.h>

#include "components/main/KQPMainConstants.h"
#include "components/main/component/KQPJSCache.h"
#include "foundation/categories/ZXUImageHelper.h"
#include "platform/app/Device.h"
#include "platform/base/Base64.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/QYVToastHud.h"
#include "uikit/media/picker/QYVImagePickerController.h"
#include "web/kit/KQPNativeContext.h"

using plat::Value;

const KQPJSProtocol KQPMainComponentJSInterface{"KQPMainComponentJSInterface", {"select:param:"}, {}, {}};

namespace {

std::string newUUID() {
  uuid_t uuid;
  uuid_generate_random(uuid);
  // 36 characters plus the closing zero that uuid_unparse_upper writes.
  char text[37];
  uuid_unparse_upper(uuid, text);
  return text;
}

plat::Size boxOf(const Value& value) {
  // A missing size becomes 0 by 0, which leaves the preview unscaled; {"x": 300, "y": 200} becomes
  // 300 by 200.
  if (!value.isDictionary()) return {0, 0};
  return {static_cast<double>(value["x"].integerValue()), static_cast<double>(value["y"].integerValue())};
}

std::string text(const char* key) {
  return kqpmaincomponent_localizedString(key);
}

}  // namespace

// One call of "select": its page, context and sizes, and the pickers' delegate for it.
class KQPPhotoSelection : public std::enable_shared_from_this<KQPPhotoSelection>,
                          public plat::ImagePickerControllerDelegate,
                          public QYVImagePickerControllerDelegate {
 public:
  using Pending = std::set<std::shared_ptr<KQPPhotoSelection>>;

  // The context must not be null, as it is used at once. context_ must also stay declared before
  // viewController_: members are initialised in declaration order, and the second one reads the
  // first.
  KQPPhotoSelection(std::shared_ptr<KQPNativeContext> context, const Value& param,
                    std::weak_ptr<Pending> pending)
      : context_(std::move(context)),
        viewController_(context_->viewController()),
        previewZoomFactor_(boxOf(param["previewZoom"])),
        zoomFactor_(boxOf(param["zoom"])),
        multi_(param["multi"].integerValue()),
        pending_(std::move(pending)) {}

  void showSheet() {
    auto sheet = std::make_shared<plat::AlertController>("", "", plat::AlertController::Style::ActionSheet);
    // The pending set is the owner. The actions hold the request weakly, so a tap that comes after
    // it is gone does nothing.
    const std::weak_ptr<KQPPhotoSelection> weak = weak_from_this();
    // Each source is offered only where the device has it; with neither, the sheet still shows
    // Cancel, so the user can always end the request.
    if (plat::ImagePickerController::isSourceTypeAvailable(plat::ImagePickerController::SourceType::Camera))
      sheet->addAction({text("KQPPhotoSelector_Take_Photo"), plat::AlertAction::Style::Default,
                        [weak](const plat::AlertAction&) {
                          if (auto self = weak.lock()) self->openCamera();
                        }});
    if (plat::ImagePickerController::isSourceTypeAvailable(
            plat::ImagePickerController::SourceType::PhotoLibrary))
      sheet->addAction({text("KQPPhotoSelector_Pick_Photo"), plat::AlertAction::Style::Default,
                        [weak](const plat::AlertAction&) {
                          if (auto self = weak.lock()) self->openAlbum();
                        }});
    sheet->addAction(
        {text("KQPPhotoSelector_Cancel"), plat::AlertAction::Style::Cancel, [weak](const plat::AlertAction&) {
           if (auto self = weak.lock()) self->fail(KQPMainComponentJSBridge::kUserCancel);
         }});
    // The block holds the sheet strongly because nothing else owns it until it is presented. The
    // request is held weakly and may be gone by then.
    plat::DispatchQueue::main()->async([weak, sheet] {
      const auto self = weak.lock();
      const auto page = self ? self->viewController_.lock() : nullptr;
      if (page) {
        page->presentViewController(sheet, true);
      } else if (self) {
        self->fail(KQPMainComponentJSBridge::kUserCancel);  // the page has gone
      }
    });
  }

  // ---- camera

  void openCamera() {
    const auto page = viewController_.lock();
    if (!page) return fail(KQPMainComponentJSBridge::kUserCancel);
    using Authorization = plat::DeviceFacts::CameraAuthorization;
    // Only Denied stops here; the other states go on to the picker.
    if (plat::Device::current(&plat::DeviceFacts::cameraAuthorization) == Authorization::Denied) {
      auto alert = std::make_shared<plat::AlertController>(text("KQPPhotoSelector_Camera_Cant_Access"),
                                                           text("KQPPhotoSelector_Change_Camera_Setting"));
      alert->addAction({text("KQPPhotoSelector_Confirm"), plat::AlertAction::Style::Default, nullptr});
      page->presentViewController(alert, true);
      // The page hears why instead of waiting for an answer that never comes.
      return fail(text("KQPPhotoSelector_Camera_Cant_Access"));
    }
    auto picker = std::make_shared<plat::ImagePickerController>();
    picker->setSourceType(plat::ImagePickerController::SourceType::Camera);
    picker->setPickerDelegate(
        std::static_pointer_cast<plat::ImagePickerControllerDelegate>(shared_from_this()));
    page->presentViewController(picker, true);
  }

  void didFinishPickingMediaWithInfo(plat::ImagePickerController& picker, const Value& info) override {
    const auto original = info[plat::ImagePickerController::kOriginalImageKey].as<plat::ImageObject>();
    if (!original || picker.sourceType() != plat::ImagePickerController::SourceType::Camera) return;
    // succeed takes the request out of the pending set, which may hold the last other reference.
    // This one keeps zoomFactor_ readable for the save at the end.
    const auto self = shared_from_this();
    // Called once and reused, because each call makes a new UUID and the page's answer and the
    // stored picture must share one.
    const Value described =
        KQPMainComponentJSBridge::infoDictionaryWithImage(original->image(), previewZoomFactor_);
    // A single picture is still wrapped in arrays, so the page reads the same shape as for an
    // album choice.
    succeed(Value::dictionary(
        {{"file", Value::array({described["file"]})}, {"data", Value::array({described["data"]})}}));
    picker.dismissViewController(true);
    // Saving comes after the answer, so the page does not wait for the second scaling and the
    // write.
    KQPMainComponentJSBridge::saveImage(original->image(), described["file"].stringValue(), zoomFactor_);
  }

  void imagePickerControllerDidCancel(plat::ImagePickerController& picker) override {
    const auto self = shared_from_this();
    fail(KQPMainComponentJSBridge::kUserCancel);
    picker.dismissViewController(true);
  }

  // ---- album

  void openAlbum() {
    const auto page = viewController_.lock();
    const auto navigation = page ? page->navigationController() : nullptr;
    // The album is pushed rather than presented, so a page outside a navigation controller cannot
    // show it; the request then counts as cancelled.
    if (!navigation) return fail(KQPMainComponentJSBridge::kUserCancel);
    auto picker = QYVImagePickerController::initWithDelegate(
        std::static_pointer_cast<QYVImagePickerControllerDelegate>(shared_from_this()));
    // A limit of 0 or below becomes 1, and 3 stays 3; testing before the cast keeps a negative
    // number from turning into a huge unsigned one.
    picker->setMaximumSelection(multi_ > 0 ? static_cast<unsigned>(multi_) : 1);
    picker->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(picker, true);
  }

  // This and the three overrides below end in the same method, whichever form the picker calls; if
  // it calls two for one choice, answered_ lets only the first through.
  void didCompleteAssets(QYVImagePickerController*, QYVAssetList& assets) override { chosen(assets); }
  void didSelectAssets(QYVImagePickerController*, QYVAssetList& assets, bool) override { chosen(assets); }
  void didCompleteAssets(QYVImagePickerController*, QYVAssetList& assets, bool, bool) override {
    chosen(assets);
  }
  void didSelectAssets(QYVImagePickerController*, QYVAssetList& assets) override { chosen(assets); }
  bool answers(Method method) const override {
    return method == Method::DidCompleteAssets || method == Method::DidSelectAssets;
  }

  void imagePickerControllerDidCancelPick(QYVImagePickerController&) override {
    // popPicker reads a member after fail has dropped the set's reference, so the request must be
    // kept alive here.
    const auto self = shared_from_this();
    fail(KQPMainComponentJSBridge::kUserCancel);
    popPicker();
  }

  void failedSelectAssetWithError(QYVImagePickerController*, const plat::Error& error) override {
    const auto self = shared_from_this();
    // The picker is popped first and the message follows half a second later.
    popPicker();
    // One error code selects the text about the photo setting; other codes get the general text
    // about access.
    const std::string message = error.code == KQPMainComponentJSBridge::kPhotoSettingErrorCode
                                    ? text("KQPPhotoSelector_Change_Photo_Setting")
                                    : text("KQPPhotoSelector_Photo_Library_Cant_Access");
    // The block captures self strongly, so the request survives the delay even if the bridge and
    // its set go away.
    plat::DispatchQueue::main()->after(std::chrono::milliseconds(500), [self, message] {
      self->fail(message);
      QYVToastHud::instance()->show(true, message);
    });
  }

 private:
  void chosen(const QYVAssetList& assets) {
    // Needed here although succeed checks too: a second callback would otherwise reach popPicker
    // again and pop one page too many.
    if (answered_) return;
    const auto self = shared_from_this();
    Value files = Value::array(), data = Value::array();
    // Holds the unscaled pictures with their UUIDs until the page has its answer and the picker is
    // gone.
    std::vector<std::pair<plat::Image, std::string>> kept;
    for (const auto& asset : assets) {
      const plat::Image image = asset ? asset->defaultRepresentation().fullScreenImage() : plat::Image();
      // An unreadable picture is left out of both arrays, so equal positions still belong
      // together: three chosen with one unreadable give two files and two data entries. If none
      // can be read, the answer is a success with empty arrays.
      if (image.isEmpty()) continue;
      const Value described = KQPMainComponentJSBridge::infoDictionaryWithImage(image, previewZoomFactor_);
      files.push_back(described["file"]);
      data.push_back(described["data"]);
      kept.emplace_back(image, described["file"].stringValue());
    }
    succeed(Value::dictionary({{"file", files}, {"data", data}}));
    popPicker();
    for (const auto& [image, uuid] : kept)
      KQPMainComponentJSBridge::saveImage(image, uuid, zoomFactor_);
  }

  void popPicker() {
    const auto page = viewController_.lock();
    if (const auto navigation = page ? page->navigationController() : nullptr)
      navigation->popViewController(true);
  }

  void succeed(const Value& result) {
    if (answered_) return;
    // Set before the context is called, so a callback arriving during the answer cannot answer
    // again; fail keeps the same order.
    answered_ = true;
    context_->handleSuccessResult(result);
    finish();
  }
  void fail(const std::string& message) {
    if (answered_) return;
    answered_ = true;
    context_->handleFailWithMessage(message, "");
    finish();
  }
  // The call is over: the bridge lets go of it.
  void finish() {
    // This may release the last reference to the request, so nothing may touch members after
    // finish unless the caller holds its own. If the bridge has gone, there is no set left to
    // clean.
    if (const auto pending = pending_.lock()) pending->erase(shared_from_this());
  }

  std::shared_ptr<KQPNativeContext> context_;
  // Weak, so an open request does not itself keep a closed page alive; each use locks it and
  // handles null.
  std::weak_ptr<plat::ViewController> viewController_;
  plat::Size previewZoomFactor_;
  plat::Size zoomFactor_;
  long long multi_ = 0;
  bool answered_ = false;
  // A strong pointer would form a cycle with the set, which holds this request strongly.
  std::weak_ptr<Pending> pending_;
};

// The set is made here and never replaced, so the other methods use it without a null check.
KQPMainComponentJSBridge::KQPMainComponentJSBridge()
    : pending_(std::make_shared<KQPPhotoSelection::Pending>()) {}

KQPMainComponentJSBridge::~KQPMainComponentJSBridge() = default;

const plat::SelectorTable& KQPMainComponentJSBridge::classSelectors() {
  static const auto table = plat::SelectorTable::of<KQPMainComponentJSBridge>(
      nullptr, {{"select:param:", &KQPMainComponentJSBridge::select}});
  return table;
}

Value KQPMainComponentJSBridge::select(const Value& caller, const Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  // Without a context there is nobody to answer, so the call is dropped.
  if (!context) return {};
  auto selection = std::make_shared<KQPPhotoSelection>(context, param, pending_);
  // Must come before showSheet, which keeps only weak references; otherwise the request would die
  // when this method returns.
  pending_->insert(selection);
  selection->showSheet();
  return {};
}

plat::Image KQPMainComponentJSBridge::imageScaleWithSameProportion(const plat::Image& image, plat::Size box) {
  return zxu_imageScaleWithSameProportion(image, box);
}

bool KQPMainComponentJSBridge::hasAlpha(const plat::Image& image) {
  const auto& pixels = image.pixels();
  // Four bytes a pixel with alpha last: the loop reads bytes 3, 7, 11 and so on. An empty picture
  // counts as opaque.
  for (std::size_t i = 3; i < pixels.size(); i += 4)
    if (pixels[i] != 0xff) return true;
  return false;
}

Value KQPMainComponentJSBridge::infoDictionaryWithImage(const plat::Image& image, plat::Size preview) {
  // Both sides must be above 0; a preview box of 200 by 0 sends the picture at full size.
  const plat::Image shown =
      preview.width > 0 && preview.height > 0 ? imageScaleWithSameProportion(image, preview) : image;
  // JPEG has no alpha channel, so a picture with transparency has to go out as PNG.
  const plat::Data bytes = hasAlpha(shown) ? shown.encodePNG() : shown.encodeJPEG(kJPEGQuality);
  return Value::dictionary({{"file", newUUID()}, {"data", plat::base64Encode(bytes)}});
}

void KQPMainComponentJSBridge::saveImage(const plat::Image& image, const std::string& uuid, plat::Size zoom) {
  const std::string key = uuid + (hasAlpha(image) ? ".png" : ".jpg");
  const plat::Image stored = imageScaleWithSameProportion(image, zoom);
  const auto cache = plat::WebImageManager::sharedManager();
  cache->storeImage(stored, key, true);
  // Recorded under the bare UUID, the only name the page received, so a lookup does not need to
  // know the extension.
  KQPJSCache::setString(cache->diskPathForKey(key), uuid);
}
