/*
 * Starts the container and routes page and event calls through two resource protocols, "cmp" for
 * components and "html" for web pages. The static configuration readers share one lazily filled
 * cache, and the stage and environment taken from it decide the DNS switch. initialize loads the
 * component entries, creates the protocols, registers the components and then runs their life
 * cycle, so the order of its steps matters. A page call is validated and goes to the protocol of
 * its type, while a triggered event goes to the components first and the web pages second. Until
 * the protocols exist, protocol lookups give null and events are dropped.
 */
#include "container/KQPWendel.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "container/KQPBaseNavigationController.h"
#include "container/KQPBundle.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPHtmlPageManager.h"
#include "container/KQPJSONComponentParserImp.h"
#include "container/KQPLog.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPPerformance.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPProtocolUtils.h"
#include "container/KQPSystemEventCom.h"
#include "net/dns/ZXUDNSRequestSerializer.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/Error.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/SharedInstance.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace {

// Process-wide cache shared by all containers, with the mutex guarding both fields. An unset
// config means "not read yet"; one that holds null counts as read, so a missing file is not looked
// for again until resetConfiguration.
struct Configuration {
  std::mutex mutex;
  std::optional<plat::Value> config;
  std::optional<int> environment;
};

Configuration& configuration() {
  static Configuration c;
  return c;
}

plat::Value readConfiguration() {
  const auto path = KQPBundle::kqp_appPathForResource("config.json");
  std::ifstream in(path, std::ios::binary);
  // A file that is missing or cannot be opened gives null without a log line; text that does not
  // parse, or whose top level is not a dictionary, is logged first.
  if (path.empty() || !in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  plat::Error error;
  plat::Value value = plat::Value::fromJSON(text.str(), &error);
  try {
    if (error) throw KQPWendelException();
  } catch (const KQPWendelException&) {
    kqplog::error("解析配置文件失败，请检查wendel/app/config.json文件");
    return {};
  }
  if (!value.isDictionary()) {
    kqplog::error("解析配置文件失败，请检查wendel/app/config.json文件");
    return {};
  }
  return value;
}

}  // namespace

std::shared_ptr<KQPWendel> KQPWendel::instance() {
  return plat::SharedInstance<KQPWendel>::get();
}

void KQPWendel::resetInstance() {
  plat::SharedInstance<KQPWendel>::reset();
}

KQPWendel::KQPWendel() : config_(std::make_shared<KQPWendelConfig>()) {}

KQPWendel::~KQPWendel() = default;

plat::Value KQPWendel::packageConfig() {
  auto& c = configuration();
  // The file is read under the lock, so threads that arrive together read it once.
  // readConfiguration must not call packageConfig in turn, because the mutex is not recursive.
  std::lock_guard lock(c.mutex);
  if (!c.config) {
    c.config = readConfiguration();
    plat::ResetRegistry::addOnce<&KQPWendel::resetConfiguration>();
  }
  return *c.config;
}

int KQPWendel::getStageType() {
  const auto* stage = packageConfig()["stage"].asString();
  if (!stage) return kStageUnknown;
  if (*stage == "dev") return kStageDev;
  if (*stage == "debug") return kStageDebug;
  if (*stage == "release") return kStageRelease;
  if (*stage == "aws") return kStageAws;
  return kStageUnknown;
}

int KQPWendel::getStageClientType() {
  const auto* client = packageConfig()["env_client"].asString();
  if (!client) return kClientUnknown;
  static const std::pair<const char*, int> kinds[] = {
      {"dev", kClientDev},         {"test", kClientTest}, {"preproduction", kClientPreproduction},
      {"release", kClientRelease}, {"aws", kClientAws},   {"party", kClientParty}};
  for (const auto& [text, kind] : kinds)
    if (*client == text) return kind;
  return kClientUnknown;
}

int KQPWendel::getEnvironmnent() {
  // Fetched before the lock is taken: packageConfig locks the same mutex, and calling it further
  // down would deadlock.
  const plat::Value config = packageConfig();
  auto& c = configuration();
  std::lock_guard lock(c.mutex);
  if (!c.environment) {
    const plat::Value env = config["env"];
    // Only numbers and numeric text count; anything else reads as 0.
    const long long value = env.isString() || (env.isNumber() && !env.isBool()) ? env.integerValue() : 0;
    // The value is compared as a long long, so a huge number cannot be narrowed into an accepted
    // one. An "env" of 5 or "5" gives 5, while 3, or an absent key read as 0, logs the error and
    // gives 8. That fallback is cached too, so the error is not logged again until a reset.
    switch (value) {
      case 1:
      case 2:
      case 5:
      case 6:
      case 7:
      case 8:
      case 9:
      case 10:
      case 16:
        c.environment = static_cast<int>(value);
        break;
      default:
        kqplog::error("环境变量配置有误，请检查wendel/app/config.json文件");
        c.environment = kDefaultEnvironment;
    }
  }
  return *c.environment;
}

