#pragma once
// The publishing suites: the microblog model fixture (upload sessions the test queues, a fake
// content service) with the microblog service on a loopback server that creates posts, forwards
// and votes, a window for the messages, and a record of the send notifications.

#include <gtest/gtest.h>

#include <set>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroblogModelFixture.h"
#include "social/microblog/publish/MicroblogSendManager.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "support/LoopbackHttpServer.h"
#include "uikit/QYVMessageHud.h"

// One notification as the lists saw it.
struct SendNotice {
  std::string name;
  std::shared_ptr<UIMicroblogInfo> post;
  std::int64_t type = -1;  // the post's state when it was posted
  std::string id;          // the post's id then (the deleted id for a deletion)
  std::string rootBlogId;  // forwards
};

class PublishTest : public MicroblogModelTest {
 protected:
  PublishTest() {
    window->makeKeyAndVisible();
    MicroblogServiceHosts hosts;
    const std::string host = server.baseUrl() + "/";
    hosts.development = hosts.debug = hosts.beta = hosts.qa = hosts.overseas = hosts.customer =
        hosts.production = host;
    MicroblogServiceManager::setServiceHosts(hosts);
    signIn(7);
    setNow(2026, 3, 1, 10, 0, 0);
    const auto center = plat::NotificationCenter::defaultCenter();
    for (const char* name : {mb_notification::kAddNewMicroBlog, mb_notification::kAddNewForward,
                             mb_notification::kDeleteMicroBlog})
      tokens.push_back(center->addObserver(name, [this](const plat::Notification& n) { note(n); }));
    answerCreates();
    server.post("/v0.1/reposts", [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
      const auto body = plat::Value::fromJSON(request.body);
      response.contentType = "application/json";
      response.body = plat::Value::dictionary({{"id", "fw-" + body["id"].stringValue()},
                                               {"content", body["content"]},
                                               {"scope_id", body["scope_id"]},
                                               {"scope_type", body["scope_type"]},
                                               {"root_status", 1}})
                          .toJSON();
    });
    server.respond("POST", "/v0.1/votes", 200, R"({"id": "vote-1", "title": "t"})");
    manager = MicroblogSendManager::sendMangerWithOrgId(3, 4);
  }
  ~PublishTest() override {
    for (const auto& token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
    plat::RunLoop::runUntilIdle();
    MicroblogSendManager::resetRegistry();
  }

  // Creations answer "m<n>" with the text and scope sent; those named in `failing` (1-based,
  // in arrival order) fail with a server code.
  void answerCreates(std::set<int> failing = {}) {
    server.post("/v0.1/microblogs",
                [this, failing](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
                  const int inFlight = ++creating;
                  maxCreating = std::max(maxCreating.load(), inFlight);
                  const int number = ++creates;
                  const auto body = plat::Value::fromJSON(request.body);
                  response.contentType = "application/json";
                  if (failing.contains(number)) {
                    response.status = 400;
                    response.body = R"({"code": "MBLOG/REFUSED", "message": "refused"})";
                  } else {
                    response.body = plat::Value::dictionary({{"id", "m" + std::to_string(number)},
                                                             {"content", body["content"]},
                                                             {"scope_id", body["scope_id"]},
                                                             {"scope_type", body["scope_type"]}})
                                        .toJSON();
                  }
                  --creating;
                });
  }

  void note(const plat::Notification& n) {
    SendNotice notice;
    notice.name = n.name;
    if (n.name == mb_notification::kAddNewForward) {
      notice.post = n.object[mb_notification::kForwardInfoKey].as<UIMicroblogInfo>();
      notice.rootBlogId = n.object[mb_notification::kRootBlogIdKey].stringValue();
    } else if (n.name == mb_notification::kDeleteMicroBlog) {
      notice.id = n.object.as<MicroblogNotificationObject>()->microblogID;
    } else {
      notice.post = n.object.as<UIMicroblogInfo>();
    }
    if (notice.post) {
      notice.type = notice.post->type;
      notice.id = notice.post->microblog.microBlogID;
    }
    notices.push_back(notice);
  }
  // Notices of one name, with the post's state at the time.
  std::vector<SendNotice> noticed(const std::string& name) const {
    std::vector<SendNotice> out;
    for (const auto& n : notices)
      if (n.name == name) out.push_back(n);
    return out;
  }
  // Waits until `count` notices with the state have arrived.
  bool waitForStates(std::int64_t type, std::size_t count) {
    return support::runMainUntil([&] {
      std::size_t seen = 0;
      for (const auto& n : notices)
        seen += n.type == type ? 1 : 0;
      return seen >= count;
    });
  }

  std::vector<LoopbackHttpRequest> requestsTo(const std::string& path) const {
    std::vector<LoopbackHttpRequest> out;
    for (const auto& r : server.requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  std::string hudText() const {
    const auto hud = QYVMessageHud::instance()->findHud();
    if (!hud) return "";
    return hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText();
  }

  static plat::Image picture(std::uint8_t shade = 10) {
    return plat::Image::fromPixels(4, 6, plat::Data(4 * 6 * 4, shade), 2);
  }
  static void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A mono 16-bit WAV at 8 kHz of a short tone.
  static void writeWav(const std::string& path, std::size_t samples = 1600) {
    std::string data;
    for (std::size_t i = 0; i < samples; ++i) {
      const auto sample = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.3));
      data += static_cast<char>(sample & 0xFF);
      data += static_cast<char>((sample >> 8) & 0xFF);
    }
    const auto le32 = [](std::uint32_t v) {
      std::string s;
      for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
      return s;
    };
    const auto le16 = [](std::uint16_t v) {
      return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    writeFile(path, "RIFF" + le32(static_cast<std::uint32_t>(36 + data.size())) + "WAVEfmt " + le32(16) +
                        le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16) + "data" +
                        le32(static_cast<std::uint32_t>(data.size())) + data);
  }
  std::shared_ptr<MicroblogAudio> recording() {
    auto audio = std::make_shared<MicroblogAudio>();
    audio->filePath = MicroBlogComponentHelper::audioDirectoryPath() + "/clip.wav";
    audio->duration = 200;
    writeWav(audio->filePath);
    return audio;
  }
  // Sessions for the uploads to come.
  void queueSessions(int count) {
    for (int i = 0; i < count; ++i)
      sessions->queue(7, "s-1", "/mb/7");
  }
  static MicroblogServiceInfo circle(std::uint64_t id, const std::string& uuid, const std::string& name) {
    MicroblogServiceInfo info;
    info.serviceId = id;
    info.serviceType = "2";
    info.serviceUUid = uuid;
    info.serviceName = name;
    return info;
  }
  static MicroblogVoteInfo textVote() {
    MicroblogVoteInfo vote;
    vote.title = "lunch?";
    vote.item_type = 0;
    MicroblogVoteItem a, b;
    a.item_text = "yes";
    b.item_text = "no";
    vote.items = {a, b};
    return vote;
  }

  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  LoopbackHttpServer server;
  std::atomic<int> creates{0};
  std::atomic<int> creating{0};
  std::atomic<int> maxCreating{0};
  std::vector<plat::NotificationCenter::Token> tokens;
  std::vector<SendNotice> notices;
  std::shared_ptr<MicroblogSendManager> manager;
};
