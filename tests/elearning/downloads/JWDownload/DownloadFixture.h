#pragma once
// The download manager over a fresh sandbox, signed in as uid 7, with a loopback server that
// serves files (with byte ranges), can hold a request until the test lets it go, and answers the
// error reporter's calls.

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/video/errors/VideoErrReportCenter.h"
#include "platform/base/SharedInstance.h"
#include "platform/files/Sandbox.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Window.h"
#include "support/Gate.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCUser.h"

class DownloadTest : public ElearningCoreTest {
 protected:
  DownloadTest() {
    serveFromLoopback();
    signInAs(7);
    plat::Reachability::shared()->startMonitoring();
    window->makeKeyAndVisible();
    VideoErrReportCenter::setDnsTraceAddressFormat(server.baseUrl() + "/getdns.php");
    JWDownloadManage::setFreeDiskSpaceSource([] { return std::int64_t{1} << 40; });
    server.get("/getdns.php", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) { res.body = "{}"; });
    server.get("/files/(.*)",
               [this](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) { serve(req, res); });
    for (const char* name :
         {JWDownloadManage::kArrayChangeNotification, JWDownloadManage::kMsgCenterNotification,
          JWDownloadManage::kSMsgCenterNotification})
      plat::NotificationCenter::defaultCenter()->addObserver(name, [this](const plat::Notification& n) {
        ++posted[n.name];
        if (n.name == JWDownloadManage::kMsgCenterNotification) lastFinishInfo = n.userInfo;
      });
  }
  ~DownloadTest() override {
    // A transfer still on its way may reach the server after the test: its handlers use this
    // fixture's members, which go before the base class's server does.
    release();
    JWDownloadManage::shareInstance()->pauseAllDownloadTask();
    server.stop();
    plat::SharedInstance<JWDownloadManage>::reset();
  }

  static void signInAs(std::uint64_t uid) {
    auto current = std::make_shared<UCCurrentUser>();
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  static std::shared_ptr<JWDownloadManage> manager() { return JWDownloadManage::shareInstance(); }
  // A new process: the manager is made again from the stored rows.
  static void restart() {
    manager()->pauseAllDownloadTask();
    plat::SharedInstance<JWDownloadManage>::reset();
  }

  static std::string bytes(std::size_t size, char seed = 'a') {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i)
      text[i] = static_cast<char>(seed + i % 23);
    return text;
  }
  // A file under /files/<path>; a held path waits for release() before it answers.
  void addFile(const std::string& path, std::string body, std::string type = "video/mp4") {
    std::lock_guard lock(mutex_);
    files_[path] = {std::move(body), std::move(type)};
  }
  void hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (!releasedAll_) held_.emplace(path, support::Gate());
  }
  void release() {
    std::lock_guard lock(mutex_);
    for (const auto& entry : held_)
      entry.second.open();
    held_.clear();
    releasedAll_ = true;
  }
  std::string url(const std::string& path) const { return server.baseUrl() + "/files/" + path; }

  bool waitFor(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, done);
  }
  // Lets pending callbacks arrive (to see that nothing else happens).
  // How many answers the file handler has let go (a held one once released).
  std::size_t answered() {
    std::lock_guard lock(mutex_);
    return answered_;
  }
  std::size_t requestsFor(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : server.requests())
      if (request.method == "GET" && request.path == "/files/" + path) ++count;
    return count;
  }
  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string finishedPath(const std::string& name) {
    return JWDownloadInfo::finishedFolder() + "/" + name;
  }
  static std::string partialPath(const std::string& name) {
    return JWDownloadInfo::tempFolder() + "/" + name + ".download";
  }
  static int storedStatus(const std::string& key) {
    const auto record = JWDownloadRecord::firstWithKey(key);
    return record ? record->status.intValue() : -100;
  }

  std::map<std::string, int> posted;
  plat::Value lastFinishInfo;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();

 private:
  struct File {
    std::string body;
    std::string type;
  };
  void serve(const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
    const std::string path = req.matches.at(1);
    support::Gate gate{true};
    {
      std::lock_guard lock(mutex_);
      if (const auto found = held_.find(path); found != held_.end()) gate = found->second;
    }
    gate.wait();
    std::lock_guard lock(mutex_);
    ++answered_;
    const auto file = files_.find(path);
    if (file == files_.end()) {
      res.status = 404;
      res.body = "missing";
      return;
    }
    res.contentType = file->second.type;
    res.body = file->second.body;
    // The server library cuts a requested range out of the whole body and adds "Content-Range";
    // the status is the handler's.
    if (req.hasHeader("Range")) res.status = 206;
  }

  std::mutex mutex_;
  std::map<std::string, File> files_;
  std::map<std::string, support::Gate> held_;
  bool releasedAll_ = false;
  std::size_t answered_ = 0;
};