plat::Value KQPWendel::getConfigWithKey(const std::string& key) {
  return packageConfig()[key];
}

void KQPWendel::resetConfiguration() {
  auto& c = configuration();
  std::lock_guard lock(c.mutex);
  c.config.reset();
  // The environment is derived from the configuration, so both are cleared together; otherwise the
  // old number would outlive the file it came from.
  c.environment.reset();
}

// Narrower than the list getEnvironmnent accepts: 1, 2, 6 and 7 are valid environments but answer
// false here. The default environment 8 is in the list, so a release build whose "env" is faulty
// still answers true.
bool KQPWendel::dnsOptimizeAllowed(int stage, int environment) {
  if (stage != kStageRelease) return false;
  switch (environment) {
    case 5:
    case 8:
    case 9:
    case 10:
    case 16:
      return true;
    default:
      return false;
  }
}

void KQPWendel::initialize() {
  if (initialized_) {
    kqplog::error("容器已经初始化，忽略重复的初始化");
    return;
  }
  // Set before the steps run, so a component that calls initialize during its own start-up is
  // turned away instead of starting the sequence again.
  initialized_ = true;
  kqpperf::start("/wendel");
  kqpperf::start("/wendel/self");
  // registerComponent needs the entries loaded here and the "cmp" protocol created next. Run ahead
  // of either, it would register none of the declared components.
  initializeResource(config_);
  initializeProtocol(config_);
  registerComponent();
  initializeEnvironment();
  kqpperf::stopAndRecord("/wendel/self");
  kqpperf::start("/wendel/component");
  initializeComponent();
  // Runs after initializeComponent has returned for the whole entry list. Both calls fall under
  // the component timing, while "/wendel" spans everything.
  afterBuild();
  kqpperf::stopAndRecord("/wendel/component");
  kqpperf::stopAndRecord("/wendel");
}

void KQPWendel::initializeResource(const std::shared_ptr<KQPWendelConfig>&) {
  KQPJSONComponentParserImp parser;
  parser.parse();
  componentEntries_ = parser.getComponentEntries();
}

void KQPWendel::initializeProtocol(const std::shared_ptr<KQPWendelConfig>& config) {
  protocolManager_ = std::make_shared<KQPProtocolManager>(config);
  // "cmp" and "html" are the keys that getProtocolByType, the event methods and the component
  // lookups ask for, so a renamed key has to change there as well.
  protocolManager_->addProtocol(std::make_shared<KQPComponentManager>(), "cmp");
  protocolManager_->addProtocol(std::make_shared<KQPHtmlPageManager>(), "html");
}

void KQPWendel::registerComponent() {
  const auto manager = getProtocol("cmp");
  if (!manager) return;
  for (const auto& entry : componentEntries_) {
    const auto id = KQPProtocolUtils::getComId(entry.nameSpace, entry.name).value_or("");
    std::shared_ptr<KQPComponentBase> component;
    if (!entry.entryClass.empty())
      component =
          std::dynamic_pointer_cast<KQPComponentBase>(plat::ClassFactory::shared().create(entry.entryClass));
    // Null covers an empty class name, a class the factory does not create, and one that is not a
    // KQPComponentBase. The failure is logged and the loop goes on, so one bad declaration does
    // not keep the later ones from being registered.
    if (!component) {
      kqplog::error("组件【" + id + "】入口类（" + entry.entryClass + "）不存在，请检查组件代码");
    }
    manager->registerComponent(component, id);
  }
  // Registered in code rather than from a declaration, so it is there even when the entry list is
  // empty.
  manager->registerComponent(std::make_shared<KQPSystemEventCom>(), kSystemEventComponentId);
}

void KQPWendel::initializeEnvironment() {
  // The switch is phrased as "disable", hence the negation: stage "release" with environment 8 is
  // allowed and passes false, and stage "dev" passes true.
  ZXUDNSRequestSerializer::setGlobalDisableDNSOptimize(
      !dnsOptimizeAllowed(getStageType(), getEnvironmnent()));
}

