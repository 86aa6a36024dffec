/*
 * Holds the API and download bases in one mutex-guarded static state and builds the versioned
 * addresses from it at each call. The static setters pick bases by environment number or custom
 * pair and raise a generation counter. The shared instance listens for reachability and activation
 * notices: it puts the configured download base back, then on a wireless LAN queues a job that
 * asks the service for its host list. That host is used only if the generation has not moved
 * meanwhile. setDownloadHost is the one place that calls the delegate, after releasing the mutex.
 * Functions ending in Locked expect the caller to hold that mutex, which is not recursive.
 */
#include "contentservice/CSEnvironment.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "contentservice/CSException.h"
#include "foundation/ZXULog.h"
#include "net/ModelRecords.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/URL.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"

namespace {

using Status = plat::Reachability::Status;

struct AddressState {
  std::mutex mutex;
  CSServerURLs urls = CSServerURLs::defaults();
  std::string serverURL;      // CSServerURLKey
  // May hold a discovered host instead of the configured base, so code that needs the configured
  // one goes through basesLocked.
  std::string serverDownURL;  // CSServerDownURLKey
  std::string version = CSEnvironment::CSServerVersion1Key;
  // Must agree with the release bases the constructor copies below, since 2 selects that pair in
  // basesFor.
  std::int64_t environment = 2;
  // The pair setServiceURLs gave: the custom environment's own bases, which it keeps and falls
  // back to, as every other environment does to its own.
  std::string customServerURL;
  // Written together with customServerURL, so testing that one for emptiness is enough to know
  // whether a pair was given.
  std::string customDownURL;
  // Moves with every change of environment or custom addresses: a discovery started under an
  // older value must not overwrite the newer choice.
  std::uint64_t generation = 0;

