// The queue of log contexts and its index file "logContexts.json".
#include <gtest/gtest.h>

#include "social/appsetting/abnormallog/AbnormalLogFixture.h"

namespace {

using plat::Value;

// Runs the store directly, without an upload. A test changes the queue, then compares what memory
// holds with what the index file holds, and restart() shows what a later process would find. The
// console lines tell which path the store took where the result alone would not.
class ContextStore : public AbnormalLogTest {
 protected:
  // A store as a new process makes it over the folder.
  std::shared_ptr<AppAbnormalLogContextMgr> restart() {
    // Without the reset the shared store would come back with its queue still in memory, and
    // reading the index file would go untested.
    AppAbnormalLogContextMgr::resetShared();
    auto store = AppAbnormalLogContextMgr::sharedInstance();
    store->setFolderPathOfLogContextSave(folder);
    // A log carries only a file name; this callback supplies the full path, which the store needs
    // to delete an archive.
    store->setLogRunTimeEnv(
        [this](const AppAbnormalLog& log) { return AppAbnormalLogRTEnv{archive(log.logFileName)}; });
    return store;
  }
  // The whole line has to match, including the trailing space that some of the messages end with.
  bool said(const std::string& line) {
    const auto lines = console.consoleLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(ContextStore, TheQueueSurvivesARestartInOrder) {
  auto store = restart();
  EXPECT_TRUE(store->arrayLogContext().empty());
  EXPECT_TRUE(said("异常log索引文件 找不到"));
  EXPECT_TRUE(said("创建空的 _arrayLogContext"));
  store->addLog(context("A", "a.zip").log);
  EXPECT_EQ(indexFile().size(), 1u) << "the first change writes the file";
  store->loadLogContext(context("B", "b.zip", "m-2"));
  AppAbnormalLogContext c = context("C", "c.zip");
  c.uploadFailCount = 3;
  store->loadLogContext(c);

  // This copy is compared after the restart by value, so B's message id and C's fail count of 3
  // have to survive as well as the order.
  const auto before = store->arrayLogContext();
  store = restart();
  EXPECT_EQ(store->arrayLogContext(), before);
  EXPECT_EQ(logIds(store->arrayLogContext()), (std::vector<std::string>{"A", "B", "C"}));
  // Every object has exactly the three keys, with the environment of the moment it was queued.
  const Value index = indexFile();
  const Value first = index[std::size_t{0}];
  EXPECT_EQ(first.keys(), (std::vector<std::string>{"localEnv", "log", "uploadFailCount"}));
  EXPECT_EQ(first["localEnv"]["os_ver"], "iOS 10.3.1");
  // Only the log of A was handed to addLog, so the store recorded the environment itself. The
  // "WIFI" that context() fills in was never passed on.
  EXPECT_EQ(first["localEnv"]["network_type"], "WWAN") << "the monitor has not started: nothing is reachable";
  EXPECT_EQ(first["log"], Value::dictionary({{"logId", "A"}, {"str_msgId", ""}, {"logFileName", "a.zip"}}));
  EXPECT_EQ(index[std::size_t{2}]["uploadFailCount"], 3);
}

TEST_F(ContextStore, ADamagedIndexStartsEmptyAndIsRewrittenAtTheNextChange) {
  struct Case {
    const char* content;
    const char* line;
  };
  // An empty file is reported like a missing one, broken JSON as a format error, and valid JSON
  // that is not an array only by the line about the new empty queue.
  for (const Case& k : {Case{"", "异常log索引文件 找不到"}, Case{"{not json", "异常log索引文件格式错误"},
                        Case{R"({"log": 1})", "创建空的 _arrayLogContext"}}) {
    // Lines of the previous round would otherwise satisfy the checks of this one.
    console.clear();
    std::ofstream(folder + "/logContexts.json") << k.content;
    auto store = restart();
    EXPECT_TRUE(store->arrayLogContext().empty()) << k.content;
    EXPECT_TRUE(said(k.line)) << k.content;
    EXPECT_TRUE(said("创建空的 _arrayLogContext")) << k.content;
    store->addLog(context("A", "a.zip").log);
    const Value index = indexFile();
    ASSERT_TRUE(index.isArray()) << k.content;
    EXPECT_EQ(index.size(), 1u) << k.content;
  }
}

TEST_F(ContextStore, UpdateOrInsertKeepsThePosition) {
  auto store = restart();
  for (const char* id : {"A", "B", "C"})
    store->loadLogContext(context(id, std::string(id) + ".zip"));
  AppAbnormalLogContext b = context("B", "B.zip", "m-9");
  b.uploadFailCount = 1;
  // B is found by its logId and replaced where it stands, although its file name, message id and
  // fail count have all changed. An unknown id such as D is appended instead, with a console line.
  store->saveLogContext(b);
  EXPECT_EQ(logIds(store->arrayLogContext()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(store->arrayLogContext()[1], b);
  const Value index = indexFile();
  EXPECT_EQ(index[std::size_t{1}]["log"]["str_msgId"], "m-9");
  EXPECT_FALSE(said("保存／更新异常log时 (B)，它已经不存在"));

  store->saveLogContext(context("D", "D.zip"));
  EXPECT_EQ(logIds(store->arrayLogContext()), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_TRUE(said("保存／更新异常log时 (D)，它已经不存在"));
  // Replacing alone never appends.
  EXPECT_FALSE(store->replaceLogContext(context("E", "E.zip")));
  EXPECT_EQ(store->arrayLogContext().size(), 4u);
}

TEST_F(ContextStore, RemovalAndArchivingTreatTheArchiveAsAsked) {
  auto store = restart();
  store->loadLogContext(context("A", "a.zip"));
  store->loadLogContext(context("B", "b.zip"));
  writeArchive("a.zip", "A");
  writeArchive("b.zip", "B");
  writeArchive("x.zip", "X");
  // The list is a copy, so all[1] is still B after A has left the queue.
  const auto all = store->allLog();

  // Archiving takes the log out of the queue but leaves its file on the disk; removeLog with true
  // deletes the file too.
  store->archivesLog(all[0]);
  EXPECT_TRUE(exists("a.zip"));
  EXPECT_TRUE(said("归档异常log (A)"));
  EXPECT_TRUE(said("删除异常log，A"));
  EXPECT_TRUE(said("不删除异常log文件 a.zip "));

  store->removeLog(all[1], true);
  EXPECT_FALSE(exists("b.zip"));
  EXPECT_TRUE(store->arrayLogContext().empty());
  EXPECT_EQ(all.size(), 2u) << "a list taken before keeps every log";

  AppAbnormalLog stray = context("X", "x.zip").log;
  // X was never queued, yet its file is deleted: the missing entry is only reported. The second
  // call finds no file either, and reports that without failing.
  store->removeLog(stray, true);
  EXPECT_FALSE(exists("x.zip"));
  EXPECT_TRUE(said("删除异常log时 (X)，它已经不存在"));
  EXPECT_TRUE(said("删除异常log文件成功 " + archive("x.zip") + " "));
  store->removeLog(stray, true);
  EXPECT_TRUE(said("删除异常log文件失败(丢失) " + archive("x.zip") + " "));
  EXPECT_EQ(indexFile().size(), 0u);
}

TEST_F(ContextStore, AFolderTakenByAFileKeepsTheQueueInMemory) {
  // The fixture has already made the folder, so it has to go before a plain file can take its
  // name. No index can then be written below that path, but the log still joins the queue in
  // memory.
  std::filesystem::remove_all(folder);
  std::ofstream(folder) << "a file";
  auto store = restart();
  store->addLog(context("A", "a.zip").log);
  EXPECT_TRUE(said("异常日志保存目录名被文件占用"));
  EXPECT_TRUE(said("异常log数组写入失败 " + folder + "/logContexts.json"));
  EXPECT_EQ(logIds(store->arrayLogContext()), std::vector<std::string>{"A"});
}

}  // namespace
