/*
 * Stands in for the chat cells' SDK and supplies the fixture that installs it. A call leaves a
 * line in a shared journal or a record in a list, and its answer comes at once, through the main
 * queue, or when the test gives it. The fixture makes the double the shared SDK after the base
 * set-up, takes it out before the base tear-down, and builds file messages whose local paths lie
 * in the double's folder.
 */
#pragma once
// The file and system-notice handlers' tests: a double of their SDK that records every transfer,
// permission and approval call, holds the state lookups until the test answers them, tells the
// handlers' observers the states the test emits, and answers approvals with scripted errors.

#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "filetransfer/CommonDowdloaderNotifyCenter.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/ui/chat/ChatCellSDK.h"
#include "platform/dispatch/DispatchQueue.h"

// The mutex guards the journal, the permission calls and the stored messages, which may be written
// from background queues. The public lists have no lock, so keep their use on one thread.
class FakeChatCellSDK : public ChatCellSDK {
 public:
  struct Lookup {
    std::vector<std::string> ids;
    std::vector<std::string> paths;
    BatchCompletion completion;
  };
  // The queue label is kept so that a test can tell where the permission was asked for.
  struct PermissionCall {
    std::uint64_t gid;
    bool refresh;
    std::string queue;
  };

  // Held weakly: registering does not keep an observer alive, and emit skips those that have gone.
  void addObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer) override {
    observers.push_back(observer);
  }
  void removeObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer) override {
    std::erase_if(observers, [&](const auto& held) { return held.lock() == observer; });
  }
  bool downloadWithDentryId(const std::string& dentryId, const std::string& session,
                            const std::string& localPath, const std::string& md5, std::int64_t fileBytes,
                            CommonDownloadSessionRefreshBlock refresh) override {
    note("download " + dentryId + " session=" + session + " path=" + localPath + " md5=" + md5 +
         " bytes=" + std::to_string(fileBytes) + (refresh ? " refresh" : ""));
    // Kept even when empty, so the blocks line up with the downloads in the order they were asked.
    refreshBlocks.push_back(std::move(refresh));
    return true;
  }
  void pauseDownloadWithDentryId(const std::string& dentryId) override { note("pause " + dentryId); }
  void batchGetCommonFileListWithDentryIdList(const std::vector<std::string>& ids,
                                              const std::vector<std::string>& paths,
                                              BatchCompletion completion) override {
    lookups.push_back({ids, paths, std::move(completion)});
  }
  std::string fileFolder() override { return folder; }
  std::optional<plat::Value> groupSharePermission(const IMSGroup& group, bool refresh) override {
    std::lock_guard lock(mutex);
    // Recorded in its own list and not in the journal, so it does not show up among calls().
    permissionCalls.push_back({group.groupId, refresh, plat::DispatchQueue::currentLabel()});
    // A refresh answers with the renewed session, a plain request with the stored one. If the
    // chosen one is unset there is no permission at all.
    const auto& session = refresh ? renewedSession : storedSession;
    if (!session) return std::nullopt;
    return plat::Value::dictionary({{"session", *session}});
  }
  void approveFriendRequest(const std::string& uri, bool accept, std::uint32_t friendGroup, Done success,
                            Failure failure) override {
    answer("friend " + uri + (accept ? " agree" : " refuse") + " group " + std::to_string(friendGroup),
           std::move(success), std::move(failure));
  }
  void approveGroupInvitation(std::uint64_t gid, bool accept, Done success, Failure failure) override {
    answer("invitation " + std::to_string(gid) + (accept ? " agree" : " refuse"), std::move(success),
           std::move(failure));
  }
  void approveMember(std::uint64_t gid, const std::string& uri, bool accept, Done success,
                     Failure failure) override {
    answer("member " + std::to_string(gid) + " " + uri + (accept ? " agree" : " refuse"), std::move(success),
           std::move(failure));
  }
  bool updateMessage(const std::shared_ptr<IMSMessage>& message) override {
    // The note must come before the lock below: note() takes the same mutex, which cannot be
    // locked twice by one thread.
    note(std::string("store operated=") + (message->ext["operated"].boolValue() ? "yes" : "no"));
    std::lock_guard lock(mutex);
    // Added even when the update is then refused, so stored() lists what was offered to the store.
    updated.push_back(message);
    return !refuseUpdates;
  }
  std::vector<std::shared_ptr<IMSMessage>> getAllPictureMessage(const std::string& conversationId) override {
    note("pictures " + conversationId);
    return pictures;
  }
  bool deleteMessage(const std::shared_ptr<IMSMessage>& message) override {
    // Logged before the answer, so refused deletes are counted too. The label shows which queue
    // the delete ran on.
    note("delete " + std::to_string(message->msgId) + " on " + plat::DispatchQueue::currentLabel());
    return !refuseDeletes;
  }
  // The store refuses every delete, or every update (as a full disk does).
  std::atomic<bool> refuseDeletes{false};
  std::atomic<bool> refuseUpdates{false};
  // Answered by the test with answerRecall.
  void recallMessage(const std::shared_ptr<IMSMessage>& message, Done success, Done failure) override {
    note("recall " + std::to_string(message->msgId));
    recalls.push_back({std::move(success), std::move(failure)});
  }
  void deleteGroupShareFile(std::uint64_t groupId, const std::string& dentryId,
                            DeleteCompletion completion) override {
    note("delete share " + std::to_string(groupId) + " " + dentryId);
    // Answers inside the call, with a default-made error, so there is nothing for the test to
    // release.
    completion(plat::Error());
  }
  void deleteContactFile(const std::string& conversationId, const std::string& dentryId,
                         DeleteCompletion completion) override {
    note("delete exchanged " + conversationId + " " + dentryId);
    completion(plat::Error());
  }
  bool isNetworkReachable() override { return reachable; }

  // Runs the waiting recalls' success or failure blocks on the main queue.
  void answerRecall(bool succeeded) {
    // The waiting list is emptied first, so a recall made in reply waits for the next answer. The
    // blocks are only queued here; the test has to pump the main queue to see their effect.
    auto waiting = std::move(recalls);
    recalls.clear();
    for (auto& recall : waiting)
      plat::DispatchQueue::main()->async(
          [recall, succeeded] { succeeded ? recall.first() : recall.second(); });
  }
  std::vector<std::shared_ptr<IMSMessage>> stored() {
    std::lock_guard lock(mutex);
    return updated;
  }

  // Answers the waiting lookups, each with one entry of the state (a missing state answers an
  // empty list).
  void answerLookups(std::optional<CommonFileDownloadState> state, std::int64_t size = 0) {
    // Taken out before any completion runs, because a completion may ask again, and adding to the
    // list being walked would break the loop.
    auto waiting = std::move(lookups);
    lookups.clear();
    for (auto& lookup : waiting) {
      std::vector<CommonFileInfo> answer;
      if (state) {
        CommonFileInfo info;
        // Only the first id and path of a lookup are answered: one for d1 and d2 gets an entry for
        // d1 alone. With a state given, a lookup must therefore hold at least one of each.
        info.dentryId = lookup.ids.front();
        info.localPath = lookup.paths.front();
        info.size = size;
        info.downloadState = *state;
        answer.push_back(info);
      }
      lookup.completion(answer);
    }
  }
  // Tells every live observer, as the downloader does on the main queue.
  void emit(const std::string& dentryId, CommonFileDownloadState state, double progress = 0,
            std::int64_t size = 0) {
    CommonFileInfo info;
    info.dentryId = dentryId;
    info.size = size;
    info.downloadState = state;
    info.downloadProgress = progress;
    // Walks a copy, so an observer may add or remove itself while it is being told. The calls run
    // directly on the caller's thread.
    for (const auto& held : std::vector(observers))
      if (const auto observer = held.lock()) observer->onCommonFileDownloadStateChanged(info);
  }
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex);
    return journal;
  }
  std::vector<PermissionCall> permissions() {
    std::lock_guard lock(mutex);
    return permissionCalls;
  }
  // Takes the mutex itself, so never call it with the lock held.
  void note(const std::string& what) {
    std::lock_guard lock(mutex);
    journal.push_back(what);
  }

  std::string folder;
  std::vector<std::weak_ptr<ICommonDownloaderObserver>> observers;
  std::vector<Lookup> lookups;
  std::vector<CommonDownloadSessionRefreshBlock> refreshBlocks;
  std::optional<std::string> storedSession;
  std::optional<std::string> renewedSession;
  // The code the next approvals fail with; empty: they succeed.
  std::string approvalError;
  std::vector<std::shared_ptr<IMSMessage>> pictures;
  std::vector<std::pair<Done, Done>> recalls;
  bool reachable = true;

 private:
  void answer(const std::string& what, Done success, Failure failure) {
    note(what);
    // The code is copied when the approval is asked, so changing approvalError afterwards affects
    // only later approvals.
    const auto code = approvalError;
    plat::DispatchQueue::main()->async([=] {
      if (code.empty())
        success();
      else
        failure(HTTPOperationHelper::errorWithCode(code));
    });
  }

  std::mutex mutex;
  std::vector<std::string> journal;
  std::vector<PermissionCall> permissionCalls;
  std::vector<std::shared_ptr<IMSMessage>> updated;
};

