#pragma once
// The one download manager of the process: every download task of every user of the device,
// one request at a time on its network queue, each task stored as a row, files under the caches
// folder. Per-user operations address a task by "<resource key>_<uid>" (the signed-in user's uid,
// 0 when nobody is signed in). It posts "JWDownloadManageArrayChange" when a task is added,
// deleted, finished or failed for good, and "Download_msgCenter" then "SDownload_msgCenter"
// ({"MsgCenter_Key": "DownloadFinish", "JWDownloadInfo": the task}) when one finished. The
// module's own screens follow the list change and their tasks' delegate calls; the two finish
// notices are for an app that embeds the module and wants to hear of a finished file.
//
// While a task runs, every progress notice (at most one per second) checks the device: with less
// than 100 MiB free above the reserve every download pauses and "存储空间不足" is shown; off Wi-Fi
// with downloads on the mobile network switched off every download pauses.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appframework/NetworkQueue.h"
#include "elearning/downloads/JWDownload/JWDownDelegate.h"
#include "elearning/downloads/JWDownload/JWDownloadInfo.h"
#include "elearning/downloads/JWDownload/JWQuestionDownloadInfo.h"
#include "platform/base/Value.h"

class JWDownloadManage : public JWDownDelegate,
                         public JWQuestionDownloadInfoDelegate,
                         public std::enable_shared_from_this<JWDownloadManage> {
 public:
  static constexpr const char* kArrayChangeNotification = "JWDownloadManageArrayChange";
  static constexpr const char* kMsgCenterNotification = "Download_msgCenter";
  static constexpr const char* kSMsgCenterNotification = "SDownload_msgCenter";
  static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
  static constexpr const char* kDownloadFinish = "DownloadFinish";
  static constexpr const char* kInfoKey = "JWDownloadInfo";
  static constexpr std::int64_t kLowSpaceLimit = 104857599;

  // Made on first use, which loads the stored rows.
  static std::shared_ptr<JWDownloadManage> shareInstance();
  JWDownloadManage();
  ~JWDownloadManage() override;

  // The signed-in user's uid as keys carry it ("%lld").
  static std::string currentUidText();
  // Where the free bytes above the reserve come from (the data volume unless a test sets one).
  static void setFreeDiskSpaceSource(std::function<std::int64_t()> source);
  // The free bytes above the reserve, from that source.
  static std::int64_t freeDiskSpace();
  static std::string keyWithUserId(const std::string& resourceKey);

  // Per-user operations.
  bool addDownloadTask_KeyWithUerId(const std::string& resourceKey, const std::vector<std::string>& urls,
                                    const std::string& script1, const std::string& script2,
                                    std::int32_t resourceType);
  void pauseDownloadTask_KeyWithUerId(const std::string& resourceKey, const std::string& url);
  std::shared_ptr<JWDownloadInfo> getDownloadInfo_KeyWithUerId(const std::string& resourceKey) const;
  std::vector<std::shared_ptr<JWDownloadInfo>> getDownloadList() const;
  std::vector<std::shared_ptr<JWDownloadInfo>> getFinishedList() const;

  bool addDownloadTask_Key(const std::string& key, const std::vector<std::string>& urls,
                           const std::string& script1, const std::string& script2, std::int32_t resourceType);
  bool resumeDownloadTask_Key(const std::string& key, const std::string& url);
  void pauseDownloadTask_Key(const std::string& key, const std::string& url);
  // Answers false, the task kept as stored (paused when it was running), when the store refused
  // to delete its row; true when it is gone or there was no such task.
  [[nodiscard]] bool deleteDownloadTask_Key(const std::string& key);
  std::shared_ptr<JWDownloadInfo> getDownloadInfo_Key(const std::string& key) const;
  void pauseAllDownloadTask();
  // Waiting and running tasks of all users.
  int getDownloadingTask() const;
  const std::vector<std::shared_ptr<JWDownloadInfo>>& m_downloadArr() const { return downloadArr_; }
  const std::vector<std::shared_ptr<JWDownloadInfo>>& m_finishArr() const { return finishArr_; }
  const std::vector<std::shared_ptr<JWDownloadInfo>>& m_curDownloadArr() const { return curDownloadArr_; }
  void setChangeManage(std::weak_ptr<JWDownloadArrChangeDelegate> delegate) {
    changeManage_ = std::move(delegate);
  }

  // A question pack for the signed-in user; NO for a pack without question ids.
  bool addQuestionDownloadTask_Key(const std::string& resourceKey,
                                   const std::vector<std::string>& questionIds, const std::string& script1,
                                   const std::string& script2, const plat::Value& targetId,
                                   const plat::Value& courseId);

  appfw::NetworkQueue& queue() { return queue_; }
  // Whether the task is the one being worked on, and whether the manager still holds it.
  bool isWorkingOn(const JWDownloadInfo& info) const;
  bool holds(const JWDownloadInfo& info) const;

  // JWDownDelegate
  void loadCheckSuccess(const std::shared_ptr<JWDownloadInfo>& info) override;
  void loadDownRedirect(const std::shared_ptr<JWDownloadInfo>& info, bool isCheckRequest) override;
  void loadDownDowning(const std::shared_ptr<JWDownloadInfo>& info) override;
  void loadDownFinish(const std::shared_ptr<JWDownloadInfo>& info) override;
  void loadDownFailed(const std::shared_ptr<JWDownloadInfo>& info) override;

  // JWQuestionDownloadInfoDelegate
  void questionDownNext(const std::shared_ptr<JWQuestionDownloadInfo>& info) override;
  void questionDownFinish(const std::shared_ptr<JWQuestionDownloadInfo>& info) override;
  void questionDownFailed(const std::shared_ptr<JWQuestionDownloadInfo>& info) override;

 private:
  void getDownloadInfoFromDB();
  void addDownInfo(const std::shared_ptr<JWDownloadInfo>& info);
  void startWaitTask();
  void startTask(const std::shared_ptr<JWDownloadInfo>& info);
  void enqueue(const std::shared_ptr<appfw::HttpRequest>& request);
  void addNewTask(const std::shared_ptr<JWDownloadInfo>& info);
  void listChanged(bool tellChangeManage);
  bool removeFromCurrent(const JWDownloadInfo& info);
  std::vector<std::shared_ptr<JWDownloadInfo>> userTasks(
      const std::vector<std::shared_ptr<JWDownloadInfo>>& tasks) const;
  void checkStorageAndNetwork();

  std::vector<std::shared_ptr<JWDownloadInfo>> finishArr_;
  std::vector<std::shared_ptr<JWDownloadInfo>> downloadArr_;
  std::vector<std::shared_ptr<JWDownloadInfo>> curDownloadArr_;
  std::weak_ptr<JWDownloadArrChangeDelegate> changeManage_;
  appfw::NetworkQueue queue_{1};
  bool loaded_ = false;
};
