/*
 * Serves the microblog screens with skinned resources, favourite toggling, file paths, drafts and
 * settings. A favourite is flipped on the post at once, then sent to the interaction service or to
 * the favourites component; the answer either stores the favourite's id and announces it, or puts
 * state and count back and shows why. Comment drafts and the icon upload function live in one
 * guarded state, the font level in an atomic beside it, and a registered reset clears both. Text
 * drafts and the max id are property lists in the signed-in user's sandbox, while the settings lie
 * in the shared one.
 */
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogFavoriteToggle.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>

#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/audio/ZXUAudioPlayer.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/LocalizedStrings.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRErrorText.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroblogPraiseBody.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

// Kept in memory and emptied by resetState, so the upload function must be set again after a
// reset. Text drafts are not here; they go to a file.
struct State {
  std::map<std::string, std::string> commentDrafts;  // MBCommentDrafts
  MicroBlogComponentHelper::FavoriteIconUpload favoriteIconUpload;
};

// Apart from State, so building a font or a smiley reads it without entering the guard.
std::atomic<long> gFontLevelIndex{0};

// Declared ahead because state() registers it and its body calls state().
void resetState();

plat::Guarded<State>& state() {
  static plat::Guarded<State> s;
  // Runs on each access but registers once, so the reset is in place before anything can be
  // stored.
  plat::ResetRegistry::addOnce<&resetState>();
  return s;
}

void resetState() {
  state().set(State{});
  gFontLevelIndex = 0;
}

// 0 stands for nobody signed in. The value also names the sandbox, so the signed-out state has a
// folder of its own.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

std::string secondsName(const char* extension) {
  char name[64];
  // Rounded to whole seconds: 1000.6 gives "1001.wav". Two names asked for within the same second
  // can be equal.
  std::snprintf(name, sizeof name, "%.0f.%s", plat::Date::now().secondsSince1970, extension);
  return name;
}

// A name from outside may only name a file in its folder.
bool isOneFileName(const std::string& name) {
  // A slash would lead into another folder, and a zero byte would end the path early where it is
  // passed on as a C string.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
    return false;
  // A name made of dots alone, such as "..", is refused; "a..b" passes.
  return name.find_first_not_of('.') != std::string::npos;
}

// A missing file, unreadable bytes and a root that is no dictionary all give the null Value, so
// callers need one check to tell whether there is something stored.
Value readDictionary(const std::string& path) {
  const auto bytes = plat::AtomicFile::read(path);
  if (!bytes) return Value();
  Value root = Value::fromPropertyList(*bytes);
  return root.isDictionary() ? root : Value();
}

[[nodiscard]] bool writeDictionary(const std::string& path, const Value& dictionary) {
  plat::Error error;
  const std::string xml = dictionary.toPropertyList(&error);
  // Checked before the write, so a value that can't be serialized leaves the stored file as it
  // was.
  if (error) return false;
  return plat::AtomicFile::write(path, xml, 0644, &error);
}

// Sets one key of a stored dictionary, keeping the others; an unreadable file starts empty.
bool setStoredValue(const std::string& path, const std::string& key, Value value) {
  Value stored = readDictionary(path);
  if (!stored.isDictionary()) stored = Value::dictionary();
  stored.set(key, std::move(value));
  return writeDictionary(path, stored);
}

// The stored value read as text and taken as a decimal number; 0 when missing.
std::int64_t storedInteger(const std::string& path, const char* key) {
  const Value stored = readDictionary(path);
  const Value& value = stored[key];
  if (!value.isString() && !value.isNumber()) return 0;
  // The font index is stored as text; turning a number into text first lets both forms take the
  // same path.
  return Value(value.stringValue()).integerValue();
}

void announce(const char* name, const std::string& postId,
              const std::shared_ptr<MicroblogFavorite>& favorite) {
  plat::NotificationCenter::defaultCenter()->post(
      name, Value(MicroblogNotificationObject::initWithMID(postId, favorite)));
}

