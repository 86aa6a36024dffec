/*
 * Builds the world a download screen test runs in: a signed-in user, a settable amount of free
 * disk space, a listener on the usage event and a loopback file route that blocks. A test first
 * calls store(), which writes rows and drops the shared manager, and then open(), which pushes a
 * new screen over a manager that has read them. Results are read back through task(), table(),
 * groupKeys() and takeEvents(). Teardown opens the gate before it stops the server and undoes the
 * hooks that point into the fixture.
 */
#pragma once
// The download screen and its rows over the real download manager, signed in as uid 7, with
// tasks stored as rows before the manager reads them. Transfers go to the loopback server, which
// holds every file request until the test ends, so a resumed task stays running. The container
// hears the screen's usage events.

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/downloads/Download/DownloadViewController.h"
#include "elearning/downloads/Download/ElearningDownloadViewStartup.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/downloads/JWDownload/JWDownloadRecord.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/SharedInstance.h"
#include "support/Gate.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

// Hears the usage events as "<operate_name> <operate_param>".
class UsageListener : public KQPComponentBase {
 public:
  // The table is built once and chains to the base class's, so "heard:param:" can be found by name
  // alongside the inherited selectors.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<UsageListener>(
        &KQPComponentBase::classSelectors(), {{"heard:param:", &UsageListener::heard}});
    return table;
  }
  // The static table cannot be overridden, so this virtual leads a caller holding a base pointer
  // to the listener's own selectors.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value heard(const plat::Value&, const plat::Value& param) {
    events.push_back(param["operate_name"].stringValue() + " " + param["operate_param"].stringValue());
    return {};
  }
  std::vector<std::string> events;
};

class DownloadScreenTest : public ElearningScreenTest {
 protected:
  // Tests fill this by position, so the order of the fields matters. script1 is the label rows are
  // grouped under and script2 the row's title. The default uid is that of the signed-in user;
  // another uid stores a row that belongs to someone else.
  struct Task {
    std::string resource;
    int status;
    std::string script1;
    std::string script2;
    std::int64_t downSize = 0;
    std::int64_t fileSize = 0;
    std::string fileName = "a.mp4";
    std::string uid = "7";
  };

  DownloadScreenTest() {
    auto current = std::make_shared<UCCurrentUser>();
    auto user = std::make_shared<UCUser>();
    user->setUid(7);
    current->setUser(user);
    UCManager::setCurrentUser(current);
    // The source reads freeBytes at the time of the call, so a test can change the amount after
    // construction. It captures this, which is why the destructor takes it away again.
    JWDownloadManage::setFreeDiskSpaceSource([this] { return freeBytes; });
    elearningDownloadViewStartup();
    hearUsage();
    // The handler waits on its own copy of the gate, so release() depends on copies sharing one
    // state. Once let go it answers 503, so a held request never delivers a file.
    server.get("/files/(.*)", [gate = filesHeld_](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
      gate.wait();
      res.status = 503;
    });
  }
  // The gate opens first, as a handler still waiting on it could not return while the server
  // stops. Tasks are paused before the server and the manager go.
  ~DownloadScreenTest() override {
    release();
    JWDownloadManage::shareInstance()->pauseAllDownloadTask();
    server.stop();
    plat::SharedInstance<JWDownloadManage>::reset();
    JWDownloadManage::setFreeDiskSpaceSource(nullptr);
    KQPWendel::resetInstance();
  }

  // The container with the e-learning component (as the loopback setup declares it) and the
  // listener of the usage event.
  void hearUsage() {
    auto component = std::make_shared<KQPComponentBase>();
    component->setId(AppConfig::kComponentId);
    component->setJson(plat::Value::fromJSON(R"({"appid": "P1", "clientid": "C1", "appclient": "S3cr3t"})"));
    auto components = std::make_shared<KQPComponentManager>();
    components->registerComponent(component, AppConfig::kComponentId);
    components->registerComponent(listener, "test.listener");
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    KQPWendel::instance()->setProtocolManager(protocols);
    // The component id and selector given here must match the listener's registration and its
    // selector table, or takeEvents() stays empty.
    KQPWendel::instance()->registerEvent(DownloadViewController::kAnalyticsEvent, "test.listener",
                                         "heard:param:", true);
    // Drops a configuration made earlier, so that the next one is made with this container in
    // place.
    AppConfig::deleteInstance();
  }
  void release() { filesHeld_.open(); }

  // Stores the tasks as rows; the manager made next reads them.
  void store(const std::vector<Task>& tasks) {
    for (const auto& task : tasks) {
      JWDownloadRecord record;
      // Resource v1 of uid 7 gets the key v1_7, the form task() looks up.
      const std::string key = task.resource + "_" + task.uid;
      record.key = plat::Value(key);
      record.fileName = plat::Value(task.fileName);
      // The addresses are stored as the text of a JSON array with one entry, under the path the
      // blocking route answers.
      record.urls = plat::Value("[\"" + server.baseUrl() + "/files/" + task.fileName + "\"]");
      record.script1 = plat::Value(task.script1);
      record.script2 = plat::Value(task.script2);
      record.status = plat::Value(task.status);
      record.downSize = plat::Value(task.downSize);
      record.fileSize = plat::Value(task.fileSize);
      // A finished task needs a real file: v2 with 2048 bytes gets v2_7_a.mp4 in the finished
      // folder, filled with 2048 letters. The stream is a temporary, so the file is closed before
      // the row is saved.
      if (task.status == JWDownloadInfo::kStatusFinished) {
        const std::string path = JWDownloadInfo::finishedFolder() + "/" + key + "_" + task.fileName;
        std::filesystem::create_directories(JWDownloadInfo::finishedFolder());
        std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(task.fileSize), 'x');
        record.localPath = plat::Value(path);
      }
      ASSERT_TRUE(record.save());
    }
    plat::SharedInstance<JWDownloadManage>::reset();
  }
  static std::shared_ptr<JWDownloadInfo> task(const std::string& resource) {
    return JWDownloadManage::shareInstance()->getDownloadInfo_Key(resource + "_7");
  }
  void open() {
    screen = std::make_shared<DownloadViewController>();
    showPushed(screen);
  }
  std::shared_ptr<plat::TableView> table() const { return screen->downloadingTableView(); }
  // The outer list follows the sections and the inner lists their rows, so one comparison checks
  // both grouping and order.
  std::vector<std::vector<std::string>> groupKeys() const {
    std::vector<std::vector<std::string>> keys;
    for (const auto& group : screen->downloadingSectionArr()) {
      keys.emplace_back();
      for (const auto& info : group)
        keys.back().push_back(info->key);
    }
    return keys;
  }
  // Empties the list as it returns it, so an expectation sees just the events since the previous
  // call.
  std::vector<std::string> takeEvents() { return std::exchange(listener->events, {}); }

  std::shared_ptr<UsageListener> listener = std::make_shared<UsageListener>();
  std::shared_ptr<DownloadViewController> screen;
  std::int64_t freeBytes = 5LL * 1024 * 1024 * 1024;

 private:
  const support::Gate filesHeld_;
};
