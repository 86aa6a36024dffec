/*
 * Runs a picker whose camera source shows a viewfinder page fed by an installed camera function.
 * loadView puts the viewfinder in the stack, its buttons call finishPicking or cancel on the
 * picker, and those pass the outcome to the delegate. Neither call closes the picker, which is
 * left to the delegate. The camera function is shared by all pickers.
 */
#include "platform/ui/ImagePickerController.h"

#include "platform/app/Device.h"
#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

namespace {

// Set by the app at start (and by tests), read whenever a picture is taken.
Guarded<ImagePickerController::Camera> installedCamera;

void forgetCamera() {
  installedCamera.set(nullptr);
}

// The camera's page: the picture it sees, with the shutter below and cancel beside it.
class Viewfinder : public ViewController {
 public:
  // The picker holds this page in its stack, so the page points back weakly to avoid a cycle.
  explicit Viewfinder(std::weak_ptr<ImagePickerController> picker) : picker_(std::move(picker)) {}
  std::string className() const override { return "CameraViewfinder"; }
  // The clock stands over the black of what the camera sees.
  StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }

  void viewDidLoad() override {
    const auto page = view();
    page->setBackgroundColor(Color::blackColor());
    const Rect bounds = page->bounds();
    constexpr double kBar = 96;
    // The camera is asked once, as the page loads. The preview and the shutter use this same
    // picture, so what is picked is what was shown.
    seen_ = ImagePickerController::cameraPicture();
    auto preview = std::make_shared<ImageView>(seen_);
    // On a page 480 high the preview takes the top 384; the buttons start at 400 and end at 464,
    // which leaves 16 above and below them in the bar.
    preview->setFrame({{0, 0}, {bounds.width(), bounds.height() - kBar}});
    preview->setContentMode(ContentMode::ScaleAspectFit);
    preview->setAutoresizingMask(kFlexibleSize);
    page->addSubview(preview);

    std::weak_ptr<ImagePickerController> picker = picker_;
    auto shutter =
        std::make_shared<Button>(Rect{{bounds.width() / 2 - 40, bounds.height() - kBar + 16}, {80, 64}});
    shutter->setTitle(SystemStrings::text(ImagePickerController::kShutterTitle));
    shutter->setTitleColor(Color::whiteColor());
    // The handler holds its own copy of the picture, so it needs no pointer to this page. An empty
    // picture makes the shutter do nothing, while cancel still works.
    const Image taken = seen_;
    shutter->addTarget(
        [picker, taken](Control&) {
          if (const auto p = picker.lock(); p && !taken.isEmpty()) p->finishPicking(taken);
        },
        kTouchUpInside);
    page->addSubview(shutter);

    auto cancel = std::make_shared<Button>(Rect{{16, bounds.height() - kBar + 16}, {72, 64}});
    cancel->setTitle(SystemStrings::text(ImagePickerController::kCancelTitle));
    cancel->setTitleColor(Color::whiteColor());
    cancel->addTarget(
        [picker](Control&) {
          if (const auto p = picker.lock()) p->cancel();
        },
        kTouchUpInside);
    page->addSubview(cancel);
  }

 private:
  std::weak_ptr<ImagePickerController> picker_;
  Image seen_;
};

}  // namespace

void ImagePickerController::setCamera(Camera camera) {
  // Registered along with the camera, so that a reset also drops it and a later run doesn't start
  // with an old one.
  ResetRegistry::addOnce<&forgetCamera>();
  installedCamera.set(std::move(camera));
}

Image ImagePickerController::cameraPicture() {
  // Called outside the lock: the camera may take its time.
  const Camera camera = installedCamera.get();
  // With no camera installed the picture is empty, which callers have to check for.
  return camera ? camera() : Image();
}

// The source type is read here, so it must be set before the view loads. Pages already in the
// stack are left alone. The viewfinder goes in before the base class loads its view, and not in a
// constructor, because shared_from_this needs a shared_ptr that already owns the picker.
void ImagePickerController::loadView() {
  if (sourceType_ == SourceType::Camera && viewControllers().empty()) {
    setNavigationBarHidden(true, false);
    setViewControllers(
        {std::make_shared<Viewfinder>(std::static_pointer_cast<ImagePickerController>(shared_from_this()))});
  }
  NavigationController::loadView();
}

bool ImagePickerController::isSourceTypeAvailable(SourceType type) {
  if (type == SourceType::Camera) return Device::current(&plat::DeviceFacts::hasVideoCamera);
  return true;
}

void ImagePickerController::setSourceType(SourceType type) {
  // Thrown before the assignment, so a refused type leaves the earlier one in place.
  if (!isSourceTypeAvailable(type)) throw std::invalid_argument("Source type not available");
  sourceType_ = type;
}

void ImagePickerController::finishPicking(const Image& image) {
  // The delegate may drop the last outside reference to the picker during the call; this one keeps
  // it alive until the call returns. The picker must be owned by a shared_ptr, or shared_from_this
  // throws.
  auto keep = shared_from_this();
  if (auto d = pickerDelegate())
    d->didFinishPickingMediaWithInfo(*this, Value::dictionary({{kOriginalImageKey, ImageObject::value(image)},
                                                               {kMediaTypeKey, "public.image"}}));
}

void ImagePickerController::cancel() {
  // Held for the same reason as in finishPicking.
  auto keep = shared_from_this();
  if (auto d = pickerDelegate()) d->imagePickerControllerDidCancel(*this);
}

}  // namespace plat
