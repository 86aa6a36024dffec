/*
 * Connects container events to scanning, decoding and drawing QR codes. Once afterInit has
 * registered the handlers, startScan pushes a scan page with this component as its delegate; the
 * page's result comes back through scanController, which sends it on as an event. Decoding and
 * encoding each come in two forms sharing one worker: the plain handler returns an empty value and
 * answers by triggering an event at the caller, while the Sync handler returns its answer as a
 * dictionary. No scan state is kept here, so a caller resumes scanning by handing the page back to
 * reStartScan.
 */
#include "uikit/qrcode/QRCodeComponent.h"

#include <zbar.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "container/KQPLog.h"
#include "container/KQPWendel.h"
#include "platform/app/Device.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/CairoSurface.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/qrcode/QRCodeGenerator.h"
#include "uikit/qrcode/QRScale.h"
#include "uikit/qrcode/QRScanViewController.h"

#include <cairo.h>

namespace {

using plat::Value;
using namespace zbar;

void send(const Value& caller, const char* event, const Value& param) {
  KQPWendel::instance()->triggerEvent(caller, event, param);
}

// Lets unique_ptr release the C handle, so the early returns in decodeQRImageWith need no clean-up
// of their own.
struct ScannerFree {
  void operator()(zbar_image_scanner_t* scanner) const { zbar_image_scanner_destroy(scanner); }
};
struct ZbarImageFree {
  void operator()(zbar_image_t* image) const { zbar_image_destroy(image); }
};

// The image's pixels as 8-bit luminance, laid over white: a transparent background reads as
// the paper a code is printed on.
std::vector<unsigned char> luminance(const plat::Image& image) {
  const auto& rgba = image.pixels();
  std::vector<unsigned char> grey(static_cast<std::size_t>(image.pixelWidth()) *
                                  static_cast<std::size_t>(image.pixelHeight()));
  for (std::size_t i = 0; i < grey.size(); ++i) {
    // Four bytes per pixel, alpha last. The colour weights add up to 1, so the result stays within
    // 0 to 255: opaque red gives 0.299 × 255, rounded to 76; black at alpha 128 gives 127; a fully
    // transparent pixel gives 255 whatever its colour.
    const double alpha = rgba[i * 4 + 3] / 255.0;
    const double y = 0.299 * rgba[i * 4] + 0.587 * rgba[i * 4 + 1] + 0.114 * rgba[i * 4 + 2];
    grey[i] = static_cast<unsigned char>(std::lround(y * alpha + 255.0 * (1 - alpha)));
  }
  return grey;
}

}  // namespace

const plat::SelectorTable& QRCodeComponent::classSelectors() {
  // Built once, on first use. These names must match the strings passed to registerEvent in
  // afterInit, so rename a handler in both places.
  static const auto table = plat::SelectorTable::of<QRCodeComponent>(
      &KQPComponentBase::classSelectors(),
      {
          {"startScan:param:", &QRCodeComponent::startScan},
          {"reStartScan:param:", &QRCodeComponent::reStartScan},
          {"decodeImage:param:", &QRCodeComponent::decodeImage},
          {"encodeContent:param:", &QRCodeComponent::encodeContent},
          {"decodeImageSync:param:", &QRCodeComponent::decodeImageSync},
          {"encodeContentSync:param:", &QRCodeComponent::encodeContentSync},
      });
  return table;
}

void QRCodeComponent::afterInit() {
  auto container = KQPWendel::instance();
  const auto id = getId();
  container->registerEvent(kScanEvent, id, "startScan:param:", false);
  container->registerEvent(kRescanEvent, id, "reStartScan:param:", true);
  container->registerEvent(kDecodeEvent, id, "decodeImage:param:", false);
  container->registerEvent(kEncodeEvent, id, "encodeContent:param:", false);
  container->registerEvent(kDecodeSyncEvent, id, "decodeImageSync:param:", true);
  container->registerEvent(kEncodeSyncEvent, id, "encodeContentSync:param:", true);
}

// Answers a null value unless the caller's entry really holds a view controller; the Sync handlers
// then keep the empty string they put under that key.
Value QRCodeComponent::sourceController(const Value& caller) {
  const Value& controller = caller[kSourceControllerKey];
  return controller.as<plat::ViewController>() ? controller : Value();
}

