#include "foundation/device/ZXUDeviceHelper.h"

#include <string_view>

#include "foundation/ZXULog.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/base/Text.h"

namespace {

// Escapes what may never stand in an address (blanks, quotes, "%", "<", ">", "\", "^", "`",
// braces, "|", "[", "]" and every byte beyond ASCII); reserved characters stay.
std::string escapeForAddress(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  static constexpr std::string_view kKept = "!#$&'()*+,-./:;=?@_~";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      kKept.find(c) != std::string_view::npos;
    if (kept) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

bool openAddress(std::string_view scheme, const std::optional<std::string>& text, const char* failure) {
  if (!text) return false;
  const std::string address =
      text->starts_with(scheme) ? *text : std::string(scheme) + escapeForAddress(*text);
  if (plat::text::utf16Length(address) < 7) return false;
  if (!plat::Application::shared().openURL(address)) {
    ZXU_LOG_DEBUG("{}, {}, {}", failure, plat::Device::current(&plat::DeviceFacts::model), address);
    return false;
  }
  return true;
}

}  // namespace

bool zxu_canAccessCamera() {
  const auto facts = plat::Device::current();
  if (!facts.hasCameraAuthorizationQuery) return true;
  return facts.cameraAuthorization != plat::DeviceFacts::CameraAuthorization::Denied;
}

bool zxu_dialPhone(const std::optional<std::string>& number) {
  return openAddress("tel://", number, "dial phone number failed");
}

bool zxu_sendSMS(const std::optional<std::string>& number) {
  return openAddress("sms://", number, "send sms failed");
}

bool zxu_sendEMail(const std::optional<std::string>& address) {
  return openAddress("mailto://", address, "send email failed");
}
