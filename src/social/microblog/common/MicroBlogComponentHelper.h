#pragma once
// The shared services of the microblog component's screens: its resource bundle and texts, its
// skin (fonts carry the user's font-size step), the user text of a failed request, the favourite
// toggle of a post, analytics records, opening a web address, the per-user folders
// (<Documents>/rar.od.irodov.weibo/<uid>/, "0" when nobody is signed in; they follow the user
// signed in at each call), text drafts on disk and comment drafts in memory, the stored highest
// post id and the device-wide settings file.
//
// Files are read and written at every call (no cache), as XML property lists of one dictionary,
// written atomically; a missing or unreadable file reads as empty. Drafts, paths and stored
// values are called from the main thread; the texts, the skin and parseError from any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

class UIMicroblogInfo;
class ZXUSandbox;

// The component id, which is also its skin id, the folder of its files and the prefix of the
// favourites' source ids.
inline constexpr const char* MICROBLOG_COMPONENT_ID = "rar.od.irodov.weibo";

// The user's font-size step in points, added to every microblog font (0 until the component sets
// it at start and when the app's font size changes). Any thread.
long FONT_LEVEL_INDEX();
void setFONT_LEVEL_INDEX(long step);

// "MicroBlogComponentBundle.bundle" in the app's resources, or the resources themselves when it
// is missing; found once.
std::string microblogResourceBundle();

class MicroBlogComponentHelper {
 public:
  static constexpr const char* kBundleName = "MicroBlogComponentBundle";
  static constexpr const char* kCommonTitleKey = "MicroBlogComponent.commonTitle";
  static constexpr const char* kUnknownErrorKey = "MicroBlogCommon.UnknowError";
  static constexpr const char* kRequestFailedKey = "SquareComponent_Request_Failed";
  static constexpr const char* kNoConnectionKey = "NSURLErrorDomain";
  static constexpr const char* kRequestFailedDescription = "请求失败";

  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr const char* kFavoriteSaveEvent = "collection_save_event";
  static constexpr const char* kFavoriteDeleteEvent = "collection_delete_event";
  static constexpr const char* kFavoriteOperation = "microblog_favorite_microblog";
  static constexpr const char* kCancelFavoriteOperation = "microblog_cancel_favorite_microblog";
  static constexpr const char* kFavoriteIconImage = "social_system_icon_group";
  static constexpr const char* kPostAddressFormat = "cmp://rar.od.irodov.weibo/weiboDetailPage?id=%@";
  static constexpr const char* kWebPageFormat =
      "cmp://com.jw.vqj.webviewcomponent/web?wantLoadURL=%@&left_button=close";

  static constexpr const char* kAudioFolder = "audio";
  static constexpr const char* kVideoFolder = "video";
  static constexpr const char* kPlistFolder = "plist";
  static constexpr const char* kTextDraftsFile = "text_blog_drafts.plist";
  static constexpr const char* kThemeFile = "favoriteTheme.plist";
  static constexpr const char* kMaxIdFile = "microblog_max_id.plist";
  static constexpr const char* kSettingFile = "weiboSetting.plist";
  static constexpr const char* kMaxIdKey = "max_id";
  static constexpr const char* kFontIndexKey = "font_index";
  static constexpr const char* kHotListGuideKey = "hot_list_guide_show";

  // ---- texts and skin
  // The bundle's text of the key; the key itself when it has none.
  static std::string localizedString(const std::string& key);
  // How a share's source is shown on its card: the name the bundle gives the source's wire value
  // (an app's own word, "Elearning"), or the value itself when it names none.
  static std::string sourceTitle(const std::string& source);
  static plat::Image imageNamed(const std::string& name);
  static std::optional<plat::Color> colorWithKey(const std::string& key);
  // The system font of the skin font's size plus FONT_LEVEL_INDEX, bold for "character_1",
  // "character_2", "character_11" and "character_12"; nothing when the skin has no size.
  static std::optional<plat::Font> fontWithKey(const std::string& key);

  // ---- errors
  // The no-connection text for -1009, -1005, -1004 and -1003; the server's own message for the
  // "*/OUT_OF_SERVICE" codes of the microblog's services; the text of another server code, or
  // the unknown-error format filled with it; else the error's description, with "请求失败"
  // replaced by the bundle's request-failed text.
  static std::string parseError(const plat::Error& error);

