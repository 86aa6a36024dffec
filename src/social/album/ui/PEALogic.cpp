/*
 * Turns text keys, photos and failed requests into what the album's pages can show. A failed
 * request goes through errorText, which looks at the platform's error code first, then at the code
 * in the server's body, and ends with a general text. handlePeopleAlbumNetError puts the outcome
 * on screen. Texts found by key pass through localizedString, which searches the bundle that
 * resourceBundle locates.
 */
#include "social/album/ui/PEALogic.h"

#include <map>

#include "contentservice/CSDentry.h"
#include "contentservice/CSEnvironment.h"
#include "foundation/ZXULog.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/webimage/WebImageManager.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/album/sdk/PEASessionManager.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr const char* kNoNetworkKey = "PEA_ErrorMsg_NoNetwork";
constexpr const char* kRequestFailedKey = "PEA_ErrorMsg_RequestFailed";
constexpr const char* kInvalidArgumentCode = "ALBUM/INVALID_ARGUMENT";
constexpr const char* kOutOfServiceCode = "ALBUM/OUT_OF_SERVICE";

// Server codes with a text of their own (compared whole; the no-auth code is plural on the
// server).
const std::map<std::string, std::string>& codeTexts() {
  // Built on the first call and shared afterwards. The values are keys for localizedString, not
  // texts to show.
  static const std::map<std::string, std::string> texts = {
      {"ALBUMS/ALBUM_NO_AUTH", "PEA_ErrorMsg_ALBUM_NO_AUTH"},
      {"ALBUM/USER_NOT_LOGIN", "PEA_ErrorMsg_USER_NOT_LOGIN"},
      {"ALBUM/ACCESS_DENIED", "PEA_ErrorMsg_ACCESS_DENIED"},
      {"ALBUM/SERVICE_NOT_FOUND", "PEA_ErrorMsg_SERVICE_NOT_FOUND"},
  };
  return texts;
}

}  // namespace

std::string PEALogic::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string PEALogic::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle(), "");
}

std::optional<std::string> PEALogic::getPhotoURL(const PEAPhoto& photo, long size) {
  if (photo.dentry_id.empty()) return std::nullopt;
  std::string session;
  if (photo.scope != PEAPhoto::kPublicScope) {
    if (const auto cached = PEASessionManager::currentManager()->getSessionCache()) session = cached->session;
    // The session changes with every sign-in: the picture is kept under its address without it.
    if (const auto base = CSEnvironment::currentDownURL())
      plat::WebImageManager::sharedManager()->omitQueryItemsFromKeys(*base, {"session"});
  }
  return CSDentry::getDownURLWithSession(session, photo.dentry_id, "", size);
}

std::string PEALogic::errorText(const plat::Error& error) {
  // Connection failures are settled before the body is looked at, so a body that came with one is
  // ignored.
  switch (error.code) {
    case -1009:
    case -1005:
    case -1004:
    case -1003:
      return localizedString(kNoNetworkKey);
    default:
      break;
  }
  const auto body = vxr_VQJErrorInfo(error);
  const std::string code = body ? body->code : std::string();
  // The empty text makes handlePeopleAlbumNetError return before the HUD, and this early return
  // also skips the log line below.
  if (code == kInvalidArgumentCode) return {};
  if (const auto it = codeTexts().find(code); it != codeTexts().end()) return localizedString(it->second);
  // body cannot be null here, because without a body the code is empty and does not equal this
  // constant. An empty server message falls through to the general text.
  if (code == kOutOfServiceCode && !body->message.empty()) return body->message;
  // Any other failure is told in words; its code ("CS/DENTRY_NOT_FOUND", "-1001" for a time-out)
  // is for the log, not for the person.
  ZXU_LOG_INFO("album request failed: {}", body ? code : std::to_string(error.code));
  return localizedString(kRequestFailedKey);
}

void PEALogic::handlePeopleAlbumNetError(const plat::Error* error, const plat::ViewPtr& view) {
  if (!error || error->empty() || !view) return;
  const std::string text = errorText(*error);
  if (text.empty()) return;
  QYVToastHud::instance()->showWithDetailText(true, text, view);
}
