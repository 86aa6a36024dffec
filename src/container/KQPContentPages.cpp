#include "container/KQPContentPages.h"

#include <algorithm>
#include <mutex>

#include "container/KQPPageUri.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "platform/base/ResetRegistry.h"

namespace {

struct Setting {
  std::mutex mutex;
  std::optional<std::vector<std::string>> pages;
};

void resetSetting();

Setting& setting() {
  static Setting s;
  plat::ResetRegistry::addOnce<&resetSetting>();
  return s;
}

void resetSetting() {
  auto& s = setting();
  std::lock_guard lock(s.mutex);
  s.pages.reset();
}

}  // namespace

const std::vector<std::string>& KQPContentPages::defaultPages() {
  static const std::vector<std::string> pages{
      "rar.od.irodov.me/me_HomePage",
      // A person's page offers a chat with him: the chat only opens, nothing is sent.
      "zad.av.uvariz.ed/chat",
      "rar.od.irodov.appsetting/appsetting",
      // One's own nickname: the page only keeps what the person types there and confirms.
      "com.jw.vqj.uc_component/complete_info",
      "rar.od.irodov.appbox/appboxList",
      "rar.od.irodov.weibo/weiboHomePage",
      "rar.od.irodov.weibo/weiboPublic",
      "rar.od.irodov.weibo/weiboSquareList",
      "rar.od.irodov.weibo/weiboMyFollow",
      "rar.od.irodov.weibo/weiboHandpick",
      "rar.od.irodov.weibo/weiboHotPage",
      "rar.od.irodov.weibo/weiboDetailPage",
      "rar.od.irodov.forum/forumHotSectionList",
      "rar.od.irodov.forum/forumMySectionAndPostPage",
      "rar.od.irodov.news/newsHomePage",
      "rar.od.irodov.activity/actList",
      // One activity's page, as the square's advertisements name it: it only shows the activity.
      "rar.od.irodov.activity/actDetail",
      "rar.od.irodov.notice/receivedNotice",
      "rar.od.irodov.backpack/backpackMain",
      "rar.od.irodov.backpack/myPack",
      "rar.od.irodov.flower/flowerManager",
      "rar.od.irodov.flower/sendFlowerTask",
      "rar.od.irodov.lottery/main",
      "rar.od.irodov.lottery/myLotteryRecord",
      "rar.od.irodov.album/default",
      "com.jw.zuq.elearning/main",
      "com.jw.zuq.elearning/courseInfo",
      "com.jw.zuq.elearning/trainInfo",
      "com.jw.zuq.elearning/studyTabs",
  };
  return pages;
}

std::vector<std::string> KQPContentPages::allowedPages() {
  {
    auto& s = setting();
    std::lock_guard lock(s.mutex);
    if (s.pages) return *s.pages;
  }
  const plat::Value configured = KQPWendel::getConfigWithKey(kAllowedPagesConfigKey);
  if (!configured.isArray()) return defaultPages();
  std::vector<std::string> pages;
  for (const auto& page : configured.arrayItems())
    if (page.isString() && !page.stringValue().empty()) pages.push_back(page.stringValue());
  return pages;
}

void KQPContentPages::setAllowedPages(std::optional<std::vector<std::string>> pages) {
  auto& s = setting();
  std::lock_guard lock(s.mutex);
  s.pages = std::move(pages);
}

bool KQPContentPages::mayOpen(const std::string& address) {
  const auto uri = KQPPageUri::pageURIWithURL(address);
  const auto plugin = uri ? uri->getPlugin() : std::nullopt;
  const auto page = uri ? uri->getPageName() : std::nullopt;
  if (!uri || uri->getProtocolType() != KQPPageUri::kProtocolTypeComponent || !plugin || !page ||
      plugin->empty() || page->empty()) {
    ZXU_LOG_WARN("content address refused: not a component page");
    return false;
  }
  const std::string name = *plugin + "/" + *page;
  const auto pages = allowedPages();
  const std::string everyPage = *plugin + "/*";
  if (std::any_of(pages.begin(), pages.end(), [&](const auto& p) { return p == name || p == everyPage; }))
    return true;
  ZXU_LOG_WARN("content address refused: cmp://{} is not a content page", name);
  return false;
}