// Puts a refused toggle back: the state, and the count the caller changed along with it.
void restoreFavorite(UIMicroblogInfo& post, bool favorited, std::int64_t countChange) {
  // The caller had already added countChange, so it is taken off here: after +1 one is subtracted,
  // after -1 one is added, and 0 leaves the count alone.
  auto& favorite = *post.microblogFavorite;
  favorite.isFavorited = favorited;
  if (countChange > 0) {
    // The count is unsigned, so no more than its value is subtracted: a count of 0 with a change
    // of 1 stays 0 instead of wrapping to a huge number.
    favorite.favoriteNum -=
        std::min<std::uint64_t>(favorite.favoriteNum, static_cast<std::uint64_t>(countChange));
  } else if (countChange < 0) {
    favorite.favoriteNum += static_cast<std::uint64_t>(-countChange);
  }
}

// A refused toggle said aloud: the state and count go back, the screens showing the post redraw
// it, and a toast tells why. Main queue.
void refuseFavorite(UIMicroblogInfo& post, bool favorited, std::int64_t countChange, const std::string& why) {
  // Restored before the announcement, so the screens that redraw on it read the old state and
  // count.
  restoreFavorite(post, favorited, countChange);
  announce(mb_notification::kFavoriteRefused, post.microblog.microBlogID, post.microblogFavorite);
  QYVToastHud::instance()->show(true, why);
}

// Null stands for a refusal that came without an error, which gets the general request-failed
// text.
std::string refusalText(const plat::Error* error) {
  return error ? MicroBlogComponentHelper::parseError(*error)
               : MicroBlogComponentHelper::localizedString(MicroBlogComponentHelper::kRequestFailedKey);
}

// Without a favourites component the interaction service keeps the favourite, as it keeps the
// praise: the counters it answers are what the cards show.
bool keptByInteractionService() {
  // Asked anew at each toggle, so the route follows whichever component handles the save event at
  // that moment.
  return !KQPWendel::instance()->handlesEvent(MicroBlogComponentHelper::kFavoriteSaveEvent);
}

// favorited is the new state, already set on the post; a refusal therefore goes back to its
// opposite.
void toggleInteractionFavorite(const std::shared_ptr<UIMicroblogInfo>& post, bool favorited,
                               std::int64_t countChange) {
  const auto service = CmtIrtServiceManager::currentManager()->interactionService();
  // Held weakly, so a pending request doesn't keep the post alive. If it is gone when the answer
  // comes, nothing is stored, announced or shown.
  std::weak_ptr<UIMicroblogInfo> weak = post;
  const std::string id = post->microblog.microBlogID;
  if (!service) {
    refuseFavorite(*post, !favorited, countChange, refusalText(nullptr));
    return;
  }
  const auto succeeded = [weak, favorited, id](const CmtIrtInterAction& done) {
    const auto p = weak.lock();
    if (!p) return;
    // 0 means "not saved" in favoriteID, so an answer with interaction id 0 is stored as 1 to keep
    // the favourite marked as saved.
    p->microblogFavorite->favoriteID = favorited ? std::max<std::uint64_t>(done.interactionID, 1) : 0;
    announce(favorited ? mb_notification::kAddFavorite : mb_notification::kDeleteFavorite, id,
             p->microblogFavorite);
  };
  const auto failed = [weak, favorited, countChange](const plat::Error& error) {
    if (const auto p = weak.lock()) refuseFavorite(*p, !favorited, countChange, refusalText(&error));
  };
  const std::uint64_t orgId = post->orgId, vOrgId = post->vOrgId;
  if (favorited) {
    // The body is the one built for praise, with its interaction type switched to favourite.
    auto body = microblog_praise::body(post->microblog, id);
    body.interactionType = kCmtIrtFavor;
    service->favorObject(body, orgId, vOrgId, succeeded, failed);
  } else {
    service->cancelFavorObject("MICROBLOG", "OBJECT", id, orgId, vOrgId, succeeded, failed);
  }
}

