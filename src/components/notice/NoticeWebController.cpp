#include "components/notice/NoticeWebController.h"

#include "components/notice/NoticeComponent.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/app/Device.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLRequest.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"

NoticeWebController::~NoticeWebController() {
  if (observer_) plat::NotificationCenter::defaultCenter()->removeObserver(observer_);
}

std::string NoticeWebController::startURL() const {
  return "file://" + wwwFolder_ + "/" + startPage_;
}

std::string NoticeWebController::getLanguageName() {
  const auto& languages = plat::Device::current(&plat::DeviceFacts::preferredLanguages);
  return languages.empty() ? std::string("en") : languages.front();
}

void NoticeWebController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  webView_ = std::make_shared<plat::WebView>(view()->bounds());
  webView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  view()->addSubview(webView_);
  webView_->loadRequest(plat::URLRequest(startURL()));
  const std::weak_ptr<NoticeWebController> weak = plat::shared(this);
  observer_ = plat::NotificationCenter::defaultCenter()->addObserver(
      NoticeComponent::kSelectVorgResultNotification, [weak](const plat::Notification& notification) {
        if (const auto self = weak.lock()) self->handleNotify_SelectVorgResultNotify(notification);
      });
}

void NoticeWebController::handleNotify_SelectVorgResultNotify(const plat::Notification& notification) {
  const plat::Value& choice = notification.object;
  if (choice["src_vc"].as<plat::ViewController>().get() != this) return;
  const std::weak_ptr<NoticeWebController> weak = plat::shared(this);
  plat::DispatchQueue::main()->async([weak] {
    const auto self = weak.lock();
    const auto navigation = self ? self->navigationController() : nullptr;
    if (navigation) navigation->popToViewController(self, true);
  });
  plat::DispatchQueue::global()->async([weak, choice] {
    std::uint64_t vorg =
        zxu_unsignedLongLongValue(zxu_safeStringObjectForKey(choice, "v_org_id").value_or(""));
    const std::uint64_t org =
        zxu_unsignedLongLongValue(zxu_safeStringObjectForKey(choice, "org_id").value_or(""));
    if (vorg == 0) vorg = NoticeComponentManager::shared().getVorgidAsyn();
    // Ids are unsigned: written as such, never as negative numbers.
    const std::string script =
        "setTimeout(afterVOrgToRefresh, 0, '" + std::to_string(vorg) + "', '" + std::to_string(org) + "');";
    plat::DispatchQueue::main()->async([weak, script] {
      const auto self = weak.lock();
      if (!self || !self->webView_) return;
      if (self->webView_->stringByEvaluatingJavaScriptFromString("typeof afterVOrgToRefresh") != "function")
        return;
      self->webView_->stringByEvaluatingJavaScriptFromString(script);
    });
  });
}
