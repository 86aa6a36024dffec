#include "components/notice/NoticeComponent.h"

#include "components/notice/NoticeWebController.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "platform/files/Bundle.h"
#include "platform/net/URLEncoding.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/VORGManager.h"

using plat::Value;

namespace {

struct NoticePage {
  const char* address;
  bool prefix;  // details and feedback take a query
  const char* file;
  const char* suffix;  // after the user query; "%s" is the notice id
};

constexpr NoticePage kPages[] = {
    {"cmp://rar.od.irodov.notice/receivedNotice", false, "notice/webapp/app/mobile/receiveList.html", ""},
    {"cmp://rar.od.irodov.notice/postNotice", false, "notice/webapp/app/mobile/new.html", ""},
    {"cmp://rar.od.irodov.notice/sendedNoticeList", false, "notice/webapp/app/mobile/sendList.html", ""},
    {"cmp://rar.od.irodov.notice/sendedDetail", true, "notice/webapp/app/mobile/sendDetail.html",
     "&noticeId=%s&isDirect=true"},
    {"cmp://rar.od.irodov.notice/receivedDetail", true, "notice/webapp/app/mobile/receiveDetail.html",
     "&noticeId=%s&isDirect=true"},
    {"cmp://rar.od.irodov.notice/feedBack", true, "notice/webapp/app/mobile/noticeFeedback.html",
     "&noticeId=%s"},
};

}  // namespace

const plat::SelectorTable& NoticeComponent::classSelectors() {
  static const auto table = plat::SelectorTable::of<NoticeComponent>(
      &KQPComponentBase::classSelectors(), {{"receiveEventHandler_selectVorgResult:param:",
                                             &NoticeComponent::receiveEventHandler_selectVorgResult}});
  return table;
}

void NoticeComponent::afterInit() {
  KQPWendel::instance()->registerEvent(kSelectVorgResultEvent, getId(),
                                       "receiveEventHandler_selectVorgResult:param:", true);
}

std::string NoticeComponent::netName(int environment) {
  switch (environment) {
    case 1:
      return "dev";
    case 2:
      return "test";
    case 5:
      return "beta";
    case 10:
      return "aws";
    case 16:
      return "partyhome";
    default:
      return "formal";
  }
}

std::string NoticeComponent::languageCode(const std::string& languageName) {
  if (languageName.starts_with("zh")) return "zh";
  if (languageName.starts_with("id")) return "id";
  return "en";
}

std::string NoticeComponent::userQuery(std::uint64_t uid, const std::string& languageName, int environment) {
  return "?uid=" + std::to_string(uid) + "&language=" + languageCode(languageName) +
         "&net=" + netName(environment);
}

std::string NoticeComponent::startPageForPageUrl(const std::string& pageUrl, const std::string& userQuery,
                                                 const std::string& noticeId) {
  for (const auto& page : kPages) {
    const bool match = page.prefix ? pageUrl.starts_with(page.address) : pageUrl == page.address;
    if (!match) continue;
    std::string suffix = page.suffix;
    if (const auto at = suffix.find("%s"); at != std::string::npos)
      suffix.replace(at, 2, plat::percentEscapeQueryValue(noticeId));
    return std::string(page.file) + userQuery + suffix;
  }
  return {};
}

std::string NoticeComponent::webFolder() {
  std::string bundle = plat::Bundle::main().pathForResource(kSkinBundle);
  if (bundle.empty()) bundle = plat::Bundle::main().resourcePath() + "/" + kSkinBundle;
  return bundle + "/AppBox";
}

std::shared_ptr<KQPPageWrapper> NoticeComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri) return nullptr;
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  const std::string query = userQuery(user ? user->uid() : 0, NoticeWebController::getLanguageName(),
                                      KQPComponentBase::getEnvironmnent());
  const Value noticeId = uri->getParam()["noticeid"];
  const std::string start = startPageForPageUrl(uri->getPageUrl().value_or(""), query,
                                                noticeId.isNull() ? "" : noticeId.stringValue());
  if (start.empty()) return KQPComponentBase::getPage(uri);
  auto controller = std::make_shared<NoticeWebController>();
  controller->setStartPage(start);
  controller->setWwwFolder(webFolder());
  return std::make_shared<KQPPageWrapper>(controller);
}

void NoticeComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  if (!page) return KQPComponentBase::goPage(param, uri);
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (!navigation) return;
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

Value NoticeComponent::receiveEventHandler_selectVorgResult(const Value&, const Value& param) {
  plat::NotificationCenter::defaultCenter()->post(kSelectVorgResultNotification, param);
  return {};
}

NoticeComponentManager& NoticeComponentManager::shared() {
  static NoticeComponentManager manager;
  return manager;
}

std::uint64_t NoticeComponentManager::getVorgidAsyn() {
  std::lock_guard lock(mutex_);
  if (vorgid_ == 0)
    if (const auto manager = VORGManager::currentManager()) vorgid_ = manager->vorganizationId();
  return vorgid_;
}

void NoticeComponentManager::reset() {
  std::lock_guard lock(mutex_);
  vorgid_ = 0;
}
