#pragma once
// What every flower screen shares: the per-user sandbox with its audio and record folders, the
// component's skin images and colours, the texts of its resource bundle, the one conversion of
// an error into the text shown to the user, the flower's backpack item type, and the daily sent
// record (which users the signed-in user has sent flowers to today). Any thread may call these;
// flowerItemTypeId may ask the backpack synchronously, so keep it off the main thread while the
// type is not known yet.
//
// Audio files are named after ids that come from the service (a voice message's entry id, also
// the chat peer's), so a name is taken only when it is one plain file-name component: no
// separator, not "." or "..", no NUL, not empty. Another name gives no path, and the caller
// treats the message as without voice.
//
// The daily sent record is the property list "plist/SendFlowerRecord.plist" of the documents
// folder: recipient uid ("%llu") -> the day of the last send ("yyyy-MM-dd", device time zone).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/ViewController.h"

class QYVLoadFailureView;
class ZXUSandbox;
namespace plat {
class ScrollView;
}

// The flower's backpack item type (0 until looked up) and the flowers the signed-in user has left
// as last fetched and adjusted by the screens (0 while not fetched). Both are cleared at sign-out.
extern std::atomic<std::uint64_t> SFFlowerItemTypeId;
extern std::atomic<std::int64_t> SFFlowerLeftCount;
// Set when the user's own thank message changed since the thank flow last read it; the thank
// flow reads it as its force flag and clears it.
extern std::atomic<bool> isForceRequestThankMessage;

class SFUtil {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.flower";
  static constexpr const char* kBundleName = "SendFlowerComponentBundle";
  static constexpr const char* kNoNetworkKey = "SendFlower_Msg_NoNetwork";
  static constexpr const char* kUnknownErrorKey = "SendFlower_Msg_UnknownError";
  static constexpr const char* kOutOfServiceCode = "PACK/OUT_OF_SERVICE";
  static constexpr const char* kUnknownCodeLine = "组件名: 送花, 未知错误code: {}";
  static constexpr std::int64_t kFlowerItemGroupId = 4;
  static constexpr const char* kRecordFileName = "SendFlowerRecord.plist";

  // Domain "rar.od.irodov.flower", the signed-in user's id as user name (0 without one).
  static std::shared_ptr<ZXUSandbox> sandbox();
  // "<documents>/<name>", made with its parents when missing; nothing for a name that is not
  // one plain component.
  static std::optional<std::string> directoryPath(const std::string& name);
  static std::string audioDirectoryPath();
  // "<audio folder>/<name>.wav" and ".amr"; nothing for a name that is not one plain component.
  static std::optional<std::string> wavFilePathByName(const std::string& name);
  static std::optional<std::string> amrFilePathByName(const std::string& name);
  static bool isPlainFileName(const std::string& name);

  static plat::Image imageNamed(const std::string& name);
  static std::optional<plat::Color> colorWithKey(const std::string& key);
  // "SendFlowerComponentBundle.bundle" in the app's resources, or the resources themselves when
  // there is none; found once.
  static std::string resourceBundle();
  // The bundle's text of the key; the key itself when it has none.
  static std::string localizedString(const std::string& key);

  // The user text of an error; never empty (without a better text, the no-network text).
  static std::string parseError(const plat::Error& error);
  // A list whose first page could not load and shows nothing says why in it, with a button that
  // pulls it again (QYVLoadFailureView), so it is not taken for an empty list once the toast has
  // gone.
  static void showLoadFailure(plat::ScrollView& list, const plat::Error& error);
  // The same in a page that is no list, whose button calls `retry`.
  static std::shared_ptr<QYVLoadFailureView> showLoadFailure(plat::View& page, const plat::Error& error,
                                                             std::function<void()> retry);
  static constexpr const char* kRetryKey = "SendFlower_Button_Title_Retry";

  // The first item type of backpack group 4, kept once found; 0 (asked again next time) when
  // the group has none or the request failed.
  static std::uint64_t flowerItemTypeId();

  static std::string sendFlowerRecordFilePath();
  // Whether the record says flowers went to `uid` today; never for the signed-in user.
  static bool isSendFlowerCurrentDayWithUid(std::uint64_t uid);
  // Records today as the day of the last send to `uid`; writes nothing when it already is.
  static void saveSendFlowerStatusWithUid(std::uint64_t uid);

  static std::uint64_t signedInUid();
  // Both process-wide values back to 0 (sign-out).
  static void clearValues();
};

// The base of the component's full screens: portrait only.
class SFBaseViewController : public plat::ViewController {
 public:
  std::string className() const override { return "SFBaseViewController"; }
  bool shouldAutorotate() const override { return false; }
};
