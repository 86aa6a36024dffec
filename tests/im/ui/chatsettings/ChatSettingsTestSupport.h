/*
 * Runs the chat settings code against scripted replies and held work, so that a test decides what
 * the outside world answers and when. The fixture points the content service URLs at a local
 * server whose handlers draw replies from two queues, and installs a session provider that records
 * its calls and can be made to wait at a gate. HeldDownloads is separate from the fixture: it
 * collects download operations and moves no bytes itself. Replies must be queued before the
 * request they are meant for, and one mutex guards the queues and the recorded calls.
 */
#pragma once
// The chat settings' tests: the IM component's test world (resources, signed-in user 1001,
// manual clock, window), the content service on 127.0.0.1 with scripted list and delete answers,
// conversation sessions from a recording provider, and the IM user's file folder in the sandbox.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "contentservice/CSTestSupport.h"
#include "filetransfer/CommonFileTransmissionManager.h"
#include "im/ui/chatsettings/ChatSettingsScreens.h"
#include "im/ui/chatsettings/IMContactFileModel.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "platform/base/Value.h"
#include "platform/net/URLError.h"
#include "support/FakeContentService.h"
#include "support/Gate.h"

inline constexpr const char* kConv = "conv-1";
inline constexpr const char* kFolderPath = "/im/conv-1/files";
inline const std::string kMd5A = "0123456789abcdef0123456789abcdef";
inline const std::string kMd5B = "fedcba9876543210fedcba9876543210";

// One entry of a list answer.
inline plat::Value entry(const std::string& id, const std::string& name, std::uint64_t size,
                         const std::string& md5 = kMd5A, std::uint64_t owner = kMe,
                         const std::string& type = "1", std::uint64_t updateAt = 0) {
  // The digest and size sit one level down, under "inode", while the other values are top-level
  // keys. The casts pin one integer type, since std::uint64_t is unsigned long on some platforms
  // and unsigned long long on others.
  return plat::Value::dictionary(
      {{"dentry_id", id},
       {"name", name},
       {"type", type},
       {"uid", static_cast<unsigned long long>(owner)},
       {"update_at", static_cast<unsigned long long>(updateAt)},
       {"inode", plat::Value::dictionary({{"md5", md5}, {"size", static_cast<unsigned long long>(size)}})}});
}

// The file-transfer manager's downloads, held until the test moves them on.
class HeldDownloads : public ICommonFileContentService {
 public:
  // Starting only marks the operation as running. To finish a download, a test calls the stored
  // completion itself.
  struct Operation : ICommonFileDownloadOperation {
    std::string url, target;
    DownloadProgress progress;
    DownloadCompletion completion;
    bool executing = false;
    void start() override { executing = true; }
    void cancel() override {
      // Cancelling an operation that was not started, or was already cancelled, reports nothing.
      // The flag is cleared before the completion runs, so a completion that cancels again does
      // not get a second call.
      if (!executing) return;
      executing = false;
      completion(false, plat::makeURLError(plat::kURLErrorCancelled, url, "cancelled"));
    }
    bool isExecuting() const override { return executing; }
    std::int64_t statusCode() const override { return 200; }
  };
  std::string getDownURL(const std::string&, const std::string& dentryId, std::int64_t) override {
    return dentryId.empty() ? "" : "http://127.0.0.1:9/download?dentryId=" + dentryId;
  }
  std::shared_ptr<ICommonFileDownloadOperation> download(const std::string& url, const std::string& localPath,
                                                         const std::string&, std::int64_t,
                                                         DownloadProgress progress,
                                                         DownloadCompletion completion) override {
    auto operation = std::make_shared<Operation>();
    operation->url = url;
    operation->target = localPath;
    operation->progress = std::move(progress);
    operation->completion = std::move(completion);
    // Kept in call order and shared with the caller, so a test can still inspect an operation
    // after the caller has dropped it.
    operations.push_back(operation);
    return operation;
  }
  std::optional<CommonFileDentry> quickUploadByMd5(const CommonFileDentry&, const std::string&,
                                                   const std::string&, std::uint32_t, plat::Error*) override {
    // An empty result with the error left untouched; the two upload methods below answer the same
    // way.
    return std::nullopt;
  }
  std::optional<CommonFileDentry> upload(const CommonFileDentry&, const std::string&, const plat::Value&,
                                         const std::string&, const CommonUploadProgressBlock&,
                                         plat::Error*) override {
    return std::nullopt;
  }
  std::optional<CommonFileDentry> uploadWithData(const CommonFileDentry&, const plat::Data&,
                                                 const plat::Value&, const std::string&,
                                                 const CommonUploadProgressBlock&, plat::Error*) override {
    return std::nullopt;
  }
  // The running download's progress: `read` of `expected` bytes.
  void step(std::int64_t read, std::int64_t expected) {
    // Acts on the newest download, so at least one must have been requested. The same `read` goes
    // into both of the first two progress arguments: step(30, 100) reports 30, 30 and 100.
    auto& op = *operations.back();
    if (op.progress) op.progress(read, read, expected);
  }
  std::vector<std::shared_ptr<Operation>> operations;
};