  AddressState() {
    serverURL = urls.CSServerReleaseURLKey;
    serverDownURL = urls.CSServerDownReleaseURLKey;
  }
};

// The function-local static is built on first use, and C++ makes that initialisation thread-safe.
// Callers still have to lock the mutex before touching a field.
AddressState& state() {
  static AddressState s;
  plat::ResetRegistry::addOnce<&CSEnvironment::resetForTesting>();
  return s;
}

// Has a mutex of its own, so creating or dropping the instance does not contend with address
// lookups.
struct SharedInstance {
  std::mutex mutex;
  std::shared_ptr<CSEnvironment> instance;
};

SharedInstance& shared() {
  static SharedInstance s;
  return s;
}

// Both bases of an environment, as the table gives them.
std::pair<std::string, std::string> basesFor(const CSServerURLs& u, std::int64_t environment) {
  switch (environment) {
    case 0:
      return {u.CSServerDevelopURLKey, u.CSServerDevelopURLKey};
    case 1:
      return {u.CSServerDebugURLKey, u.CSServerDebugURLKey};
    case 3:
      return {u.CSServerPreDebugURLKey, u.CSServerPreDebugURLKey};
    case 4:
      return {u.CSServerBetaURLKey, u.CSServerDownBetaURLKey};
    case 10:
      return {u.CSServerAWSURLKey, u.CSServerDownAWSURLKey};
    case 16:
      return {u.CSServerReserveURLKey, u.CSServerDownReserveURLKey};
    // Takes 2 and every number without a case: 7, for example, gives the release API base and the
    // release download base. The custom environment also lands here as long as no custom pair was
    // given.
    default:
      return {u.CSServerReleaseURLKey, u.CSServerDownReleaseURLKey};
  }
}

// The download base `setServiceDownEnvironment` sets (4 takes the beta API address).
std::string downBaseFor(const CSServerURLs& u, std::int64_t environment) {
  if (environment == 4) return u.CSServerBetaURLKey;
  return basesFor(u, environment).second;
}

std::optional<std::string> versioned(const std::string& base, const std::string& version) {
  if (plat::text::isBlank(base)) return std::nullopt;
  // Every call built on a base may carry the session, so a base the credential rule refuses
  // (plain http to a host other than loopback) gives no address at all.
  if (!plat::CredentialPolicy::mayCarryCredentials(base, {base})) {
    // The logged text stops at the first "?" or "#", which keeps a query or fragment out of the
    // log. With neither present, find_first_of gives npos and substr takes the whole base.
    ZXU_LOG_ERROR("content service base refused, sessions go over https only: {}",
                  base.substr(0, base.find_first_of("?#")));
    return std::nullopt;
  }
  // Exactly one slash separates base and version: "<host>" and "<host>/" both become
  // "<host>/v0.1". Discovered hosts arrive without a trailing slash, configured ones usually with
  // it.
  std::string url = base;
  if (!url.ends_with('/')) url += '/';
  return url + version;
}

std::string lower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// "host" or "host:port" of a configured base.
std::string authorityOf(const std::string& base) {
  const auto url = plat::URL::parse(base);
  // An address that does not parse gives an empty string, so callers must not treat an empty
  // authority as a match.
  return url ? lower(url->authority()) : std::string();
}

// A bare host name or IPv4 address with an optional port, nothing else.
bool isBareHost(const std::string& text) {
  if (text.empty() || text.size() > 255) return false;
  // The first colon splits host from port, and without one substr takes the whole text. An IPv6
  // literal fails: "::1" has an empty host part.
  const std::size_t colon = text.find(':');
  const std::string host = text.substr(0, colon);
  if (host.empty()) return false;
  for (const char c : host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  }
  if (colon == std::string::npos) return true;
  const std::string port = text.substr(colon + 1);
  // Only the form is tested, one to five digits. The value is settled by isAllowedDownloadHost,
  // which wants the whole "host:port" to equal a configured entry.
  if (port.empty() || port.size() > 5) return false;
  return std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool isAllowedDownloadHost(const std::string& host, const CSServerURLs& u) {
  if (!isBareHost(host)) return false;
  // Both sides are lowered because host names ignore case. The port is part of the comparison:
  // "cdn:8443" does not match an entry "cdn".
  const std::string wanted = lower(host);
  const std::string bases[] = {
      u.CSServerDevelopURLKey,     u.CSServerDebugURLKey,      u.CSServerReleaseURLKey,
      u.CSServerDownReleaseURLKey, u.CSServerPreDebugURLKey,   u.CSServerBetaURLKey,
      u.CSServerDownBetaURLKey,    u.CSServerAWSURLKey,        u.CSServerDownAWSURLKey,
      u.CSServerReserveURLKey,     u.CSServerDownReserveURLKey};
  for (const auto& base : bases) {
    if (!base.empty() && authorityOf(base) == wanted) return true;
  }
  return std::any_of(u.allowedDownloadHosts.begin(), u.allowedDownloadHosts.end(),
                     [&](const std::string& allowed) { return lower(allowed) == wanted; });
}

// The bases of an environment: the table's, or for the custom environment the custom pair once
// one was given.
std::pair<std::string, std::string> basesLocked(const AddressState& s, std::int64_t environment) {
  if (environment == CSEnvironment::kCustomEnvironment && !s.customServerURL.empty())
    return {s.customServerURL, s.customDownURL};
  return basesFor(s.urls, environment);
}

// The caller holds the mutex. Number, both bases and generation change in one locked step, so a
// reader never sees a new number with old bases. Any discovered download host is overwritten here.
void applyEnvironmentLocked(AddressState& s, std::int64_t environment) {
  s.environment = environment;
  std::tie(s.serverURL, s.serverDownURL) = basesLocked(s, environment);
  ++s.generation;
}

// The other environments, the custom one included, change the addresses without creating the
// instance, and so without starting its observers or discovery.
bool makesSharedInstance(std::int64_t environment) {
  return environment == 2 || environment == 4 || environment == 10 || environment == 16;
}

// One candidate host of the host list: answers the address when it is allowed and answers a GET.
std::optional<std::string> checkCandidate(const plat::Value& host, const std::string& scheme,
                                          const CSServerURLs& urls, const char* failureLog) {
  const std::string text = host.stringValue();
  // Only logs. The empty text is turned down a few lines further on, because isBareHost refuses
  // it.
  if (text.empty()) ZXU_LOG_ERROR("proxy url is empty：{}", text);
  // The scheme comes from the caller, not from the service's answer, so the host list cannot
  // switch between http and https.
  const std::string address = scheme + "://" + text;
  // Has to come before the request: a host outside the configuration is not even contacted.
  if (!isAllowedDownloadHost(text, urls)) {
    ZXU_LOG_ERROR(fmt::runtime(failureLog), "the host is not one of the configured download hosts");
    return std::nullopt;
  }
  ZXUHttpRequestOperationManager manager;
  manager.setResponseSerializer(std::make_shared<plat::HTTPResponseSerializer>());
  plat::Error error;
  // The result is dropped, as only the error counts: this call just finds out whether the host
  // answers from the present network.
  manager.GETSynchronous(address, plat::Value(), &error);
  if (error) {
    ZXU_LOG_ERROR(fmt::runtime(failureLog), error.localizedDescription());
    return std::nullopt;
  }
  return address;
}

}  // namespace

// Leaves allowedDownloadHosts empty, so with this table discovery can accept only the hosts of the
// table itself and of a custom pair.
CSServerURLs CSServerURLs::defaults() {
  CSServerURLs u;
  u.CSServerDevelopURLKey = "https://cs-dev.campus.invalid/";
  u.CSServerDebugURLKey = "https://cs-debug.campus.invalid/";
  u.CSServerReleaseURLKey = "https://cs.campus.invalid/";
  u.CSServerDownReleaseURLKey = "https://cdn-cs.campus.invalid/";
  u.CSServerPreDebugURLKey = "https://cs-pre.campus.invalid/";
  u.CSServerBetaURLKey = "https://cs-beta.campus.invalid/";
  u.CSServerDownBetaURLKey = "https://cs-beta.campus.invalid/";
  u.CSServerAWSURLKey = "https://cs-aws.campus.invalid/";
  u.CSServerDownAWSURLKey = "https://cs-aws.campus.invalid/";
  u.CSServerReserveURLKey = "https://cs-reserve.campus.invalid/";
  u.CSServerDownReserveURLKey = "https://cs-reserve.campus.invalid/";
  return u;
}

std::shared_ptr<CSEnvironment> CSEnvironment::shareInstance() {
  auto& s = shared();
  std::shared_ptr<CSEnvironment> made;
  {
    std::lock_guard lock(s.mutex);
    if (s.instance) return s.instance;
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    made = std::shared_ptr<CSEnvironment>(new CSEnvironment());
    s.instance = made;
    plat::ResetRegistry::addOnce<&CSEnvironment::resetForTesting>();
  }
  // Runs after the instance is owned by a shared_ptr, because start() calls shared_from_this(),
  // and after the lock is released, so code reached from start() may call shareInstance() without
  // deadlock.
  made->start();
  return made;
}

void CSEnvironment::setServiceEnvironment(std::int64_t environment) {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    applyEnvironmentLocked(s, environment);
  }
  // Called once the state mutex is released, so that it is not held while the instance is created
  // and its observers are added.
  if (makesSharedInstance(environment)) shareInstance();
}