Value QRCodeComponent::startScan(const Value& caller, const Value&) {
  const Value failure = Value::dictionary({{"result", false}, {"content", ""}, {"sourceEvent", kScanEvent}});
  if (caller.isNull()) {
    kqplog::error("Invalid paramter: context is null");
    send(Value(), kProcessContentEvent, failure);
    return {};
  }
  auto source = caller[kSourceControllerKey].as<plat::ViewController>();
  if (!source) {
    kqplog::error("Invalid paramter: source view controller is null");
    send(caller, kProcessContentEvent, failure);
    return {};
  }
  // The queued block holds the component weakly but the source controller strongly. If the
  // component is gone before the main queue runs the block, no page is pushed and no event is
  // sent.
  std::weak_ptr<QRCodeComponent> weak = std::static_pointer_cast<QRCodeComponent>(shared_from_this());
  plat::DispatchQueue::main()->async([weak, source] {
    auto self = weak.lock();
    if (!self) return;
    auto page = QRScanViewController::create();
    // Set before scanning starts, so that even the first result has a receiver.
    page->setDelegate(std::static_pointer_cast<QRCodeScanDelegate>(self));
    qyv_pushViewController(*source, page, true, nullptr);
    page->startScan();
  });
  return {};
}

void QRCodeComponent::scanController(const std::shared_ptr<QRScanViewController>& controller,
                                     const std::optional<std::string>& result, bool isTwoDCode) {
  if (!controller) return;
  // The scan page itself becomes the source controller of the event, which is the kind of caller
  // reStartScan accepts.
  const Value caller = Value::dictionary({{kSourceControllerKey, Value(controller)}});
  // Stopping comes before the event is sent, so a receiver that restarts the scan while handling
  // the event is not stopped again afterwards.
  controller->stopScan();
  Value param;
  if (result && !result->empty()) {
    param = Value::dictionary({{"result", true}, {"content", *result}, {"sourceEvent", kScanEvent}});
    // The key is present only for codes that are not two-dimensional; receivers must read its
    // absence as a QR code.
    if (!isTwoDCode) param.set("isQRCode", false);
  } else {
    param = Value::dictionary({{"result", false}, {"content", ""}, {"sourceEvent", kScanEvent}});
  }
  send(caller, kProcessContentEvent, param);
}

Value QRCodeComponent::reStartScan(const Value& caller, const Value&) {
  if (caller.isNull()) {
    kqplog::error("Invalid paramter: context is null");
    return {};
  }
  // Only a scan page will do here, not just any view controller as in startScan. A refused call is
  // logged and sends no event.
  auto page = caller[kSourceControllerKey].as<QRScanViewController>();
  if (!page) {
    kqplog::error("Invalid paramter: source view controller is null");
    return {};
  }
  page->setDelegate(std::static_pointer_cast<QRCodeScanDelegate>(
      std::static_pointer_cast<QRCodeComponent>(shared_from_this())));
  page->startScan();
  return {};
}

std::optional<std::string> QRCodeComponent::decodeQRImageWith(const plat::Image& original) const {
  plat::Image image = original;
  // The width alone decides: an image exactly kDecodeSide wide is still redrawn, one of
  // kDecodeSide + 1 is used as it is.
  if (image.width() < kDecodeSide + 1) image = QRScale::TransformtoSize(image, {kDecodeSide, kDecodeSide});
  // Tested after scaling, so it covers both an empty original and a scaling that produced nothing.
  if (image.isEmpty()) return std::nullopt;

  std::unique_ptr<zbar_image_scanner_t, ScannerFree> scanner(zbar_image_scanner_create());
  // ZBAR_NONE applies the setting to all symbologies, so bar codes are decoded as well as QR
  // codes.
  zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
  // zbar reads this buffer in place and, given no clean-up handler, never frees it. It must
  // therefore outlive `picture`; declaring it first ensures that, since locals are destroyed in
  // reverse order.
  auto grey = luminance(image);
  std::unique_ptr<zbar_image_t, ZbarImageFree> picture(zbar_image_create());
  zbar_image_set_format(picture.get(), zbar_fourcc('Y', '8', '0', '0'));
  // Sizes are in pixels, not points, to agree with the one byte per pixel that luminance produced.
  zbar_image_set_size(picture.get(), static_cast<unsigned>(image.pixelWidth()),
                      static_cast<unsigned>(image.pixelHeight()));
  zbar_image_set_data(picture.get(), grey.data(), grey.size(), nullptr);
  // Zero means no code was found and a negative number means an error; both answer nothing.
  if (zbar_scan_image(scanner.get(), picture.get()) <= 0) return std::nullopt;
  const zbar_symbol_t* symbol = zbar_image_first_symbol(picture.get());
  if (!symbol) return std::nullopt;
  const char* data = zbar_symbol_get_data(symbol);
  // Copied because the text belongs to `picture`, which is destroyed on return. Using the length
  // keeps any zero bytes inside the content. Only the first symbol found is reported.
  return std::string(data, zbar_symbol_get_data_length(symbol));
}