// The base for tests that need the SDK double. The double exists from construction on, so a test
// can script it at any point after SetUp.
class ChatCellTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    // The sandbox path is asked for only after the base set-up has run, and the folder is complete
    // before the double becomes the shared SDK.
    cells->folder = sandbox.path("im/1001/files");
    std::filesystem::create_directories(cells->folder);
    ChatCellSDK::setShared(cells);
  }
  void TearDown() override {
    ChatCellSDK::setShared(nullptr);
    ChatTest::TearDown();
  }

  // Writes the text to the path; answers the path.
  static std::string write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the file is fully written when
    // the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A file message of the conversation; its local copy holds `content` when given.
  std::shared_ptr<IMSFileMessage> fileMessage(const std::string& conversationId, const std::string& dentryId,
                                              const std::string& name,
                                              const std::optional<std::string>& content = std::nullopt,
                                              std::uint64_t sender = 2002,
                                              std::shared_ptr<IMSFileMessage> message = nullptr) {
    // A caller may pass its own message object, such as one of a derived type; otherwise a plain
    // file message is made. No message id is set here, so tests that check ids set one.
    if (!message) message = std::make_shared<IMSFileMessage>();
    message = from(sender, message);
    message->conversationId = conversationId;
    message->status = IMSMessageStatusDone;
    // The file gets a raw pointer to its message, so it is made only once the final message object
    // is settled.
    message->file = std::make_shared<IMSFile>(message.get());
    message->file->name = name;
    message->file->dentryId = dentryId;
    message->file->md5 = "0123456789abcdef0123456789abcdef";
    message->file->size = 4096;
    // All files share one md5, and the file id at the end keeps their paths apart: the md5, a
    // dash, then d1 for file d1.
    message->file->localPath = cells->folder + "/" + message->file->md5 + "-" + dentryId;
    if (content) write(message->file->localPath, *content);
    // The transfer state follows the local copy: done when content was written, even an empty
    // text, and waiting when none was given.
    message->file->setTransmitStatus(content ? IMSFileTransferStateDone : IMSFileTransferStateWaiting);
    return message;
  }

  std::shared_ptr<FakeChatCellSDK> cells = std::make_shared<FakeChatCellSDK>();
};