class ChatSettingsTest : public ComponentTest {
 protected:
  void SetUp() override {
    // The base goes first because the lines below use the sandbox and the sdk object that the
    // fixture inherits.
    ComponentTest::SetUp();
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    sdk->folders.file = sandbox.path("im/1001/files");
    IMContactFileModel::sharedInstance().setSessionProvider(
        [this](const std::string& conversationId, bool refresh,
               plat::Error* error) -> std::optional<IMSEntityGroupSession> {
          {
            std::lock_guard lock(mutex);
            // Recorded before the gate, so a test can see that a held request has arrived. A
            // scripted error also returns from here, without waiting at the gate.
            sessionCalls.emplace_back(conversationId, refresh);
            if (sessionError) {
              if (error) *error = *sessionError;
              return std::nullopt;
            }
          }
          // The lock is released before this wait. Holding it here would block sessions() and the
          // answer helpers until the gate opens.
          sessionsGate.wait();
          std::lock_guard lock(mutex);
          IMSEntityGroupSession session;
          // Numbered by the calls recorded once the gate is passed: the first call alone gets
          // "s-1", while two calls that are both held get "s-2".
          session.session = "s-" + std::to_string(sessionCalls.size());
          session.filePath = kFolderPath;
          return session;
        });
    cs.server().get("/v0\\.1/dentries", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      answer(listAnswers, response);
    });
    cs.server().del("/v0\\.1/dentries/(.*)",
                    [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                      answer(deleteAnswers, response);
                    });
    installChatSettingsScreens();
  }
  void TearDown() override {
    // Let every answer in flight arrive before the shared objects go.
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
    // The session provider captures this fixture, so the shared model that holds it is reset
    // before the fixture is destroyed.
    IMContactFileModel::resetSharedInstance();
    CommonFileTransmissionManager::resetSharedInstance();
    ComponentTest::TearDown();
  }

  using Answer = std::pair<int, std::string>;
  // The next scripted answer; the last one stays for every later call.
  void answer(std::deque<Answer>& answers, LoopbackHttpResponse& response) {
    std::lock_guard lock(mutex);
    response.contentType = "application/json";
    if (answers.empty()) {
      // With nothing scripted, the reply is an empty JSON object and the status is left as the
      // server set it.
      response.body = "{}";
      return;
    }
    response.status = answers.front().first;
    response.body = answers.front().second;
    // With A and B queued, the requests get A, B, B and so on. If A has already been served as the
    // last one and B is added later, the next request still gets A and the one after it gets B.
    if (answers.size() > 1) answers.pop_front();
  }
  void answerList(std::vector<plat::Value> entries) {
    std::lock_guard lock(mutex);
    listAnswers.push_back(
        {200,
         plat::Value::dictionary({{"items", plat::Value(plat::Value::Array(std::move(entries)))}}).toJSON()});
  }
  void answerListError(const std::string& code, int status = 403) {
    std::lock_guard lock(mutex);
    // Errors share the queue with the lists, so a test can script a failure followed by a success
    // in that order.
    listAnswers.push_back({status, FakeContentService::errorBody(code)});
  }
  std::size_t requestCount(const std::string& method, const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& request : cs.requests())
      if (request.method == method && request.path.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  std::vector<std::pair<std::string, bool>> sessions() {
    std::lock_guard lock(mutex);
    return sessionCalls;
  }
  std::string folder() const { return sdk->folders.file; }
  static void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the method returns.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  FakeContentService cs;
  // Guards the two answer queues, sessionCalls and sessionError. It is not recursive, so code that
  // holds it must not call a helper that locks it.
  std::mutex mutex;
  std::deque<Answer> listAnswers;
  std::deque<Answer> deleteAnswers;
  std::vector<std::pair<std::string, bool>> sessionCalls;
  std::optional<plat::Error> sessionError;
  // While held, session requests wait for releaseSessions().
  void holdSessions() { sessionsGate.close(); }
  void releaseSessions() { sessionsGate.open(); }
  const support::Gate sessionsGate{true};
};