// The favourites component's answer confirms when its first element carries a "result".
const Value* confirmation(const Value& answers) {
  // The result points into answers, so it must not be used after that value is gone; the callers
  // keep answers in their closure while they read it.
  if (!answers.isArray() || answers.empty()) return nullptr;
  const Value& first = answers[0];
  return first["result"].isNull() ? nullptr : &first;
}

void saveFavorite(const std::shared_ptr<UIMicroblogInfo>& post, const std::string& userName,
                  std::int64_t countChange) {
  // Values taken here: the lists keep editing the post on the main thread meanwhile.
  const MicroblogInfo record = post->microblog;
  const std::uint64_t orgId = post->orgId;
  const std::uint64_t vOrgId = post->vOrgId;
  const std::uint64_t uid = signedInUid();
  const plat::Image icon = MicroBlogComponentHelper::imageNamed(MicroBlogComponentHelper::kFavoriteIconImage);
  // A copy of the function, so replacing it or a reset doesn't affect a save already under way.
  const auto upload = state().get(&State::favoriteIconUpload);
  std::weak_ptr<UIMicroblogInfo> weak = post;
  // The upload and the synchronous event below both wait for their answer, so they run off the
  // main queue; the post is changed again only back on main.
  plat::DispatchQueue::global()->async([=] {
    plat::Error error;
    const std::optional<std::string> md5 = upload ? upload(icon, uid, orgId, vOrgId, &error) : std::nullopt;
    // No upload function also ends here. The error is then empty, so the general text is shown
    // instead of a parsed one.
    if (!md5) {
      ZXU_LOG_ERROR("microblog favorite icon upload failed: {}", error.localizedDescription());
      plat::DispatchQueue::main()->async([weak, countChange, why = refusalText(error ? &error : nullptr)] {
        // Restores false, because this path is entered only when the toggle turned the favourite
        // on.
        if (const auto p = weak.lock()) refuseFavorite(*p, false, countChange, why);
      });
      return;
    }
    const std::string title =
        MicroBlogComponentHelper::localizedString(MicroBlogComponentHelper::kCommonTitleKey);
    // The post's address is built from its encoded id. A post with blank text, such as one with
    // pictures alone, gets the component's title as its text.
    const Value content =
        Value::dictionary({{"link", plat::formatText(MicroBlogComponentHelper::kPostAddressFormat,
                                                     {zxu_URLEncodedString(record.microBlogID)})},
                           {"text", plat::text::isBlank(record.content) ? title : record.content},
                           {"image", Value::dictionary({{"md5", *md5}})}});
    const Value param =
        Value::dictionary({{"title", userName},
                           {"icon", UCEUserAvtarManager::getAvatarURLWithUid(record.userID, 80).value_or("")},
                           {"content", content},
                           {"content_type", "LINK"},
                           {"source", title},
                           {"source_id", std::string(MICROBLOG_COMPONENT_ID) + record.microBlogID}});
    const Value answers =
        KQPWendel::instance()->triggerEventSync(Value(), MicroBlogComponentHelper::kFavoriteSaveEvent, param);
    plat::DispatchQueue::main()->async([weak, answers, id = record.microBlogID, countChange] {
      const auto p = weak.lock();
      if (!p) return;
      const Value* confirmed = confirmation(answers);
      if (!confirmed) {
        refuseFavorite(*p, false, countChange, refusalText(nullptr));
        return;
      }
      // deleteFavorite sends this id to remove the favourite; while it is 0 that method has
      // nothing to send.
      p->microblogFavorite->favoriteID = (*confirmed)["fav_id"].unsignedLongLongValue();
      announce(mb_notification::kAddFavorite, id, p->microblogFavorite);
    });
  });
}