void KQPWendel::initializeComponent() {
  if (protocolManager_) protocolManager_->initialize(componentEntries_);
}

void KQPWendel::afterBuild() {
  if (protocolManager_) protocolManager_->afterBuild(componentEntries_);
}

std::shared_ptr<KQPPageWrapper> KQPWendel::getLaunchPage() {
  std::shared_ptr<KQPPageWrapper> wrapper;
  const plat::Value launcher = getConfigWithKey("launcher");
  // getPage validates the address, so a component launcher is found only once that component is
  // registered. An absent or non-text "launcher" and a refused address all end in the same log
  // line and a null result.
  if (const auto* text = launcher.asString()) wrapper = getPage(KQPPageUri::pageURIWithURL(*text));
  if (!wrapper) kqplog::error("无法找到启动页面，请检查wendel/app/config.json文件下【launcher】节点配置");
  return wrapper;
}

void KQPWendel::goLaunchPage() {
  std::shared_ptr<plat::Window> window;
  if (auto delegate = plat::ApplicationDelegate::current()) window = delegate->window();
  if (!window) window = plat::Window::keyWindow();
  const auto wrapper = getLaunchPage();
  // The page may be null here. The cast below then fails as well, and control falls through to the
  // navigation controller. Without a window the page is still built but is not installed.
  const auto page = wrapper ? wrapper->getController() : nullptr;
  // A tab bar controller holds its own navigation controllers: it is the root itself, as it is
  // when its component shows it after sign-in.
  if (std::dynamic_pointer_cast<plat::TabBarController>(page)) {
    if (window) window->setRootViewController(page);
    return;
  }
  // Without a launch page the navigation controller starts with an empty stack.
  auto navigation = std::make_shared<KQPBaseNavigationController>(page);
  if (window) window->setRootViewController(navigation);
}

namespace {

// One witness for the whole process, kept in a function-local static, so it outlives
// resetInstance. It has no lock of its own. Passing an empty function to setPageWitness removes
// it.
KQPWendel::PageWitness& pageWitness() {
  static KQPWendel::PageWitness witness;
  return witness;
}

}  // namespace

void KQPWendel::setPageWitness(PageWitness witness) {
  pageWitness() = std::move(witness);
}

void KQPWendel::goPage(const plat::Value& param, const std::string& url) {
  const auto uri = KQPPageUri::pageURIWithURL(url);
  // Also turns away a null uri, which the lines below dereference. The witness is therefore told
  // of valid addresses only.
  if (!isValidPageUrl(uri)) return;
  if (const auto& witness = pageWitness()) witness(uri->getParam(), param);
  if (auto manager = getProtocolByType(uri->getProtocolType())) manager->goPage(param, uri);
}

void KQPWendel::goPage(const plat::Value& param, const std::string& url, KQPGoPageResult result) {
  const auto uri = KQPPageUri::pageURIWithURL(url);
  if (!isValidPageUrl(uri)) return;
  if (const auto& witness = pageWitness()) witness(uri->getParam(), param);
  // The callback is handed to the manager and is not called here. When the address is refused or
  // no protocol matches, it is dropped without being called.
  if (auto manager = getProtocolByType(uri->getProtocolType()))
    manager->goPage(param, uri, std::move(result));
}

std::shared_ptr<KQPPageWrapper> KQPWendel::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!isValidPageUrl(uri)) return nullptr;
  const int type = uri->getProtocolType();
  if (type != KQPPageUri::kProtocolTypeComponent && type != KQPPageUri::kProtocolTypeHtml) return nullptr;
  const auto manager = getProtocolByType(type);
  return manager ? manager->getPage(uri) : nullptr;
}

// An html address needs only to be well formed, while a component address must also name a
// registered component. Before registerComponent has run, component addresses are therefore
// refused with the log line below.
bool KQPWendel::isValidPageUrl(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri || !uri->isValid()) return false;
  switch (uri->getProtocolType()) {
    case KQPPageUri::kProtocolTypeHtml:
      return true;
    case KQPPageUri::kProtocolTypeComponent: {
      const auto manager = getProtocol("cmp");
      const auto id = uri->getPlugin().value_or("");
      if (manager && manager->haveRegister(id)) return true;
      kqplog::error(
          "组件【" + id +
          "】未注册，请检查\n1.是否使用[[KQPWendel instance] initialize]进行初始化;\n2.组件声明是否完备\n3."
          "组件入口类是否提供");
      return false;
    }
    default:
      return false;
  }
}

