#pragma once
// What the Me component's screens share: the texts of "MeComponentBundle.bundle", the one
// conversion of an error into the text shown to the user, the component's skin images and
// colours, the per-user Me folder (Documents/rar.od.irodov.me/<uid>/, "0" when nobody is signed
// in; it follows the user signed in at each call) and the personal QR image in it. Also the
// process-wide values the component sets in onInit. Any thread may call these.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class ZXUSandbox;

class MeComponentCommon {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.me";
  static constexpr const char* kBundleName = "MeComponentBundle";
  static constexpr const char* kNetErrorKey = "MeComponent_Msg_NetError";
  static constexpr const char* kUnknownErrorKey = "MeComponent_Msg_UnknownError";
  static constexpr const char* kRequestFailedKey = "MeComponent_Request_Failed";
  static constexpr const char* kOutOfServiceCode = "MYPAGE/OUT_OF_SERVICE";
  static constexpr const char* kWafOutOfServiceText = "WAF/OUT_OF_SERVICE";
  static constexpr const char* kRequestFailedDescription = "请求失败";
  static constexpr const char* kImageFolder = "image";
  static constexpr const char* kQRImageName = "qrcodeImage.jpg";

  // "MeComponentBundle.bundle" in the app's resources, or the resources themselves; found once.
  static std::string resourceBundle();
  // The bundle's text of the key; the key itself when it has none.
  static std::string localizedString(const std::string& key);
  static std::string parseError(const plat::Error& error);

  static plat::Image imageNamed(const std::string& name);
  static std::optional<plat::Color> colorWithKey(const std::string& key);

  static std::shared_ptr<ZXUSandbox> sandbox();
  // The Me folder joined with the name, created with its parents when missing.
  static std::string directoryPath(const std::string& name);
  static std::string qrcodeImageFilePath();
  // Writes the image as PNG data (the name says jpg; readers rely on the name), atomically;
  // nothing for no image. False when it could not be written.
  static bool saveQRcodeImageWithImage(const std::optional<plat::Image>& image);

  // ---- process-wide values of the component
  // The id skins are looked up under: kComponentId until the component says its own.
  static std::string ME_COMPONENT_ID();
  static void setME_COMPONENT_ID(std::string componentId);
  static bool PROPERTY_ME_HEADVIEW_COULD_CLICK();
  static void setPROPERTY_ME_HEADVIEW_COULD_CLICK(bool couldClick);
  static std::optional<std::string> PROPERTY_ME_PAGE_HEADER_URL();
  static void setPROPERTY_ME_PAGE_HEADER_URL(std::optional<std::string> url);
  // The container events menu items of type 5 may raise; none unless configured.
  static std::vector<std::string> PROPERTY_ME_ITEM_EVENTS();
  static void setPROPERTY_ME_ITEM_EVENTS(std::vector<std::string> events);
  // The defaults back (and the bundle looked up anew).
  static void reset();
};