void deleteFavorite(const std::shared_ptr<UIMicroblogInfo>& post, std::int64_t countChange) {
  // Read before going to the background, so the request carries the id the post had when the user
  // tapped.
  const std::uint64_t favoriteID = post->microblogFavorite->favoriteID;
  if (favoriteID == 0) return;  // never saved: nothing to remove
  std::weak_ptr<UIMicroblogInfo> weak = post;
  const std::string id = post->microblog.microBlogID;
  plat::DispatchQueue::global()->async([=] {
    const Value answers = KQPWendel::instance()->triggerEventSync(
        Value(), MicroBlogComponentHelper::kFavoriteDeleteEvent, Value::dictionary({{"fav_id", favoriteID}}));
    plat::DispatchQueue::main()->async([weak, answers, id, countChange] {
      const auto p = weak.lock();
      if (!p) return;
      if (!confirmation(answers)) {
        // Restores true: the toggle had taken the favourite off, and without a confirmation it
        // still exists.
        refuseFavorite(*p, true, countChange, refusalText(nullptr));
        return;
      }
      p->microblogFavorite->favoriteID = 0;
      announce(mb_notification::kDeleteFavorite, id, p->microblogFavorite);
    });
  });
}

}  // namespace

long FONT_LEVEL_INDEX() {
  state();  // registers the reset
  return gFontLevelIndex.load();
}

// Applies to fonts and smileys made from now on and is not stored; saveFontSizeWithIndex does the
// storing.
void setFONT_LEVEL_INDEX(long step) {
  state();
  gFontLevelIndex = step;
}

std::string microblogResourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(MicroBlogComponentHelper::kBundleName);
}

std::string MicroBlogComponentHelper::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", microblogResourceBundle(), "");
}

std::string MicroBlogComponentHelper::sourceTitle(const std::string& source) {
  if (source.empty()) return source;
  const std::string key = "MicroBlogComponent.source." + source;
  const std::string title = localizedString(key);
  // A lookup that gives nothing, or gives the key back, counts as missing, and the raw source is
  // shown: "web" without an entry stays "web".
  return title.empty() || title == key ? source : title;
}

plat::Image MicroBlogComponentHelper::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, MICROBLOG_COMPONENT_ID);
}

std::optional<plat::Color> MicroBlogComponentHelper::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, MICROBLOG_COMPONENT_ID);
}

std::optional<plat::Font> MicroBlogComponentHelper::fontWithKey(const std::string& key) {
  const auto skin = KQPSkin::fontWithKeyComponentID(key, MICROBLOG_COMPONENT_ID);
  if (!skin) return std::nullopt;
  // The skin supplies just the point size, to which the user's level is added: 15 at level 2
  // becomes 17. The weight comes from the key, and a key the skin lacks gives no font.
  const double size = skin->pointSize() + static_cast<double>(FONT_LEVEL_INDEX());
  const bool bold =
      key == "character_1" || key == "character_2" || key == "character_11" || key == "character_12";
  return bold ? plat::Font::boldSystemFont(size) : plat::Font::systemFont(size);
}

std::string MicroBlogComponentHelper::parseError(const plat::Error& error) {
  const std::string text =
      vxr_errorText(error, {[](const std::string& key) { return localizedString(key); },
                            kNoConnectionKey,
                            kUnknownErrorKey,
                            {"MYPAGE/OUT_OF_SERVICE", "WAF/OUT_OF_SERVICE", "MBLOG/OUT_OF_SERVICE",
                             "INTERACTION/OUT_OF_SERVICE", "CS/OUT_OF_SERVICE"},
                            nullptr,
                            false});
  // Replaces the generic description with the bundle's wording only when the error carries no
  // server details; a server's own text is kept even if it reads the same.
  if (!vxr_VQJErrorInfo(error) && text == kRequestFailedDescription)
    return localizedString(kRequestFailedKey);
  return text;
}

// saveFavorite calls this function on a background queue and waits for it. It returns the icon's
// md5, or nothing with the error filled in.
void MicroBlogComponentHelper::setFavoriteIconUpload(FavoriteIconUpload upload) {
  state().set(&State::favoriteIconUpload, std::move(upload));
}

bool MicroBlogComponentHelper::hasFavoriteIconUpload() {
  return static_cast<bool>(state().get(&State::favoriteIconUpload));
}