plat::Image QRCodeComponent::encodeQRImageWithContent(const std::string& content, plat::Size size) const {
  // Older systems lack the platform's QR filter and draw a square code of the width.
  if (std::strtod(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str(), nullptr) < 8)
    return QRCodeGenerator::qrImageForString(content, size.width);
  const plat::Image code = QRCodeGenerator::filterImageForString(content);
  if (code.isEmpty()) return {};
  auto canvas = plat::CairoSurface::blank(static_cast<int>(size.width), static_cast<int>(size.height));
  if (!canvas) return {};
  cairo_t* cr = cairo_create(canvas.get());
  // Nearest filtering keeps the edges of the code's squares sharp when enlarged; smoothing would
  // blur them into grey. The code fills the whole canvas, so unequal sides stretch it.
  plat::cairoDrawImage(cr, code, 0, 0, canvas.pixelWidth(), canvas.pixelHeight(), plat::CairoFilter::Nearest);
  cairo_destroy(cr);
  return plat::imageFromCairoSurface(canvas.get(), 1);
}

// Each side falls back separately when it reads as 0. On a screen 375 wide the fallback is 275, so
// a width of 200 with a height of 0 gives 200 × 275.
plat::Size QRCodeComponent::encodeSize(const Value& param) {
  const double fallback = std::trunc(plat::Screen::main().bounds().size.width - 100);
  double width = static_cast<double>(param["width"].integerValue());
  double height = static_cast<double>(param["height"].integerValue());
  if (width == 0) width = fallback;
  if (height == 0) height = fallback;
  return {width, height};
}

Value QRCodeComponent::decodeImage(const Value& caller, const Value& param) {
  const auto image = plat::ImageObject::imageFrom(param["image"]);
  if (!image) {
    kqplog::error("Invalid param: image is null");
    send(caller, kProcessContentEvent, Value::dictionary({{"result", false}, {"content", ""}}));
    return {};
  }
  const auto text = decodeQRImageWith(*image);
  send(caller, kProcessContentEvent,
       Value::dictionary(
           {{"result", text.has_value()}, {"content", text.value_or("")}, {"sourceEvent", kDecodeEvent}}));
  return {};
}

// The answer starts out as a failure and is overwritten only on success, so every return carries
// the same keys.
Value QRCodeComponent::decodeImageSync(const Value& caller, const Value& param) {
  Value answer = Value::dictionary({{kSourceControllerKey, ""},
                                    {"result", false},
                                    {"content", ""},
                                    {"sourceEvent", kDecodeEvent},
                                    {"isScan", false}});
  if (const Value controller = sourceController(caller); !controller.isNull())
    answer.set(kSourceControllerKey, controller);
  const auto image = plat::ImageObject::imageFrom(param["image"]);
  if (!image) {
    kqplog::error("Invalid param: image is null");
    return answer;
  }
  if (const auto text = decodeQRImageWith(*image)) {
    answer.set("result", true);
    answer.set("content", *text);
  }
  return answer;
}

// Bad input is reported before any drawing, with `result` alone; a drawing that fails also carries
// an empty `image`.
Value QRCodeComponent::encodeContent(const Value& caller, const Value& param) {
  if (!param.isDictionary()) {
    kqplog::error("Invalid param: param is null");
    send(caller, kProcessImageEvent, Value::dictionary({{"result", false}}));
    return {};
  }
  const std::string content = param["content"].stringValue();
  if (content.empty()) {
    kqplog::error("Invalid param: content is null");
    send(caller, kProcessImageEvent, Value::dictionary({{"result", false}}));
    return {};
  }
  const plat::Image image = encodeQRImageWithContent(content, encodeSize(param));
  if (image.isEmpty()) {
    send(caller, kProcessImageEvent, Value::dictionary({{"result", false}, {"image", ""}}));
    return {};
  }
  send(caller, kProcessImageEvent,
       Value::dictionary({{"result", true}, {"image", plat::ImageObject::value(image)}}));
  return {};
}

// Follows the same checks as encodeContent but returns the outcome. `image` is absent after bad
// input, an empty string when drawing failed, and the wrapped image on success.
Value QRCodeComponent::encodeContentSync(const Value& caller, const Value& param) {
  Value answer = Value::dictionary({{kSourceControllerKey, ""}, {"result", false}});
  if (const Value controller = sourceController(caller); !controller.isNull())
    answer.set(kSourceControllerKey, controller);
  if (!param.isDictionary()) {
    kqplog::error("Invalid param: param is null");
    return answer;
  }
  const std::string content = param["content"].stringValue();
  if (content.empty()) {
    kqplog::error("Invalid param: content is null");
    return answer;
  }
  const plat::Image image = encodeQRImageWithContent(content, encodeSize(param));
  if (image.isEmpty()) {
    kqplog::error("Invalid param: no image could be made");
    answer.set("image", "");
    return answer;
  }
  answer.set("result", true);
  answer.set("image", plat::ImageObject::value(image));
  return answer;
}