std::shared_ptr<KQPResourceProtocol> KQPWendel::getProtocolByType(int type) const {
  if (type == KQPPageUri::kProtocolTypeComponent) return getProtocol("cmp");
  if (type == KQPPageUri::kProtocolTypeHtml) return getProtocol("html");
  return nullptr;
}

std::shared_ptr<KQPComponentBase> KQPWendel::getComponent(const std::string& componentId) const {
  // The lookup is made on the concrete manager type, so the result is null before the protocols
  // exist, and also when another kind of protocol sits under "cmp".
  const auto manager = std::dynamic_pointer_cast<KQPComponentManager>(getProtocol("cmp"));
  return manager ? manager->getComponent(componentId) : nullptr;
}

bool KQPWendel::existProtocol(const std::string& name) const {
  return protocolManager_ && protocolManager_->existProtocol(name);
}

std::shared_ptr<KQPResourceProtocol> KQPWendel::getProtocol(const std::string& name) const {
  return protocolManager_ ? protocolManager_->getProtocol(name) : nullptr;
}

void KQPWendel::registerEvent(const std::string& eventName, const std::string& componentId,
                              const std::string& responseMethodName, bool isSyn) {
  if (auto manager = getProtocol("cmp"))
    manager->registerEvent(eventName, componentId, responseMethodName, isSyn);
}

void KQPWendel::registerEvent(const std::string& eventName, const std::string& componentId,
                              const std::string& responseMethodName) {
  if (auto manager = getProtocol("cmp")) manager->registerEvent(eventName, componentId, responseMethodName);
}

void KQPWendel::triggerEvent(const plat::Value& caller, const std::string& eventName,
                             const plat::Value& param) {
  // Components are told before web pages, and each protocol is looked up on its own, so a missing
  // one does not stop delivery to the other.
  if (auto manager = getProtocol("cmp")) manager->triggerEvent(caller, eventName, param);
  if (auto html = getProtocol("html")) html->triggerEvent(caller, eventName, param);
}

void KQPWendel::triggerEventAsync(const plat::Value& caller, const std::string& eventName,
                                  const plat::Value& param) {
  if (auto manager = getProtocol("cmp")) manager->triggerEventAsync(caller, eventName, param);
  if (auto html = getProtocol("html")) html->triggerEventAsync(caller, eventName, param);
}

plat::Value KQPWendel::triggerEventSync(const plat::Value& caller, const std::string& eventName,
                                        const plat::Value& param) {
  plat::Value answers;
  if (auto manager = getProtocol("cmp")) answers = manager->triggerEventSync(caller, eventName, param);
  if (auto html = getProtocol("html")) {
    const plat::Value agentAnswers = html->triggerEventSync(caller, eventName, param);
    // Only an array from the web side is merged. Component answers [1, 2] and web answers [3] give
    // [1, 2, 3]. If the components gave no array, a new one is started, so an empty web array
    // turns null into an empty array.
    if (agentAnswers.isArray()) {
      if (!answers.isArray()) answers = plat::Value::array();
      for (const auto& answer : agentAnswers.arrayItems())
        answers.push_back(answer);
    }
  }
  return answers;
}

// Asks the components only; a web page that listens for the event does not count.
bool KQPWendel::handlesEvent(const std::string& eventName) const {
  const auto manager = std::dynamic_pointer_cast<KQPComponentManager>(getProtocol("cmp"));
  return manager && manager->reachesAHandler(eventName);
}

bool KQPWendel::triggerOutsideEvent(const plat::Value& caller, const std::string& eventName,
                                    const plat::Value& param) {
  // An allow-list: an event goes on only when a component named it for outside content. The
  // refusal names the event, never its parameters (they are the page's text).
  const bool reserved = eventName.rfind("application", 0) == 0 || eventName == KEY_ADAPTER_LONIN_EVENT ||
                        eventName == KEY_ADAPTER_LONIN_OUT_EVENT;
  const auto manager = std::dynamic_pointer_cast<KQPComponentManager>(getProtocol("cmp"));
  // The reserved test comes ahead of the allow-list, so a component cannot open sign-in, sign-out
  // or any name starting with "application" by listing it. Without a component manager everything
  // is refused.
  if (reserved || !manager || !manager->allowsOutsideEvent(eventName)) {
    kqplog::error("外部内容不能触发事件【" + eventName + "】");
    return false;
  }
  manager->triggerOutsideEvent(caller, eventName, param);
  if (auto html = getProtocol("html")) html->triggerEvent(caller, eventName, param);
  // True means the event was passed on, not that a handler acted on it.
  return true;
}