void MicroBlogComponentHelper::favoriateMicroblog(const std::shared_ptr<UIMicroblogInfo>& post,
                                                  const std::string& userName) {
  // A change of 0 is for callers that left the count alone, so a refusal restores just the state.
  mb_favoriteMicroblogWithCount(post, userName, 0);
}

bool MicroBlogComponentHelper::favoritesKeptByInteractionService() {
  return keptByInteractionService();
}

void mb_favoriteMicroblogWithCount(const std::shared_ptr<UIMicroblogInfo>& post, const std::string& userName,
                                   std::int64_t countChange) {
  if (!post) return;
  auto& favorite = *post->microblogFavorite;
  // Flipped before anything is sent, so the caller can redraw at once. By then it must have
  // applied countChange itself; here the value is only kept for undoing it. The post needs a
  // non-null microblogFavorite.
  favorite.isFavorited = !favorite.isFavorited;
  // Reported before the outcome is known, so a toggle that is later refused is counted too.
  MicroBlogComponentHelper::weiboBuriedpointWithOperateName(
      favorite.isFavorited ? MicroBlogComponentHelper::kFavoriteOperation
                           : MicroBlogComponentHelper::kCancelFavoriteOperation);
  if (keptByInteractionService()) {
    toggleInteractionFavorite(post, favorite.isFavorited, countChange);
  } else if (favorite.isFavorited) {
    saveFavorite(post, userName, countChange);
  } else {
    deleteFavorite(post, countChange);
  }
}

void MicroBlogComponentHelper::weiboBuriedpointWithOperateName(const std::string& operateName) {
  // A blank name sends no event; the closing log line is written all the same.
  if (!plat::text::isBlank(operateName)) {
    ZXU_LOG_DEBUG("微博埋点开始，埋点名 = {}", operateName);
    const auto uid = static_cast<long long>(signedInUid());
    KQPWendel::instance()->triggerEvent(
        Value(), kAnalyticsEvent,
        Value::dictionary({{"operate_name", operateName},
                           {"operate_param", Value::dictionary({{"user_id", std::to_string(uid)}})}}));
  }
  ZXU_LOG_DEBUG("微博埋点结束，埋点名 = {}", operateName);
}

void MicroBlogComponentHelper::gotoWebPage(const std::string& url, const plat::Value& context,
                                           bool isShowRightBarButton) {
  const std::string scheme = plat::text::lowercase(url.substr(0, url.find(':')));
  // The colon is checked separately because without one the substring is the whole text, and a
  // bare "http" would pass as a scheme. Upper-case schemes are accepted through the lower-case
  // copy.
  if (url.find(':') == std::string::npos || (scheme != "http" && scheme != "https")) {
    ZXU_LOG_INFO("microblog web page refused: not an http(s) address");
    return;
  }
  // The address travels as a parameter of the page address, so it is encoded; otherwise its own
  // "&" would be read as the start of another parameter such as menu_ids.
  std::string address = plat::formatText(kWebPageFormat, {zxu_URLEncodedString(url)});
  if (!isShowRightBarButton) address += "&menu_ids=none";
  KQPWendel::instance()->goPage(context, address);
}

std::uint64_t MicroBlogComponentHelper::currentUid() {
  return signedInUid();
}

std::shared_ptr<ZXUSandbox> MicroBlogComponentHelper::sandbox() {
  // Looked up per call by the current uid, so paths built from it change with the signed-in user
  // and should not be kept across a sign-in.
  return ZXUSandbox::sandboxWithDomain(MICROBLOG_COMPONENT_ID, std::to_string(signedInUid()));
}

std::string MicroBlogComponentHelper::directoryPath(const std::string& name) {
  const auto box = sandbox();
  const std::string path = (box ? box->docPath() : std::string()) + "/" + name;
  std::error_code error;
  // A folder that already exists is no error. After a real failure the path is still returned, and
  // the caller notices when it reads or writes there.
  std::filesystem::create_directories(path, error);
  if (error) ZXU_LOG_ERROR("create microblog folder failed: {}", error.message());
  return path;
}