// The API base stays as it was. Going from 2 to 4 here keeps the release API base but takes the
// beta address for downloads. Since the number is stored too, a later setConfiguredURLs sets both
// bases for 4.
void CSEnvironment::setServiceDownEnvironment(std::int64_t environment) {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.environment = environment;
    s.serverDownURL = downBaseFor(s.urls, environment);
    ++s.generation;
  }
  if (environment == 2) shareInstance();
}

std::int64_t CSEnvironment::currentServiceEnvironment() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.environment;
}

bool CSEnvironment::checkAndThrowExpressionWithURL(const std::string& url, const std::string& key,
                                                   plat::Error* error) {
  const auto parsed = plat::URL::parse(url);
  // The parse result is tested before it is dereferenced; the order of these conditions matters.
  const bool usable = !plat::text::isBlank(url) && parsed &&
                      (parsed->scheme() == "http" || parsed->scheme() == "https") && !parsed->host().empty();
  if (!usable) {
    plat::setError(error, plat::Error::withDescription(kExceptionName, 0,
                                                       fmt::format(fmt::runtime(kMissingURLReason), key)));
  }
  return usable;
}

bool CSEnvironment::setServiceURLs(const plat::Value& urls, plat::Error* error) {
  if (urls.isNull()) return true;
  const std::string api = urls[kCustomServerURLKey].stringValue();
  const std::string cdn = urls[kCustomCDNServerURLKey].stringValue();
  if (!checkAndThrowExpressionWithURL(api, kCustomServerURLKey, error)) return false;
  if (!checkAndThrowExpressionWithURL(cdn, kCustomCDNServerURLKey, error)) return false;
  // Must run before the lock below, as it takes the same non-recursive mutex. It stores the custom
  // number; the new pair follows in the second locked step.
  setServiceEnvironment(kCustomEnvironment);
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.serverURL = s.customServerURL = api;
  s.serverDownURL = s.customDownURL = cdn;
  // Raised a second time so that a discovery which began between the two locked steps, still with
  // the earlier bases, is dropped as well.
  ++s.generation;
  return true;
}

