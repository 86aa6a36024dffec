/*
 * Joins modules that can't see each other by handing one module's function to another, and offers
 * checks that the joins are in place. install() fills the hooks that need no signed-in user, while
 * the table also covers hooks set elsewhere, such as screens and the IM lookups. Its checks look
 * at live state when called: some test whether a function is set, others run it and judge the
 * result.
 */
#include "app/KQPAppHooks.h"

#include <typeinfo>

#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "platform/files/Bundle.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/UIImageMicroblog.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "uikit/smiley/QYVSmileyUnit.h"
#include "usercenter/sdk/UCEImageCache.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"

namespace {

// The picture file of a catalogue smiley ("cos:1"), as the message model sends and shows it.
std::optional<std::string> smileyFile(const std::string& smileyId) {
  // Both a smiley the catalogue doesn't know and a picture missing from the bundle give nullopt,
  // so a caller that gets a value has a non-empty path.
  const auto name = QYVSmileyManager::instance()->smileyImageNameForStrId(smileyId);
  if (!name) return std::nullopt;
  auto path = plat::Bundle::main().pathForResource(*name, {}, QYVSmileyUnit::kBundleFolder);
  if (path.empty()) return std::nullopt;
  return path;
}

// A missing page counts as a placeholder too, so a maker that returns null fails the check.
// Classes derived from the placeholder also match.
bool isPlaceholder(const plat::ViewControllerPtr& page) {
  return !page || dynamic_cast<const IMPlaceholderViewController*>(page.get()) != nullptr;
}

}  // namespace

void KQPAppHooks::install() {
  IMSConversationContext::setSmileyCatalogue(smileyFile);
  setRichTextEncoder([](const std::string& text) { return QYVSmileyManager::encodeRichText(text); });
  MicroBlogComponentHelper::setFavoriteIconUpload(microblog_upload::favoriteIconUpload());
  UCEUserAvtarManager::load();
}

const std::vector<KQPAppHook>& KQPAppHooks::table() {
  // Built once, on first use, but each check runs anew at every call, so an answer can change
  // after sign-in. The encoder has no flag to ask: "[sys:0]" coming back unchanged is taken to
  // mean that none is set.
  static const std::vector<KQPAppHook> hooks = {
      {"IMSConversationContext::agentLookup",
       [] { return static_cast<bool>(IMSConversationContext::current().agentLookup); }, true},
      {"IMSConversationContext::smileyLookup",
       [] { return static_cast<bool>(IMSConversationContext::current().smileyLookup); }, true},
      {"IMSConversationContext::resourceURL",
       [] { return static_cast<bool>(IMSConversationContext::current().resourceURL); }, true},
      {"IMSConversationContext::setSmileyCatalogue",
       [] { return static_cast<bool>(IMSConversationContext::smileyCatalogue()); }},
      {"setRichTextEncoder", [] { return encodeRichText("[sys:0]") != "[sys:0]"; }},
      {"MicroBlogComponentHelper::setFavoriteIconUpload", &MicroBlogComponentHelper::hasFavoriteIconUpload},
      {"ForumScreenFactory BXWDNavigationController",
       [] { return ForumScreenFactory::hasScreen("BXWDNavigationController"); }},
      {"IMScreens::friendViewController",
       [] {
         // Calling the check really builds a page and drops it; an unset maker fails before that.
         const auto& make = IMScreens::shared().friendViewController;
         return make && !isPlaceholder(make());
       }},
      {"CommonSearchScreens::orgViewController",
       [] {
         const auto& make = CommonSearchScreens::shared().orgViewController;
         const auto page = make ? make() : nullptr;
         if (!page) return false;
         const auto& shown = *page;
         // Compares the exact dynamic type, so a page derived from IMOrgTreePage passes, unlike in
         // isPlaceholder. The null test above must come first, as the page is dereferenced.
         return typeid(shown) != typeid(IMOrgTreePage);
       }},
      {"UCEUserAvtarManager::load",
       [] {
         // Loading leaves no flag, so it is judged by its effects on the cache and downloader. A
         // change to the download timeout must be matched here, or the check turns false.
         return UCEImageCache::sharedImageCache()->maxMemoryCost() > 0 &&
                UCEWebImageDownloader::sharedDownloader()->downloadTimeout() == 60;
       }},
  };
  return hooks;
}

// Names only: adding one here registers no handler. Each must match the raised event's name
// exactly, since eventReachesAHandler passes its argument to the container as it is.
const std::vector<std::string>& KQPAppHooks::wiredEvents() {
  static const std::vector<std::string> events = {
      "im_click_portrait",     "onClickAvatar",          "sendFlower_onClickAvatar", "goIMChat",
      "getFlowerThankMsgData", "me_onClickPersonAvatar", "onClickPersonAvatar",
  };
  return events;
}

bool KQPAppHooks::eventReachesAHandler(const std::string& eventName) {
  return KQPWendel::instance()->handlesEvent(eventName);
}