std::string MicroBlogComponentHelper::audioDirectoryPath() {
  return directoryPath(kAudioFolder);
}

std::string MicroBlogComponentHelper::videoDirectoryPath() {
  return directoryPath(kVideoFolder);
}

std::string MicroBlogComponentHelper::tmpAudioPath() {
  // Gives a path only; no file is created.
  return audioDirectoryPath() + "/" + secondsName("wav");
}

std::string MicroBlogComponentHelper::tmpVideoPath() {
  return videoDirectoryPath() + "/" + secondsName("mp4");
}

std::optional<std::string> MicroBlogComponentHelper::wavFilePathByName(const std::string& name) {
  // Checked before the path is built. The name comes without extension: "a" gives "a.wav" in the
  // audio folder.
  if (!isOneFileName(name)) return std::nullopt;
  return audioDirectoryPath() + "/" + name + ".wav";
}

std::optional<std::string> MicroBlogComponentHelper::amrFilePathByName(const std::string& name) {
  if (!isOneFileName(name)) return std::nullopt;
  return audioDirectoryPath() + "/" + name + ".amr";
}

std::optional<std::string> MicroBlogComponentHelper::videoPathByName(const std::string& name) {
  if (!isOneFileName(name)) return std::nullopt;
  return videoDirectoryPath() + "/" + name + ".mp4";
}

void MicroBlogComponentHelper::stopDownloadAudio() {
  // Stops nothing itself; it posts the notification and leaves the stopping to whoever observes
  // it.
  plat::NotificationCenter::defaultCenter()->post(mb_notification::kStopPlayAudio);
}

void MicroBlogComponentHelper::stopPlayAudio() {
  const auto player = ZXUAudioPlayer::sharedInstance();
  // With nothing playing, no notification goes out either. Otherwise the player is stopped first,
  // so observers find it already stopped.
  if (!player->isPlaying()) return;
  player->stop();
  stopDownloadAudio();
}

std::string MicroBlogComponentHelper::textBlogDraftsFilePath() {
  return directoryPath(kPlistFolder) + "/" + kTextDraftsFile;
}

bool MicroBlogComponentHelper::saveTextBlogDraft(const std::optional<std::string>& text,
                                                 const std::string& key) {
  // Nothing to save counts as success, so false always means a failed write. An empty text is not
  // "no text": it is stored as a draft.
  if (!text || plat::text::isBlank(key)) return true;
  const std::string path = textBlogDraftsFilePath();
  Value drafts = readDictionary(path);
  if (drafts.isDictionary()) {
    const std::string* stored = drafts[key].asString();
    // An unchanged draft skips the write, which makes repeated saving of the same text cheap.
    if (stored && *stored == *text) return true;
  } else {
    // A missing or unreadable file is replaced by a dictionary that holds this draft alone.
    drafts = Value::dictionary();
  }
  drafts.set(key, *text);
  if (writeDictionary(path, drafts)) return true;
  ZXU_LOG_ERROR("microblog save text draft failed");
  return false;
}

std::optional<std::string> MicroBlogComponentHelper::getTextBlogDraftWithKey(const std::string& key) {
  if (plat::text::isBlank(key)) return std::nullopt;
  const Value drafts = readDictionary(textBlogDraftsFilePath());
  // A missing file, a missing key and an entry that is not text all give no draft.
  const std::string* stored = drafts[key].asString();
  return stored ? std::optional<std::string>(*stored) : std::nullopt;
}

bool MicroBlogComponentHelper::clearTextBlogDraftWithKey(const std::string& key) {
  if (plat::text::isBlank(key)) return true;
  const std::string path = textBlogDraftsFilePath();
  Value drafts = readDictionary(path);
  // A draft that isn't there is already cleared, so the file is not rewritten.
  if (!drafts.contains(key)) return true;
  drafts.erase(key);
  if (writeDictionary(path, drafts)) return true;
  ZXU_LOG_ERROR("microblog clear text draft failed");
  return false;
}