std::optional<std::string> CSEnvironment::currentAPIURL() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return versioned(s.serverURL, s.version);
}

std::optional<std::string> CSEnvironment::currentDownURL() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return versioned(s.serverDownURL, s.version);
}

std::string CSEnvironment::serverURL() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.serverURL;
}

std::string CSEnvironment::serverDownURL() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.serverDownURL;
}

// Reads the configuration rather than serverDownURL, which may currently be a discovered host.
// This is what lets setDefaultDownloadHost undo a discovery.
std::string CSEnvironment::sdkDefaultDownloadHost() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Every environment falls back to its own download base: development, debug, pre-release and
  // custom addresses must not be moved onto the production CDN.
  return basesLocked(s, s.environment).second;
}

// Tries the service's "proxy" host, then its "default" host, then the configured base, so a caller
// gets a base even when every request fails. It changes no state. The mutex is taken for short
// reads only, so settings may change during the requests; discoverOnQueue catches that with the
// generation.
std::string CSEnvironment::reqContentServiceDownloadHost() {
  const auto api = currentAPIURL();
  CSServerURLs urls = configuredURLs();
  {
    // The custom bases are configured hosts too: a deployment of its own may name itself.
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Adds to the local copy of the configuration, not to the shared one. Empty or unparsable
    // custom bases are skipped.
    for (const auto* base : {&s.customServerURL, &s.customDownURL})
      if (std::string authority = authorityOf(*base); !authority.empty())
        urls.allowedDownloadHosts.push_back(std::move(authority));
  }
  // serverURL() locks the mutex itself, so this has to stay outside the block above. A base that
  // does not parse leaves https as the scheme.
  const auto apiBase = plat::URL::parse(serverURL());
  const std::string scheme = apiBase ? apiBase->scheme() : std::string("https");

  ZXUHttpRequestOperationManager manager;
  plat::Error error;
  const auto operation =
      manager.GETSynchronous(api.value_or(std::string()) + "/hosts", plat::Value(), &error);
  if (error || !operation) {
    ZXU_LOG_ERROR("get host failure：{}", error.localizedDescription());
    return sdkDefaultDownloadHost();
  }
  // The host list: an object whose "data" is an object (its hosts are checked one by one).
  static const AnswerDeclaration hosts =
      ModelClass::shape("download hosts", AnswerRoot::Object,
                        [](const plat::Value& json, plat::Error*) { return json["data"].isDictionary(); });
  const plat::Value answer = model_records::answerOf(hosts, operation.get(), &error);
  if (error) {
    ZXU_LOG_ERROR("get host failure：{}", error.localizedDescription());
    return sdkDefaultDownloadHost();
  }
  const plat::Value data = answer["data"];
  // A proxy that is not allowed or does not answer is logged and passed over. If "proxy" names an
  // unlisted host and "default" a listed one that answers, the result is the scheme plus the
  // default host.
  if (auto proxy = checkCandidate(data["proxy"]["download"], scheme, urls, "check proxy url failure：{}")) {
    return *proxy;
  }
  if (auto fallback =
          checkCandidate(data["default"]["download"], scheme, urls, "check default url failure：{}")) {
    return *fallback;
  }
  return sdkDefaultDownloadHost();
}

CSServerURLs CSEnvironment::configuredURLs() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.urls;
}

// Both bases are set afresh from the new table, which discards a discovered host and outdates a
// running discovery. A custom pair given earlier survives and still wins while the custom
// environment is in force.
void CSEnvironment::setConfiguredURLs(CSServerURLs urls) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.urls = std::move(urls);
  applyEnvironmentLocked(s, s.environment);
}

void CSEnvironment::resetForTesting() {
  // Declared outside the locked blocks so that the last reference, and with it possibly the
  // destructor, goes only after both mutexes are released.
  std::shared_ptr<CSEnvironment> old;
  {
    auto& sh = shared();
    std::lock_guard lock(sh.mutex);
    old = std::move(sh.instance);
  }
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.urls = CSServerURLs::defaults();
  s.customServerURL.clear();
  s.customDownURL.clear();
  // The generation goes up here rather than back to zero, so a discovery started before the reset
  // cannot write its host afterwards.
  applyEnvironmentLocked(s, 2);
}

