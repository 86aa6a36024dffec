#pragma once
// The QR-code component ("rar.od.irodov.qr-code"): turns codes into text and text into QR
// images for the other components, reached only through container events. It opens the camera
// page over a caller's screen and reports what was read ("qrcode_processcontent"), decodes still
// images and renders texts as QR images ("qrcode_processimage"); two synchronous events answer
// directly. It keeps no state between events.
//
// The caller argument of an event is a dictionary whose "KEY_CMP_SRC_CONTROLLER" holds the view
// controller the event is sent for; answers carry it back.

#include <memory>
#include <optional>
#include <string>

#include "container/KQPComponentBase.h"
#include "platform/image/Image.h"
#include "platform/ui/Geometry.h"
#include "uikit/qrcode/QRCodeScanDelegate.h"

class QRCodeComponent : public KQPComponentBase, public QRCodeScanDelegate {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.qr-code";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  // Events handled.
  static constexpr const char* kScanEvent = "qrcode_scan";
  static constexpr const char* kRescanEvent = "qrcode_rescan";
  static constexpr const char* kDecodeEvent = "qrcode_decode";
  static constexpr const char* kEncodeEvent = "qrcode_encode";
  static constexpr const char* kDecodeSyncEvent = "qrcode_decode_sync";
  static constexpr const char* kEncodeSyncEvent = "qrcode_encode_sync";
  // Events sent.
  static constexpr const char* kProcessContentEvent = "qrcode_processcontent";
  static constexpr const char* kProcessImageEvent = "qrcode_processimage";
  // Images narrower than this many points are enlarged to a square of this side before decoding.
  static constexpr double kDecodeSide = 640;

  std::string className() const override { return "QRCodeComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Registers the six handlers under the component's id.
  void afterInit() override;

  plat::Value startScan(const plat::Value& caller, const plat::Value& param);
  plat::Value reStartScan(const plat::Value& caller, const plat::Value& param);
  plat::Value decodeImage(const plat::Value& caller, const plat::Value& param);
  plat::Value encodeContent(const plat::Value& caller, const plat::Value& param);
  plat::Value decodeImageSync(const plat::Value& caller, const plat::Value& param);
  plat::Value encodeContentSync(const plat::Value& caller, const plat::Value& param);

  // The scanning page's answer.
  void scanController(const std::shared_ptr<QRScanViewController>& controller,
                      const std::optional<std::string>& result, bool isTwoDCode) override;

  // The text of the first code zbar finds in the image; nothing when none.
  std::optional<std::string> decodeQRImageWith(const plat::Image& image) const;
  // The text as a QR image of `size` points at scale 1; empty when none can be made.
  plat::Image encodeQRImageWithContent(const std::string& content, plat::Size size) const;

 private:
  // The width and height asked for, whole points; missing or zero: the screen's width less 100.
  static plat::Size encodeSize(const plat::Value& param);
  static plat::Value sourceController(const plat::Value& caller);
};
