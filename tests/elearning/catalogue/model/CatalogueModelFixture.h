#pragma once
// The catalogue models over a fresh e-learning core: services on the loopback server (main
// under "/main", job under "/job", project "P1"), the account "ann", localised texts as "<key>"
// in angle brackets, and server times read in UTC. A screen double records what it hears.

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/base/DateFormatter.h"
#include "platform/files/UserDefaults.h"
#include "support/Gate.h"

// What a screen hears of its models' calls: state, response class and mark, and whatever it
// reads from the model when it hears (`onReport`).
class CatalogueScreen : public appfw::MessageResponder {
 public:
  struct Report {
    appfw::MessageState state;
    std::string resClassName;
    long long markType;
  };
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override {
    auto* routine = asApiRoutine(message);
    reports.push_back({message.state(), routine ? routine->resClassName().value_or("") : "",
                       routine ? routine->markType() : 0});
    if (onReport) onReport(message);
  }
  std::vector<appfw::MessageState> states() const {
    std::vector<appfw::MessageState> out;
    for (const auto& report : reports)
      out.push_back(report.state);
    return out;
  }
  std::size_t finals() const {
    std::size_t n = 0;
    for (const auto& report : reports)
      if (report.state != appfw::MessageState::Sending) ++n;
    return n;
  }
  std::vector<Report> reports;
  std::function<void(appfw::Message&)> onReport;
};

class CatalogueModelTest : public ElearningCoreTest {
 protected:
  CatalogueModelTest() {
    serveFromLoopback();
    setAccount("ann");
    CatalogueModel::start();
    CatalogueServices::setLocalStringSource([](const std::string& key) { return "<" + key + ">"; });
    CatalogueServices::setServerTimeReader([](const std::string& text) -> std::optional<plat::Date> {
      std::string cleaned = text;
      for (auto at = cleaned.find('T'); at != std::string::npos; at = cleaned.find('T'))
        cleaned[at] = ' ';
      if (const auto zone = cleaned.find("+08:00"); zone != std::string::npos) cleaned.erase(zone, 6);
      return utc().dateFromString(cleaned.substr(0, 19));
    });
  }
  ~CatalogueModelTest() override {
    releaseHeld();
    CatalogueServices::reset();
  }

  // A GET answer whose first request is held until `releaseHeld()`: that load is still running
  // when the test does what it checks, however fast the server would answer. The test waits until
  // that request has reached the server before it starts the next.
  void respondHoldingFirst(const std::string& path, std::string body) {
    // The handler holds its own share of the gate: it may still return after the fixture went.
    server.get(path, [released = released_, held = heldCount_, body = std::move(body)](
                         const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      if (held->fetch_add(1) == 0) released.wait();
      response.contentType = "application/json";
      response.body = body;
    });
  }
  void releaseHeld() { released_.open(); }

  static plat::DateFormatter utc() {
    plat::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    formatter.setTimeZone("GMT");
    formatter.setLocaleIdentifier("en_US_POSIX");
    return formatter;
  }
  template <class M>
  std::shared_ptr<M> model() {
    return appfw::Model::modelWithObserver<M>(screen);
  }
  // The decoded query and form parameters of a request, without the routine's "app_id".
  static std::multimap<std::string, std::string> params(const LoopbackHttpRequest& request) {
    auto out = request.params;
    out.erase("app_id");
    return out;
  }

  std::shared_ptr<CatalogueScreen> screen = std::make_shared<CatalogueScreen>();

 private:
  const support::Gate released_;
  std::shared_ptr<std::atomic<int>> heldCount_ = std::make_shared<std::atomic<int>>(0);
};