void MicroBlogComponentHelper::saveCommentDraft(const std::optional<std::string>& text,
                                                const std::string& key) {
  // No text leaves an earlier draft in place; removing one takes clearCommentDraftWithKey.
  if (!text || plat::text::isBlank(key)) return;
  state().with([&](State& s) { s.commentDrafts[key] = *text; });
}

std::optional<std::string> MicroBlogComponentHelper::getCommentDraftWithKey(const std::string& key) {
  if (plat::text::isBlank(key)) return std::nullopt;
  // The text is copied while the guard is held, so no reference into the map gets out to where
  // another thread could change it.
  return state().with([&](const State& s) -> std::optional<std::string> {
    const auto found = s.commentDrafts.find(key);
    return found == s.commentDrafts.end() ? std::nullopt : std::optional<std::string>(found->second);
  });
}

void MicroBlogComponentHelper::clearCommentDraftWithKey(const std::string& key) {
  if (plat::text::isBlank(key)) return;
  state().with([&](State& s) { s.commentDrafts.erase(key); });
}

void MicroBlogComponentHelper::removeAllCommentDrafts() {
  state().with([](State& s) { s.commentDrafts.clear(); });
}

std::string MicroBlogComponentHelper::myThemeFilePath() {
  return directoryPath(kPlistFolder) + "/" + kThemeFile;
}

std::string MicroBlogComponentHelper::getMaxIdFilePath() {
  return directoryPath(kPlistFolder) + "/" + kMaxIdFile;
}

std::optional<std::string> MicroBlogComponentHelper::microblogMaxId() {
  const Value stored = readDictionary(getMaxIdFilePath());
  const Value& value = stored[kMaxIdKey];
  // Both forms are accepted, though saveMicroblogMaxId writes text. Nothing is returned when no id
  // is stored, which keeps that case apart from an id of 0.
  if (!value.isString() && !value.isNumber()) return std::nullopt;
  return value.stringValue();
}

void MicroBlogComponentHelper::saveMicroblogMaxId(std::uint64_t maxId) {
  if (!setStoredValue(getMaxIdFilePath(), kMaxIdKey, std::to_string(static_cast<long long>(maxId))))
    ZXU_LOG_ERROR("microblog save max_id failed");
}

std::string MicroBlogComponentHelper::weiboSettingFilePath() {
  // Lies in the shared sandbox, not the user's, so the font size and the guide flag hold for all
  // users of the device.
  const std::string folder =
      ZXUSandbox::sharedInstance()->docPath() + "/" + MICROBLOG_COMPONENT_ID + "/" + kPlistFolder;
  std::error_code error;
  // The error is dropped here; if the folder is missing, the later write fails and the save
  // methods log it.
  std::filesystem::create_directories(folder, error);
  return folder + "/" + kSettingFile;
}

void MicroBlogComponentHelper::saveFontSizeWithIndex(long index) {
  // Stores the choice without applying it: fonts change only after setFONT_LEVEL_INDEX.
  if (!setStoredValue(weiboSettingFilePath(), kFontIndexKey, std::to_string(index)))
    ZXU_LOG_ERROR("microblog save font_index failed");
}

long MicroBlogComponentHelper::getFontIndex() {
  // 0 when nothing was saved, the same level gFontLevelIndex starts with.
  return static_cast<long>(storedInteger(weiboSettingFilePath(), kFontIndexKey));
}

void MicroBlogComponentHelper::saveHotListGuideStatu(bool shown) {
  if (!setStoredValue(weiboSettingFilePath(), kHotListGuideKey, shown))
    ZXU_LOG_ERROR("microblog save hot_list_guide_show failed");
}

bool MicroBlogComponentHelper::getHotListGuideState() {
  // Without a stored flag this is false, so the guide counts as not yet shown.
  return storedInteger(weiboSettingFilePath(), kHotListGuideKey) != 0;
}
