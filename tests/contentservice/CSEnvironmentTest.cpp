/*
 * Checks how an environment number and a table of configured bases become the API and download
 * addresses, and how the download host then changes by hand, through custom addresses or by
 * discovery. CSEnvironmentTest works on the static getters and the shared instance, while
 * CSDiscoveryTest adds two loopback candidates whose answers decide the host. This state is
 * process-wide, so the tests set the URL table before they choose an environment or start
 * monitoring. Work begun by a network or activity notice runs on the main queue and the discovery
 * queue, so its results are compared after settle().
 */
#include <future>

#include "contentservice/CSDentry.h"
#include "contentservice/CSEnvironment.h"
#include "contentservice/CSTestSupport.h"
#include "platform/app/Application.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

using plat::Reachability;

namespace {

// Gives each base its own host, so an address built from the wrong key shows as a wrong host name.
// The develop, debug and pre-debug bases have no separate download key, which is why environments
// 0, 1 and 3 are expected to use one host for both addresses.
CSServerURLs distinctURLs() {
  CSServerURLs u;
  u.CSServerDevelopURLKey = "https://dev.test/";
  u.CSServerDebugURLKey = "https://debug.test";  // no trailing slash
  u.CSServerReleaseURLKey = "https://api.test/";
  u.CSServerDownReleaseURLKey = "https://cdn.test/";
  u.CSServerPreDebugURLKey = "https://pre.test/";
  u.CSServerBetaURLKey = "https://beta.test/";
  u.CSServerDownBetaURLKey = "https://beta-down.test/";
  u.CSServerAWSURLKey = "https://aws.test/";
  u.CSServerDownAWSURLKey = "https://aws-down.test/";
  u.CSServerReserveURLKey = "https://reserve.test/";
  u.CSServerDownReserveURLKey = "https://reserve-down.test/";
  return u;
}

// Keeps the hosts it is told about in call order. The mutex lets the notifying thread and the test
// thread use the list at once, and hosts() returns a copy, so comparisons need no lock.
class RecordingDelegate : public CSChangeHostURLDelegate {
 public:
  explicit RecordingDelegate(bool responds = true) : responds_(responds) {}
  // Answering false lets a test check that the environment asks before it calls changeCSHostURL.
  bool respondsToChangeCSHostURL() const override { return responds_; }
  void changeCSHostURL(const std::string& host) override {
    std::lock_guard lock(mutex_);
    hosts_.push_back(host);
  }
  std::vector<std::string> hosts() const {
    std::lock_guard lock(mutex_);
    return hosts_;
  }

