// A process killed in the middle of a stream of received messages must leave a database that
// opens, passes the integrity check, holds every add that had returned, and holds each message
// with its inbox record or neither (an arrival without its record is fetched again by the
// catch-up; a record without its message would be lost).
//
// The parent runs this same test program again as a child limited to IMDbCrashChild, which adds
// messages forever and reports each add that returned on a pipe; the parent kills it with
// SIGKILL after a while and examines the file.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>

#include "im/db/IMDbTestSupport.h"
#include "support/RunMainUntil.h"

extern char** environ;

using namespace imdb;

namespace {
constexpr const char* kDocPathVariable = "CAMPUS_IMDB_CRASH_DOC";
constexpr int kReportFd = 3;
constexpr const char* kConversation = "crash";
}  // namespace

TEST(IMDbCrashChild, AddsUntilKilled) {
  const char* docPath = std::getenv(kDocPathVariable);
  if (!docPath) GTEST_SKIP() << "runs only as the child of IMDbCrash";
  auto manager = std::make_shared<IMMsgDataBaseManager>();
  manager->setupDatabase(docPath);
  IMChatMsgDao messages;
  messages.setDatabaseSource(manager);
  for (std::uint64_t time = 1; time < 1'000'000; ++time) {
    auto message = textMessage(kConversation, time, false);
    bool inboxStored = false;
    if (!messages.conv_addReceivedMessage(*message, conversationOf(kConversation),
                                          IMSInboxMessage{time, time}, inboxStored) ||
        !inboxStored)
      continue;
    const std::string line = std::to_string(time) + "\n";
    if (write(kReportFd, line.data(), line.size()) < 0) return;
  }
}

TEST(IMDbCrash, AKilledWriterLeavesASoundFileWithEveryReturnedAdd) {
  TempSandbox sandbox;
  const std::string docPath = sandbox.path("Documents/crash-user");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Closed first: the read end may itself be the report descriptor's number.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
  std::vector<std::string> environment = {std::string(kDocPathVariable) + "=" + docPath};
  for (char** entry = environ; *entry; ++entry)
    environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (auto& entry : environment)
    envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = "campus_im_db_tests";
  std::string filter = "--gtest_filter=IMDbCrashChild.AddsUntilKilled";
  char* argv[] = {program.data(), filter.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);

  // Let a few hundred adds return, then kill the writer wherever it is.
  std::string reported;
  std::size_t lines = 0;
  bool ended = false;
  char buffer[4096];
  support::runMainUntil(
      support::Pump::OtherProgram,
      [&] {
        pollfd ready{fds[0], POLLIN, 0};
        if (poll(&ready, 1, 0) > 0) {
          const ssize_t n = read(fds[0], buffer, sizeof buffer);
          if (n <= 0) ended = true;
          if (n > 0) reported.append(buffer, static_cast<std::size_t>(n));
        }
        lines = static_cast<std::size_t>(std::count(reported.begin(), reported.end(), '\n'));
        return ended || lines >= 300;
      },
      std::chrono::seconds(60));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    reported.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
  ASSERT_GE(lines, 300u) << "the writer did not get going in time";

  std::set<std::int64_t> returned;
  for (std::size_t start = 0, end; (end = reported.find('\n', start)) != std::string::npos; start = end + 1)
    returned.insert(std::stoll(reported.substr(start, end - start)));

  auto db = openFile(docPath + "/db/IMMsg.db");
  ASSERT_TRUE(db);
  EXPECT_EQ(db->executeScalar("PRAGMA integrity_check")->stringValue(), "ok");
  std::set<std::int64_t> stored;
  const auto rows = db->executeQuery("select time from Msg_0_crash");
  ASSERT_TRUE(rows);
  for (const auto row : *rows)
    stored.insert(row["time"].integerValue());
  for (const auto time : returned)
    ASSERT_TRUE(stored.contains(time)) << "add " << time << " returned but is gone";
  std::set<std::int64_t> recorded;
  const auto inbox = db->executeQuery("select inboxMessageId from inbox");
  ASSERT_TRUE(inbox);
  for (const auto row : *inbox)
    recorded.insert(row["inboxMessageId"].integerValue());
  EXPECT_EQ(recorded, stored) << "a message and its inbox record were stored apart";
  // Each add and its recent-row count went in together or not at all.
  EXPECT_EQ(
      db->executeScalar("select unreadMessageAmount from RecentConversationInfo where conversationID='crash'")
          ->integerValue(),
      static_cast<std::int64_t>(stored.size()));
  db.reset();

  auto manager = std::make_shared<IMMsgDataBaseManager>();
  EXPECT_TRUE(manager->setupDatabase(docPath));
  IMChatMsgDao messages;
  messages.setDatabaseSource(manager);
  auto next = textMessage(kConversation, 2'000'000, false);
  EXPECT_TRUE(messages.conv_addMessage(*next, conversationOf(kConversation)));
}