  // ---- favourites and analytics
  // Stores the picture of a saved favourite for the user in the post's scope and answers the MD5
  // of its stored content ("" when the service gave none); nothing when no session or upload can
  // be had. Runs on a background queue.
  using FavoriteIconUpload = std::function<std::optional<std::string>(
      const plat::Image& icon, std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
      plat::Error* error)>;
  // Set by whoever provides the content-service upload; without one no favourite is saved.
  static void setFavoriteIconUpload(FavoriteIconUpload upload);
  static bool hasFavoriteIconUpload();

  // Toggles the post's favourite state at once; the favourites component is told on a background
  // queue, and the outcome is set and announced ("MicroBlogAddFavorite", "MicroBlogDeleteFavorite")
  // on the main queue. Without a favourites component the interaction service keeps the
  // favourite. A refusal puts the state back, announces "MicroBlogFavoriteRefused" and says so in
  // a toast.
  static void favoriateMicroblog(const std::shared_ptr<UIMicroblogInfo>& post, const std::string& userName);
  // Whether the interaction service's counters carry the favourites (no favourites component).
  static bool favoritesKeptByInteractionService();
  // One analytics record of the signed-in user; nothing for a blank name.
  static void weiboBuriedpointWithOperateName(const std::string& operateName);

  // ---- navigation
  // Opens an http or https address in the web page component (with a close button; without the
  // page menu when `isShowRightBarButton` is NO), passing `context` on. Other addresses open
  // nothing.
  static void gotoWebPage(const std::string& url, const plat::Value& context, bool isShowRightBarButton);

  // ---- paths and media
  // The signed-in user's uid; 0 when nobody is signed in.
  static std::uint64_t currentUid();
  static std::shared_ptr<ZXUSandbox> sandbox();
  // The folder of the name in the per-user folder, created with its parents when missing (the
  // path is answered even when that fails).
  static std::string directoryPath(const std::string& name);
  static std::string audioDirectoryPath();
  static std::string videoDirectoryPath();
  // A new file named by the whole seconds since 1970.
  static std::string tmpAudioPath();
  static std::string tmpVideoPath();
  // The file of a base name in the audio or video folder. The name often comes from a server
  // (a content-service id): nothing unless it is one file-name component (no separator, no
  // NUL, not empty and not only dots).
  static std::optional<std::string> wavFilePathByName(const std::string& name);
  static std::optional<std::string> amrFilePathByName(const std::string& name);
  static std::optional<std::string> videoPathByName(const std::string& name);
  // Every post audio view stops ("mb_microblog_notification_stop_play_audio").
  static void stopDownloadAudio();
  // When the shared player plays: stops it and tells the audio views.
  static void stopPlayAudio();

  // ---- drafts
  static std::string textBlogDraftsFilePath();
  // A nil text or a blank key is ignored; the file is written only when the text changes.
  // Answers false when the drafts file could not be written (the draft is not kept).
  [[nodiscard]] static bool saveTextBlogDraft(const std::optional<std::string>& text, const std::string& key);
  static std::optional<std::string> getTextBlogDraftWithKey(const std::string& key);
  // Answers false when the store refused the clear: the draft comes back at the next compose.
  [[nodiscard]] static bool clearTextBlogDraftWithKey(const std::string& key);
  // The same in memory only, for the running process.
  static void saveCommentDraft(const std::optional<std::string>& text, const std::string& key);
  static std::optional<std::string> getCommentDraftWithKey(const std::string& key);
  static void clearCommentDraftWithKey(const std::string& key);
  // Every comment draft goes (the component calls it at sign-out).
  static void removeAllCommentDrafts();
  static std::string myThemeFilePath();

  // ---- stored values
  static std::string getMaxIdFilePath();
  static std::optional<std::string> microblogMaxId();
  static void saveMicroblogMaxId(std::uint64_t maxId);
  // Device-wide: shared by every user of the device.
  static std::string weiboSettingFilePath();
  static void saveFontSizeWithIndex(long index);
  static long getFontIndex();
  static void saveHotListGuideStatu(bool shown);
  static bool getHotListGuideState();
};