 private:
  bool responds_;
  mutable std::mutex mutex_;
  std::vector<std::string> hosts_;
};

class CSEnvironmentTest : public CSTest {
 protected:
  // Lets the notice handlers on the main queue and the discovery queue finish.
  void settle() {
    // The order matters: the first pass runs notice handlers, which can queue discovery; the empty
    // block returns once the work queued before it is done; the second pass runs what that work
    // posted back to the main queue.
    plat::RunLoop::runUntilIdle();
    CSEnvironment::shareInstance()->queue()->sync([] {});
    plat::RunLoop::runUntilIdle();
  }
};

TEST_F(CSEnvironmentTest, EnvironmentNumbersChooseTheirVersionedBasePairs) {
  CSEnvironment::setConfiguredURLs(distinctURLs());
  struct Case {
    std::int64_t environment;
    std::string api;
    std::string down;
  };
  // The last row has no base pair of its own: 7 is expected to use the release hosts api.test and
  // cdn.test, as 2 does, while the getter still reports 7. The stored number is therefore the one
  // given, not the one it falls back to.
  const Case cases[] = {
      {0, "https://dev.test/v0.1", "https://dev.test/v0.1"},
      {1, "https://debug.test/v0.1", "https://debug.test/v0.1"},
      {2, "https://api.test/v0.1", "https://cdn.test/v0.1"},
      {3, "https://pre.test/v0.1", "https://pre.test/v0.1"},
      {4, "https://beta.test/v0.1", "https://beta-down.test/v0.1"},
      {10, "https://aws.test/v0.1", "https://aws-down.test/v0.1"},
      {16, "https://reserve.test/v0.1", "https://reserve-down.test/v0.1"},
      {7, "https://api.test/v0.1", "https://cdn.test/v0.1"},
  };
  for (const auto& c : cases) {
    CSEnvironment::setServiceEnvironment(c.environment);
    EXPECT_EQ(CSEnvironment::currentServiceEnvironment(), c.environment);
    EXPECT_EQ(CSEnvironment::currentAPIURL(), c.api) << c.environment;
    EXPECT_EQ(CSEnvironment::currentDownURL(), c.down) << c.environment;
  }
}

TEST_F(CSEnvironmentTest, DownloadEnvironmentSetsOnlyTheDownloadBase) {
  CSEnvironment::setConfiguredURLs(distinctURLs());
  // Puts the API base at aws.test first. The download setter below changes the reported
  // environment number and the download address, but must leave this API address alone in every
  // round.
  CSEnvironment::setServiceEnvironment(10);
  // Number 99 has no pair and takes the release download host. Number 4 depends on the setter:
  // here it gives beta.test, whereas setServiceEnvironment(4) gives beta-down.test.
  const std::pair<std::int64_t, std::string> cases[] = {
      {0, "https://dev.test/v0.1"},           {2, "https://cdn.test/v0.1"},
      {4, "https://beta.test/v0.1"},          {10, "https://aws-down.test/v0.1"},
      {16, "https://reserve-down.test/v0.1"}, {99, "https://cdn.test/v0.1"},
  };
  for (const auto& [environment, down] : cases) {
    CSEnvironment::setServiceDownEnvironment(environment);
    EXPECT_EQ(CSEnvironment::currentServiceEnvironment(), environment);
    EXPECT_EQ(CSEnvironment::currentDownURL(), down) << environment;
    EXPECT_EQ(CSEnvironment::currentAPIURL(), "https://aws.test/v0.1");
  }
}

TEST_F(CSEnvironmentTest, BlankBaseGivesNoAddress) {
  auto urls = distinctURLs();
  // A base of spaces alone must yield no address at all rather than a bare "/v0.1". The release
  // download base has its own key, so it still works.
  urls.CSServerReleaseURLKey = "  ";
  CSEnvironment::setConfiguredURLs(urls);
  CSEnvironment::setServiceEnvironment(2);
  EXPECT_EQ(CSEnvironment::currentAPIURL(), std::nullopt);
  EXPECT_EQ(CSEnvironment::currentDownURL(), "https://cdn.test/v0.1");
}

TEST_F(CSEnvironmentTest, CustomAddressesAreCheckedBeforeAnythingChanges) {
  CSEnvironment::setConfiguredURLs(distinctURLs());
  // Environment 4 differs from the fixture's 2, so a refused call that reset or half applied
  // anything would show in the checks inside the loop.
  CSEnvironment::setServiceEnvironment(4);
  struct Case {
    plat::Value urls;
    std::string namedKey;
  };
  // Each row is refused for one reason, and the error must name the key at fault: CDN address
  // missing, API address missing, a scheme other than HTTP, and an empty CDN address. In the third
  // row both keys are present, so the ftp scheme alone causes the refusal.
  const Case refused[] = {
      {plat::Value::dictionary({{"CSCustomServerURLKey", "https://custom.test/"}}),
       "CSCustomCDNServerURLKey"},
      {plat::Value::dictionary({{"CSCustomCDNServerURLKey", "https://cdn.custom.test/"}}),
       "CSCustomServerURLKey"},
      {plat::Value::dictionary({{"CSCustomServerURLKey", "ftp://custom.test/"},
                                {"CSCustomCDNServerURLKey", "https://cdn.custom.test/"}}),
       "CSCustomServerURLKey"},
      {plat::Value::dictionary(
           {{"CSCustomServerURLKey", "https://custom.test/"}, {"CSCustomCDNServerURLKey", ""}}),
       "CSCustomCDNServerURLKey"},
  };
  for (const auto& c : refused) {
    // A new error for each row, so a message left from the row before cannot satisfy the checks.
    plat::Error error;
    EXPECT_FALSE(CSEnvironment::setServiceURLs(c.urls, &error));
    EXPECT_EQ(error.domain, "CSEnvironmentExceptionName");
    EXPECT_EQ(error.localizedDescription(), "设定地址需要提供key为【" + c.namedKey + "】的值");
    EXPECT_EQ(CSEnvironment::currentServiceEnvironment(), 4);
    EXPECT_EQ(CSEnvironment::currentAPIURL(), "https://beta.test/v0.1");
  }

  // A null value is accepted but changes nothing: the call returns true and the environment stays
  // 4.
  EXPECT_TRUE(CSEnvironment::setServiceURLs(plat::Value()));
  EXPECT_EQ(CSEnvironment::currentServiceEnvironment(), 4);

  // One address ends in a slash and the other does not, yet both must get exactly one slash before
  // the version. Success also moves the environment number to INT64_MAX.
  EXPECT_TRUE(CSEnvironment::setServiceURLs(
      plat::Value::dictionary({{"CSCustomServerURLKey", "https://custom.test"},
                               {"CSCustomCDNServerURLKey", "https://cdn.custom.test/"}})));
  EXPECT_EQ(CSEnvironment::currentServiceEnvironment(), INT64_MAX);
  EXPECT_EQ(CSEnvironment::currentAPIURL(), "https://custom.test/v0.1");
  EXPECT_EQ(CSEnvironment::currentDownURL(), "https://cdn.custom.test/v0.1");
}

TEST_F(CSEnvironmentTest, DelegateHearsOnlyRealChanges) {
  auto environment = CSEnvironment::shareInstance();
  auto delegate = std::make_shared<RecordingDelegate>();
  environment->setDelegate(delegate);
  const std::string current = CSEnvironment::serverDownURL();

  // Neither no host nor the host already in force counts as a change, so the delegate must stay
  // untouched by both calls.
  environment->setDownloadHost(std::nullopt);
  environment->setDownloadHost(current);
  EXPECT_TRUE(delegate->hosts().empty());

  environment->setDownloadHost("https://new.test");
  // Repeating the same host is not a second change, so the list below holds it once.
  environment->setDownloadHost("https://new.test");
  EXPECT_EQ(delegate->hosts(), std::vector<std::string>{"https://new.test"});
  EXPECT_EQ(CSEnvironment::currentDownURL(), "https://new.test/v0.1");

  // A delegate that does not respond is skipped, but the host itself must still change.
  auto silent = std::make_shared<RecordingDelegate>(false);
  environment->setDelegate(silent);
  environment->setDownloadHost("https://other.test");
  EXPECT_TRUE(silent->hosts().empty());
  EXPECT_EQ(CSEnvironment::serverDownURL(), "https://other.test");
}

// Download-host discovery against a host list and two candidate hosts.
class CSDiscoveryTest : public CSEnvironmentTest {
 protected:
  // Runs after the CSTest constructor, so it replaces that URL table while environment 2 stays
  // chosen. The two servers are members and exist before this body, so their ports can go into the
  // allowed list. The configured bases all lead to the content service, which makes a fallback
  // easy to tell from either candidate.
  CSDiscoveryTest() {
    auto urls = allURLsAt(cs.baseUrl() + "/");
    urls.allowedDownloadHosts = {authority(proxy), authority(fallback)};
    CSEnvironment::setConfiguredURLs(urls);
  }
  static std::string authority(const LoopbackHttpServer& server) {
    return "127.0.0.1:" + std::to_string(server.port());
  }
  LoopbackHttpServer proxy;
  LoopbackHttpServer fallback;
};

TEST_F(CSDiscoveryTest, FallsBackFromProxyToDefaultToConfiguredHost) {
  const std::string configured = cs.baseUrl() + "/";
  struct Case {
    const char* name;
    int hostsStatus;
    bool proxyAnswers;
    bool fallbackAnswers;
    std::string proxyHost;
    std::string expected;
  };
  // Candidates are tried as proxy, then default, then the configured base. With status 500 no
  // candidate is learned, so the configured base wins although both servers would answer. In the
  // last two rows the proxy is passed over because its name is not exactly an allowed host:port:
  // "evil.test:80" is not listed, and a trailing "/x" spoils the match.
  const Case cases[] = {
      {"proxy answers", 200, true, true, authority(proxy), "http://" + authority(proxy)},
      {"only default answers", 200, false, true, authority(proxy), "http://" + authority(fallback)},
      {"neither answers", 200, false, false, authority(proxy), configured},
      {"no host list", 500, true, true, authority(proxy), configured},
      {"proxy not configured", 200, true, true, "evil.test:80", "http://" + authority(fallback)},
      {"proxy with a path", 200, true, true, authority(proxy) + "/x", "http://" + authority(fallback)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cs.setHosts(c.proxyHost, authority(fallback), c.hostsStatus);
    proxy.respond("GET", "/", c.proxyAnswers ? 200 : 503, "ok", "text/plain");
    // The default host answers 204 with no body, so a candidate need not return 200 or any content
    // to be accepted.
    fallback.respond("GET", "/", c.fallbackAnswers ? 204 : 500, "", "text/plain");
    EXPECT_EQ(CSEnvironment::reqContentServiceDownloadHost(), c.expected);
  }
  // One host-list request per case: each call asks again, and the 500 is not retried.
  EXPECT_EQ(cs.requests("GET", "/v0.1/hosts").size(), std::size(cases));
}

TEST_F(CSDiscoveryTest, WirelessLanRunsDiscoveryAndTellsTheDelegateOnce) {
  cs.setHosts(authority(proxy), authority(fallback));
  proxy.respond("GET", "/", 200, "ok", "text/plain");
  auto delegate = std::make_shared<RecordingDelegate>();
  auto environment = CSEnvironment::shareInstance();
  environment->setDelegate(delegate);

  auto reachability = Reachability::shared();
  // The status is in place before monitoring starts, so the first thing the environment learns is
  // that it is on a wireless LAN.
  reachability->setStatus(Reachability::Status::ReachableViaWiFi);
  reachability->startMonitoring();
  settle();
  EXPECT_EQ(CSEnvironment::serverDownURL(), "http://" + authority(proxy));
  // Compared before the next notice: one discovery must reach the delegate as one change, without
  // an extra call for the configured host.
  EXPECT_EQ(delegate->hosts(), std::vector<std::string>{"http://" + authority(proxy)});

  // Becoming active again on the same network: the configured host first, then the same answer.
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationDidBecomeActiveNotification);
  settle();
  EXPECT_EQ(CSEnvironment::serverDownURL(), "http://" + authority(proxy));

  // Losing the network must keep the last host found instead of going back to the configured one.
  reachability->setStatus(Reachability::Status::NotReachable);
  settle();
  EXPECT_EQ(CSEnvironment::serverDownURL(), "http://" + authority(proxy));
}

// Custom addresses (an endpoints file) are the custom environment's own: discovery may answer
// their host, and a failed one falls back to the custom download base, not to production's.
TEST_F(CSDiscoveryTest, CustomAddressesStayTheDownloadBaseAndMayNameTheirOwnHost) {
  // This table does not list the loopback service as an allowed download host, so a later answer
  // naming it can be accepted only because the custom addresses use that host.
  CSEnvironment::setConfiguredURLs(distinctURLs());
  const std::string own = "127.0.0.1:" + std::to_string(cs.server().port());
  ASSERT_TRUE(CSEnvironment::setServiceURLs(plat::Value::dictionary(
      {{"CSCustomServerURLKey", cs.baseUrl() + "/"}, {"CSCustomCDNServerURLKey", cs.baseUrl() + "/cdn/"}})));
  // With no host list the result must be the custom download base, path and final slash included,
  // and not cdn.test from the table above.
  cs.setHosts(own, own, 500);
  EXPECT_EQ(CSEnvironment::reqContentServiceDownloadHost(), cs.baseUrl() + "/cdn/");
  EXPECT_EQ(CSEnvironment::sdkDefaultDownloadHost(), cs.baseUrl() + "/cdn/");

  // Now the list is served and the root answers, so discovery returns the bare host without the
  // "/cdn/" path.
  cs.server().respond("GET", "/", 200, "ok", "text/plain");
  cs.setHosts(own, own);
  EXPECT_EQ(CSEnvironment::reqContentServiceDownloadHost(), "http://" + own);

  // Choosing the custom environment again gives its pair back.
  CSEnvironment::setServiceEnvironment(2);
  CSEnvironment::setServiceEnvironment(CSEnvironment::kCustomEnvironment);
  EXPECT_EQ(CSEnvironment::currentAPIURL(), cs.baseUrl() + "/v0.1");
  // The custom path stays in front of the version: the pair returns as it was set, not as the host
  // discovery answered.
  EXPECT_EQ(CSEnvironment::currentDownURL(), cs.baseUrl() + "/cdn/v0.1");
}

TEST_F(CSEnvironmentTest, MobileNetworkKeepsTheEnvironmentsOwnDownloadBase) {
  auto urls = distinctURLs();
  CSEnvironment::setConfiguredURLs(urls);
  // Creates the shared instance before monitoring starts, so that it exists when the network
  // status is announced.
  CSEnvironment::shareInstance();
  CSEnvironment::setServiceEnvironment(0);
  auto reachability = Reachability::shared();
  reachability->setStatus(Reachability::Status::ReachableViaWWAN);
  reachability->startMonitoring();
  settle();
  // The download address must follow environment 0 to dev.test, not the release host cdn.test.
  EXPECT_EQ(CSEnvironment::currentDownURL(), "https://dev.test/v0.1");
  EXPECT_EQ(CSEnvironment::sdkDefaultDownloadHost(), "https://dev.test/");
}

TEST_F(CSDiscoveryTest, AnswerForAnEarlierEnvironmentIsDropped) {
  const support::Gate released;
  std::promise<void> asked;
  cs.server().get("/v0.1/hosts", [&, released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    // A promise can be set only once, so this handler supports a single host-list request; a
    // second would throw std::future_error.
    asked.set_value();
    // Holds the answer back until the environment has changed, which fixes the order that the test
    // depends on.
    released.wait();
    response.contentType = "application/json";
    response.body = R"({"data": {"proxy": {"download": ")" + authority(proxy) + R"("}}})";
  });
  // Locals are destroyed in reverse order, so this goes before the promise that the handler holds
  // by reference, also when the ASSERT below returns early.
  const support::StopOnExit stopFirst(cs.server());
  // The held answer names an allowed host that responds, so only the change of environment can be
  // the reason for dropping it.
  proxy.respond("GET", "/", 200, "ok", "text/plain");
  // A fresh instance, made while on a wireless LAN.
  const auto urls = CSEnvironment::configuredURLs();
  CSEnvironment::resetForTesting();
  CSEnvironment::setConfiguredURLs(urls);
  Reachability::shared()->setStatus(Reachability::Status::ReachableViaWiFi);
  Reachability::shared()->startMonitoring();
  auto environment = CSEnvironment::shareInstance();
  const auto askedOnce = asked.get_future();
  // Waits until the request has reached the server, so discovery is certain to have begun under
  // the old environment. The zero wait only polls the future and does not block.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return askedOnce.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));

  auto changed = CSEnvironment::configuredURLs();
  // Every base was the loopback address until now; a separate host here makes the expected result
  // distinct from both the old base and the proxy.
  changed.CSServerDownBetaURLKey = "https://beta-down.test/";
  CSEnvironment::setConfiguredURLs(changed);
  CSEnvironment::setServiceEnvironment(4);
  released.open();
  settle();
  EXPECT_EQ(CSEnvironment::serverDownURL(), "https://beta-down.test/");
}

TEST_F(CSEnvironmentTest, UploadNoticeStartsAnExceptionLogRun) {
  auto environment = CSEnvironment::shareInstance();
  // Both names must give the same object, or the uploader set below would not be the one the
  // notice uses.
  EXPECT_EQ(environment->exceptionmManager(), CSException::exceptionManager());
  // Atomic because the uploader may run on the manager's queue while the test reads the count on
  // its own thread.
  std::atomic<int> uploads{0};
  environment->exceptionmManager()->setUploader(
      [&](const std::string&, const std::string&, const std::string&, plat::Error*) {
        ++uploads;
        return std::shared_ptr<CSDentry>();
      });
  // An output stream does not create missing folders, so without this the archive would silently
  // not be written.
  std::filesystem::create_directories(CSException::archiveFolder());
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // notice is posted. No record has been logged, so this archive is the only thing to upload and
  // the count must be 1.
  std::ofstream(CSException::archiveFolder() + "/waiting.zip") << "zip";
  plat::NotificationCenter::defaultCenter()->post(CSEnvironment::kUploadExceptionLogNotification);
  // The empty block returns after the run queued before it, so the count is final when read.
  environment->exceptionmManager()->queue()->sync([] {});
  EXPECT_EQ(uploads.load(), 1);
}

}  // namespace

TEST_F(CSEnvironmentTest, BasesTheCredentialRuleRefusesGiveNoSessionAddress) {
  const struct {
    std::string base;
    bool used;
  } cases[] = {
      {"https://cs.test/", true}, {"http://127.0.0.1:9/", true},        {"http://cs.test/", false},
      {"HTTP://CS.TEST/", false}, {"http://127.0.0.1.cs.test/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    CSEnvironment::setConfiguredURLs(allURLsAt(c.base));
    CSEnvironment::setServiceEnvironment(2);
    EXPECT_EQ(CSEnvironment::currentAPIURL().has_value(), c.used);
    EXPECT_EQ(CSEnvironment::currentDownURL().has_value(), c.used);
    EXPECT_EQ(CSDentry::getDownURLWithSession("secret-session", "d1", "", 0).has_value(), c.used);
    EXPECT_EQ(CSDentry::getResourceURLWithSession("secret-session", "a/b.png", 0).has_value(), c.used);
  }
}
