#include "container/KQPHtmlPageManager.h"

#include <mutex>

#include "container/KQPLog.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPProtocolUtils.h"
#include "platform/base/ResetRegistry.h"

namespace {

std::mutex agentMutex;
std::shared_ptr<KQPPageEventProtocol> installedAgent;

std::shared_ptr<KQPPageEventProtocol> agent() {
  return KQPHtmlPageManagerAgent::sharedAgent().htmlPageManagerAgent();
}

}  // namespace

KQPHtmlPageManagerAgent& KQPHtmlPageManagerAgent::sharedAgent() {
  static KQPHtmlPageManagerAgent holder;
  return holder;
}

void KQPHtmlPageManagerAgent::resetSharedAgent() {
  std::lock_guard lock(agentMutex);
  installedAgent.reset();
}

std::shared_ptr<KQPPageEventProtocol> KQPHtmlPageManagerAgent::htmlPageManagerAgent() const {
  std::lock_guard lock(agentMutex);
  return installedAgent;
}

bool KQPHtmlPageManagerAgent::setHtmlPageManagerAgent(std::shared_ptr<KQPPageEventProtocol> newAgent,
                                                      const std::string& name) {
  if (kqpTrim(name).empty()) {
    kqplog::error("设定HTML页面代理协议，必须提供实现者名称");
    return false;
  }
  if (!newAgent) {
    kqplog::error("设定HTML页面代理协议，必须提供agent实现");
    return false;
  }
  kqplog::error("WendelHTML页面代理协议已被【" + name + "】接管");
  std::lock_guard lock(agentMutex);
  installedAgent = std::move(newAgent);
  plat::ResetRegistry::addOnce<&KQPHtmlPageManagerAgent::resetSharedAgent>();
  return true;
}

void KQPHtmlPageManager::goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  if (auto a = agent()) a->goPage(param, uri);
}

void KQPHtmlPageManager::goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
                                KQPGoPageResult result) {
  if (auto a = agent()) a->goPage(param, uri, std::move(result));
}

std::shared_ptr<KQPPageWrapper> KQPHtmlPageManager::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  auto a = agent();
  return a ? a->getPage(uri) : nullptr;
}

void KQPHtmlPageManager::triggerEvent(const plat::Value& caller, const std::string& eventName,
                                      const plat::Value& param) {
  if (auto a = agent()) a->triggerEvent(caller, eventName, param);
}

void KQPHtmlPageManager::triggerEventAsync(const plat::Value& caller, const std::string& eventName,
                                           const plat::Value& param) {
  if (auto a = agent()) a->triggerEventAsync(caller, eventName, param);
}

plat::Value KQPHtmlPageManager::triggerEventSync(const plat::Value& caller, const std::string& eventName,
                                                 const plat::Value& param) {
  auto a = agent();
  return a ? a->triggerEventSync(caller, eventName, param) : plat::Value();
}

void KQPHtmlPageManager::sendEvent(const plat::Value& caller, const std::string& eventName,
                                   const plat::Value& param) {
  triggerEvent(caller, eventName, param);
}
