#pragma once
// What the people album's pages share: the texts of "PeopleAlbumComponentBundle.bundle", the
// photo addresses and the one conversion of a failed request into the text shown. Any thread may
// call resourceBundle, localizedString and getPhotoURL; handlePeopleAlbumNetError is main-thread
// only.

#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/ui/View.h"
#include "social/album/sdk/PEAModels.h"

class PEALogic {
 public:
  static constexpr const char* kBundleName = "PeopleAlbumComponentBundle";
  // The one text the album shows that is not a key of its bundle.
  static constexpr const char* kBatchFailedFormat = "上传结束, 有%tu张未成功";

  static std::string resourceBundle();
  // The bundle's text of the key; the key itself when it has none.
  static std::string localizedString(const std::string& key);

  // The content-service download address of the photo's entry at that size. Photos that are not
  // public carry the cached session (none while the cache is empty); nothing is requested.
  // Nothing for a photo without entry id.
  static std::optional<std::string> getPhotoURL(const PEAPhoto& photo, long size);

  // The text for the error: the no-network text for the connection failures (-1009, -1005,
  // -1004, -1003), else by the server body's code (see the .cpp); empty for "nothing to show".
  static std::string errorText(const plat::Error& error);
  // Shows errorText in the view as a text HUD for 2 s; nothing for no error, no view or no text.
  static void handlePeopleAlbumNetError(const plat::Error* error, const plat::ViewPtr& view);
};