// Registers no observers: shared_from_this() does not work until a shared_ptr owns the object, so
// that part is left to start().
CSEnvironment::CSEnvironment()
    : queue_(plat::DispatchQueue::serial(kQueueLabel)), exceptionManager_(CSException::exceptionManager()) {}

CSEnvironment::~CSEnvironment() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void CSEnvironment::start() {
  auto center = plat::NotificationCenter::defaultCenter();
  // The handlers capture weak pointers, so a registered handler does not by itself keep the
  // exception manager or the environment alive.
  const std::weak_ptr<CSException> manager = exceptionManager_;
  center->addObserver(shared_from_this(), kUploadExceptionLogNotification,
                      [manager](const plat::Notification&) {
                        if (auto m = manager.lock()) m->uploadExceptionLog();
                      });
  // The observer below reports later changes only, so a wireless LAN that is already connected has
  // to be looked at here.
  if (plat::Reachability::shared()->status() == Status::ReachableViaWiFi) discoverOnQueue();

  const std::weak_ptr<CSEnvironment> weak = weak_from_this();
  center->addObserver(
      shared_from_this(), plat::Reachability::kDidChangeNotification,
      [weak](const plat::Notification& notification) {
        if (auto self = weak.lock())
          self->onReachability(notification.userInfo[plat::Reachability::kStatusKey].intValue());
      },
      plat::DispatchQueue::main());
  center->addObserver(
      shared_from_this(), plat::kApplicationDidBecomeActiveNotification,
      [weak](const plat::Notification&) {
        if (auto self = weak.lock()) self->appBecomeActive();
      },
      plat::DispatchQueue::main());
}

// Without a network the download base is left alone. Otherwise the configured base returns first,
// because a host found on one network may not answer on another. With configured C and discovered
// D on a wireless LAN, the base goes D to C at once, then back to D when discovery succeeds, and
// the delegate hears both changes.
void CSEnvironment::onReachability(int status) {
  if (status == static_cast<int>(Status::NotReachable)) return;
  setDefaultDownloadHost();
  if (status == static_cast<int>(Status::ReachableViaWiFi)) discoverOnQueue();
}

// Treats a return to the foreground like a network notice, which picks up changes that happened
// while the application was inactive.
void CSEnvironment::appBecomeActive() {
  onReachability(static_cast<int>(plat::Reachability::shared()->status()));
}

void CSEnvironment::discoverOnQueue() {
  const std::weak_ptr<CSEnvironment> weak = weak_from_this();
  queue_->async([weak] {
    std::uint64_t generation = 0;
    {
      auto& s = state();
      std::lock_guard lock(s.mutex);
      // Read when the job starts, not when it is queued, so a job that waited behind another works
      // for the environment then in force.
      generation = s.generation;
    }
    // Blocks on network requests, hence the serial queue. No strong reference is held meanwhile,
    // so the instance may go away; the lock() that follows notices it.
    const std::string host = reqContentServiceDownloadHost();
    auto self = weak.lock();
    if (!self) return;
    {
      auto& s = state();
      std::lock_guard lock(s.mutex);
      // Example: read 5 at the start, then setServiceEnvironment makes it 6, so the host belongs
      // to the old choice and is dropped. setDownloadHost does not raise the counter, so the
      // fallback in onReachability does not cancel a running discovery.
      if (s.generation != generation) return;
    }
    self->setDownloadHost(host);
  });
}

void CSEnvironment::setDownloadHost(const std::optional<std::string>& host) {
  if (!host) return;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Compares the exact text, so the same host with and without a trailing slash counts as a
    // change and is reported.
    if (*host == s.serverDownURL) return;
    s.serverDownURL = *host;
  }
  // Fetched and called with the mutex released, so a delegate may ask for currentDownURL() from
  // inside its callback. The shared_ptr keeps it alive during the call.
  const auto target = delegate();
  if (target && target->respondsToChangeCSHostURL()) target->changeCSHostURL(*host);
}

void CSEnvironment::setDefaultDownloadHost() {
  setDownloadHost(sdkDefaultDownloadHost());
}

std::shared_ptr<CSChangeHostURLDelegate> CSEnvironment::delegate() const {
  // The delegate is held weakly: null comes back when none was set or its owner has released it.
  return delegate_.get().lock();
}

void CSEnvironment::setDelegate(std::weak_ptr<CSChangeHostURLDelegate> delegate) {
  delegate_.set(std::move(delegate));
}
