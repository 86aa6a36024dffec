#pragma once
// The fixture of the attachment transfer tests: a fresh sandbox and manual clock, the content
// service on 127.0.0.1 (which also answers the conversation and group session requests), the
// user's IM folders, and messages wired to a recording dispatcher and a live-message cache.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "contentservice/CSTestSupport.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSFile.h"
#include "im/sdk/conversation/IMSLiveMessageCache.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/shared/IMMessageDispatcher.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/dispatch/RunLoop.h"
#include "support/FileText.h"
#include "support/RunMainUntil.h"

namespace transfer_test {

namespace fs = std::filesystem;

inline void writeText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A mono 16-bit 8 kHz WAV holding a tone.
inline void writeWav(const std::string& path, std::size_t samples) {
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
  const std::string header = "RIFF" + le32(static_cast<std::uint32_t>(36 + data.size())) + "WAVEfmt " +
                             le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16) +
                             "data" + le32(static_cast<std::uint32_t>(data.size()));
  writeText(path, header + data);
}

// Records every status change the files post, as (status, progress).
class RecordingDispatcher : public IMMessageDispatcher {
 public:
  struct Post {
    std::int64_t status;
    double progress;
    const IMSFile* file;
  };
  std::function<void(const std::shared_ptr<IMSFile>&)> onPost;

  std::vector<Post> posts() const {
    const std::lock_guard lock(mutex_);
    return posts_;
  }
  // Whether the last post of this file told a settled status: a transfer sets its status before
  // it posts, from the transfer's own queue.
  bool postedSettled(const IMSFile& file) const {
    const std::lock_guard lock(mutex_);
    const auto last =
        std::find_if(posts_.rbegin(), posts_.rend(), [&](const Post& p) { return p.file == &file; });
    return last != posts_.rend() && last->status != IMSFileTransferStateRunning;
  }
  void clear() {
    const std::lock_guard lock(mutex_);
    posts_.clear();
  }

  void postFileStatusChange(const std::shared_ptr<IMSFile>& file, const Message&) override {
    {
      const std::lock_guard lock(mutex_);
      posts_.push_back({file->transmitStatus(), file->transmitProgress(), file.get()});
    }
    if (onPost) onPost(file);
  }
  void postConnectionStatusChange(std::int64_t) override {}
  void postForceOffLine() override {}
  void postMessageSend(const Message&) override {}
  void postMessageReceive(const Message&) override {}
  void postBatchMessageReceive(const Messages&, std::int32_t) override {}
  void postInboxMessageReceive(const Messages&, std::int32_t) override {}
  void postConversationMessageRead(const std::string&) override {}
  void postMessageUnreadAmountChange(const std::shared_ptr<IMSConversation>&) override {}
  void postRecallMessage(const Message&) override {}

 private:
  mutable std::mutex mutex_;
  std::vector<Post> posts_;
};

class IMSFileTransfer : public CSTest {
 protected:
  IMSFileTransfer() {
    IMSConversationContext::resetForTesting();
    auto& context = IMSConversationContext::current();
    context.userFolder = sandbox.path("im/user");
    context.temporaryFolder = sandbox.path("tmp/user");
    context.conversationLookup = [this](const std::string& id) -> std::optional<IMSConversationFacts> {
      if (id == "group-conv") return IMSConversationFacts{1, "g 1"};
      return IMSConversationFacts{0, ""};
    };
    cs.server().post("/conversations/([^/]+)/content/session", [this](const auto& request, auto& response) {
      std::lock_guard lock(mutex_);
      ++sessionRequests_;
      response.contentType = "application/json";
      response.body = plat::Value::dictionary(
                          {{"session", sessions_.at(std::min(sessionRequests_, sessions_.size()) - 1)},
                           {"file_path", "/im/" + request.matches[1] + "/files"},
                           {"img_path", "/im/pics"},
                           {"audio_path", "/im/audio"},
                           {"video_path", "/im/video"}})
                          .toJSON();
    });
    cs.server().post("/groups/([^/]+)/content/session", [this](const auto& request, auto& response) {
      std::lock_guard lock(mutex_);
      ++groupSessionRequests_;
      const auto& session = groupSessions_.at(std::min(groupSessionRequests_, groupSessions_.size()) - 1);
      response.contentType = "application/json";
      response.body =
          plat::Value::dictionary({{"session", session}, {"path", "/groups/" + request.matches[1]}}).toJSON();
    });
    sessionManager_ = std::make_shared<ZXUHttpRequestOperationManager>(cs.baseUrl() + "/");
  }
  ~IMSFileTransfer() override { IMSConversationContext::resetForTesting(); }

  // A message wired as the conversation wires it before a transfer.
  template <class T>
  std::shared_ptr<T> prepare(std::shared_ptr<T> message, const std::string& conversation = "c1") {
    message->conversationId = conversation;
    message->transfer().zxuSessionRequestManager = sessionManager_;
    message->transfer().zxuShareSessionRequestManager = sessionManager_;
    message->transfer().dispatcher = dispatcher;
    message->transfer().messageDbIdCache = cache;
    message->messageKey = conversation + "_1";
    return message;
  }
  template <class T>
  std::shared_ptr<T> received(const std::string& contentType, const std::string& body,
                              const std::string& conversation = "c1") {
    auto message = IMSMessage::messageWithText("Content-Type:" + contentType + "\r\n\r\n" + body);
    auto typed = std::dynamic_pointer_cast<T>(message);
    return typed ? prepare(typed, conversation) : nullptr;
  }

  // Settled once the status left running and its post was seen, so the posts can be read next.
  bool settled(const IMSFile& file) const {
    return support::runMainUntil([&] {
      return file.transmitStatus() != IMSFileTransferStateRunning && dispatcher->postedSettled(file);
    });
  }

  void setSessions(std::vector<std::string> sessions) {
    std::lock_guard lock(mutex_);
    sessions_ = std::move(sessions);
  }
  void setGroupSessions(std::vector<std::string> sessions) {
    std::lock_guard lock(mutex_);
    groupSessions_ = std::move(sessions);
    groupSessionRequests_ = 0;
  }
  std::size_t sessionRequests() {
    std::lock_guard lock(mutex_);
    return sessionRequests_;
  }

  std::string folder(const std::string& name) const { return sandbox.path("im/user/" + name); }

  std::shared_ptr<RecordingDispatcher> dispatcher = std::make_shared<RecordingDispatcher>();
  std::shared_ptr<IMSLiveMessageCache> cache = std::make_shared<IMSLiveMessageCache>();

 private:
  std::mutex mutex_;
  std::vector<std::string> sessions_{"s-1"};
  std::size_t sessionRequests_ = 0;
  std::vector<std::string> groupSessions_{"group-session"};
  std::size_t groupSessionRequests_ = 0;
  std::shared_ptr<ZXUHttpRequestOperationManager> sessionManager_;
};

inline const std::string kMd5 = "0123456789abcdef0123456789abcdef";

}  // namespace transfer_test
