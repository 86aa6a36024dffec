/*
 * Runs the downloads one at a time. Unfinished tasks stay in downloadArr_ and finished ones in
 * finishArr_, while curDownloadArr_ holds the one that has the running slot and is also still in
 * downloadArr_. A started task has its probe queued, then its transfer, and its callbacks end in
 * loadDownFinish or loadDownFailed. Code that takes a single task out of the slot must call
 * startWaitTask afterwards, or the waiting tasks stand still until something else starts them.
 */
#include "elearning/downloads/JWDownload/JWDownloadManage.h"

#include <algorithm>

#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/SharedInstance.h"
#include "platform/net/URL.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using TaskList = std::vector<std::shared_ptr<JWDownloadInfo>>;

std::shared_ptr<JWDownloadInfo> findByKey(const TaskList& tasks, const std::string& key) {
  for (const auto& task : tasks)
    if (task->key == key) return task;
  return nullptr;
}

// Matches by identity or by key, so another object for the same download goes too. The caller must
// hold its own reference to info, since erasing could otherwise destroy it while its key is still
// being compared.
bool removeTask(TaskList& tasks, const JWDownloadInfo& info) {
  const auto before = tasks.size();
  std::erase_if(tasks, [&](const std::shared_ptr<JWDownloadInfo>& task) {
    return task.get() == &info || task->key == info.key;
  });
  return tasks.size() != before;
}

bool contains(const TaskList& tasks, const JWDownloadInfo& info) {
  return std::any_of(tasks.begin(), tasks.end(), [&](const std::shared_ptr<JWDownloadInfo>& task) {
    return task.get() == &info || task->key == info.key;
  });
}

void post(const std::string& name, const plat::Value& userInfo = {}) {
  plat::NotificationCenter::defaultCenter()->post(name, {}, userInfo);
}

plat::Guarded<std::function<std::int64_t()>>& freeSpaceSource() {
  static plat::Guarded<std::function<std::int64_t()>> source;
  return source;
}
void resetFreeSpaceSource() {
  freeSpaceSource().set(nullptr);
}

}  // namespace

std::int64_t JWDownloadManage::freeDiskSpace() {
  const auto source = freeSpaceSource().get();
  return source ? source() : RZPubFunction::freeDiskSpaceInBytes();
}

void JWDownloadManage::setFreeDiskSpaceSource(std::function<std::int64_t()> source) {
  plat::ResetRegistry::addOnce<&resetFreeSpaceSource>();
  freeSpaceSource().set(std::move(source));
}

std::shared_ptr<JWDownloadManage> JWDownloadManage::shareInstance() {
  auto manager = plat::SharedInstance<JWDownloadManage>::get();
  // The rows are read once, after the instance exists, so that the tasks can name their manager.
  if (!manager->loaded_) {
    // Set before the rows are read, so a nested shareInstance call during loading returns the
    // manager instead of loading again.
    manager->loaded_ = true;
    manager->getDownloadInfoFromDB();
  }
  return manager;
}

JWDownloadManage::JWDownloadManage() {
  queue_.go();
}

JWDownloadManage::~JWDownloadManage() {
  queue_.cancelAllOperations();
}

// Without a signed-in user the id is 0, so such tasks share the key ending "_0".
std::string JWDownloadManage::currentUidText() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return std::to_string(static_cast<long long>(user ? user->uid() : 0));
}

// Resource "12" and user 7 give "12_7". userTasks reads the user id back from between the first
// and second underscore, so the resource key must have no underscore of its own: "a_b" would give
// "a_b_7" and be listed under "b".
std::string JWDownloadManage::keyWithUserId(const std::string& resourceKey) {
  return resourceKey + "_" + currentUidText();
}

void JWDownloadManage::getDownloadInfoFromDB() {
  for (const auto& record : JWDownloadRecord::allRecords()) {
    std::shared_ptr<JWDownloadInfo> info = JWDownloadInfo::infoWithRecord(record);
    const auto pack = info->status == JWDownloadInfo::kStatusFinished
                          ? std::nullopt
                          : JWQuestionDownloadRecord::withKey(info->key);
    if (pack) {
      // An unfinished pack goes on as a pack, with the question it had not stored yet.
      auto restored = std::make_shared<JWQuestionDownloadInfo>();
      restored->fillWithRecord(record);
      // addQuestionDownloadTask_Key stores a pack's question ids in urls, so the common row brings
      // them back here, while the pack's own row supplies the target, the course and the position
      // reached.
      restored->questionIds = restored->urls;
      restored->targetId = pack->targetId;
      restored->courseId = pack->courseId;
      restored->curDownIndex = pack->curDownIndex;
      restored->questionDownloadDelegate = weak_from_this();
      info = restored;
    }
    // A finished row whose file is gone or whose sizes differ is marked file missing before it is
    // sorted in. It therefore lands in downloadArr_, where adding the same download again restarts
    // it instead of answering that it is finished.
    if (info->status == JWDownloadInfo::kStatusFinished && !info->localPath.empty() &&
        !info->checkResouceIsDown()) {
      info->downSize = 0;
      info->status = JWDownloadInfo::kStatusFileMissing;
      info->saveRecord();
    }
    addDownInfo(info);
  }
}

// The status picks the list, so it must be settled before the call. A second task with the same
// key is ignored and the first one stays.
void JWDownloadManage::addDownInfo(const std::shared_ptr<JWDownloadInfo>& info) {
  auto& list = info->status == JWDownloadInfo::kStatusFinished ? finishArr_ : downloadArr_;
  if (!findByKey(list, info->key)) list.push_back(info);
}

bool JWDownloadManage::addDownloadTask_KeyWithUerId(const std::string& resourceKey,
                                                    const std::vector<std::string>& urls,
                                                    const std::string& script1, const std::string& script2,
                                                    std::int32_t resourceType) {
  return addDownloadTask_Key(keyWithUserId(resourceKey), urls, script1, script2, resourceType);
}

void JWDownloadManage::pauseDownloadTask_KeyWithUerId(const std::string& resourceKey,
                                                      const std::string& url) {
  pauseDownloadTask_Key(keyWithUserId(resourceKey), url);
}

std::shared_ptr<JWDownloadInfo> JWDownloadManage::getDownloadInfo_KeyWithUerId(
    const std::string& resourceKey) const {
  return getDownloadInfo_Key(keyWithUserId(resourceKey));
}

std::vector<std::shared_ptr<JWDownloadInfo>> JWDownloadManage::userTasks(const TaskList& tasks) const {
  const std::string uid = currentUidText();
  TaskList mine;
  for (const auto& task : tasks) {
    const auto first = task->key.find('_');
    if (first == std::string::npos) continue;
    // "12_7" and "12_7_3" both belong to user 7; the second underscore, if there is one, ends the
    // id. Keys without an underscore belong to nobody and are left out.
    const auto second = task->key.find('_', first + 1);
    if (task->key.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1) ==
        uid)
      mine.push_back(task);
  }
  return mine;
}

std::vector<std::shared_ptr<JWDownloadInfo>> JWDownloadManage::getDownloadList() const {
  return userTasks(downloadArr_);
}

std::vector<std::shared_ptr<JWDownloadInfo>> JWDownloadManage::getFinishedList() const {
  return userTasks(finishArr_);
}

void JWDownloadManage::listChanged(bool tellChangeManage) {
  if (tellChangeManage)
    if (const auto delegate = changeManage_.lock()) delegate->downloadArrChange();
  post(kArrayChangeNotification);
}

void JWDownloadManage::addNewTask(const std::shared_ptr<JWDownloadInfo>& info) {
  downloadArr_.push_back(info);
  listChanged(true);
  info->saveRecord();
}

bool JWDownloadManage::addDownloadTask_Key(const std::string& key, const std::vector<std::string>& urls,
                                           const std::string& script1, const std::string& script2,
                                           std::int32_t resourceType) {
  // An unfinished download with this key is resumed with the URLs and scripts it already has; the
  // ones passed in are not used. A finished one answers true with nothing to do. Only an unknown
  // key makes a new task, which starts at once if the slot is free and waits otherwise.
  if (findByKey(downloadArr_, key) && resumeDownloadTask_Key(key, "")) return true;
  if (findByKey(finishArr_, key)) return true;
  auto info = std::make_shared<JWDownloadInfo>();
  info->key = key;
  info->resourceType = resourceType;
  info->urls = urls;
  info->script1 = script1;
  info->script2 = script2;
  info->onlySeneque = JWDownloadInfo::creationStamp();
  info->status = JWDownloadInfo::kStatusWaiting;
  addNewTask(info);
  return resumeDownloadTask_Key(key, "");
}

// The slot is taken, the manager set and the index put back to the first candidate before the
// request is built, because downloadResource reads the index and the request's callbacks reach
// this manager through delegateManage.
void JWDownloadManage::startTask(const std::shared_ptr<JWDownloadInfo>& info) {
  curDownloadArr_.push_back(info);
  info->status = JWDownloadInfo::kStatusDownloading;
  info->delegateManage = weak_from_this();
  info->initUrlIndex();
  enqueue(info->downloadResource());
}

bool JWDownloadManage::resumeDownloadTask_Key(const std::string& key, const std::string& /*url*/) {
  auto info = findByKey(downloadArr_, key);
  if (!info) info = findByKey(curDownloadArr_, key);
  if (!info) return false;
  // While the slot is taken the task is only marked as waiting; startWaitTask picks it up when the
  // slot comes free.
  if (!curDownloadArr_.empty()) {
    info->status = JWDownloadInfo::kStatusWaiting;
  } else {
    startTask(info);
  }
  info->saveRecord(key);
  return true;
}

// Fills a free slot: the first waiting PDF in list order, or else the waiting task added last.
// With a.mp4, b.pdf and c.mp4 waiting, successive calls start b.pdf, then c.mp4, then a.mp4.
// Nothing happens while a task holds the slot.
void JWDownloadManage::startWaitTask() {
  if (!curDownloadArr_.empty()) return;
  std::shared_ptr<JWDownloadInfo> next;
  for (const auto& task : downloadArr_) {
    if (task->status != JWDownloadInfo::kStatusWaiting) continue;
    std::string path = task->firstUrl();
    if (const auto parsed = plat::URL::parse(path)) path = parsed->path();
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "/v1.2/file" has no extension. The query is
    // already off when the address could be parsed.
    std::string extension = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                ? std::string()
                                : path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension.starts_with("pdf")) {
      next = task;
      break;
    }
  }
  if (!next)
    for (auto it = downloadArr_.rbegin(); it != downloadArr_.rend(); ++it)
      if ((*it)->status == JWDownloadInfo::kStatusWaiting) {
        next = *it;
        break;
      }
  if (!next) return;
  curDownloadArr_.push_back(next);
  next->status = JWDownloadInfo::kStatusDownloading;
  next->saveRecord();
  next->delegateManage = weak_from_this();
  next->initUrlIndex();
  enqueue(next->downloadResource());
}

void JWDownloadManage::pauseDownloadTask_Key(const std::string& key, const std::string& /*url*/) {
  auto info = findByKey(downloadArr_, key);
  if (!info) info = findByKey(curDownloadArr_, key);
  if (!info) return;
  if (info->status != JWDownloadInfo::kStatusDownloading && info->status != JWDownloadInfo::kStatusWaiting)
    return;
  for (const auto& request : queue_.operations())
    if (request->userInfo()["key"].stringValue() == info->key) {
      // With its delegates cleared, the cancelled request does not come back as a failed attempt,
      // which would make the manager try the next candidate of a task that was just paused.
      request->clearDelegatesAndCancel();
      break;
    }
  info->status = JWDownloadInfo::kStatusPaused;
  info->saveRecord(key);
  // Pausing a task that was only waiting frees no slot, so no other task is started.
  if (removeFromCurrent(*info)) startWaitTask();
}

bool JWDownloadManage::removeFromCurrent(const JWDownloadInfo& info) {
  return removeTask(curDownloadArr_, info);
}

// Paused and failed tasks keep their status, and the rest of downloadArr_ becomes paused. The slot
// is emptied without a call to startWaitTask, since no task is left waiting; downloads go on when
// one is resumed or added.
void JWDownloadManage::pauseAllDownloadTask() {
  queue_.cancelAllOperations();
  for (const auto& task : downloadArr_)
    if (task->status != JWDownloadInfo::kStatusPaused && task->status != JWDownloadInfo::kStatusFailed)
      task->status = JWDownloadInfo::kStatusPaused;
  curDownloadArr_.clear();
}

bool JWDownloadManage::deleteDownloadTask_Key(const std::string& key) {
  auto info = findByKey(downloadArr_, key);
  if (!info) info = findByKey(finishArr_, key);
  if (!info) return true;
  if (info->status == JWDownloadInfo::kStatusDownloading || info->status == JWDownloadInfo::kStatusWaiting) {
    // Stops the request before the row and files go, so that its callbacks cannot save the row
    // anew. If the task held the slot, the next waiting one starts here, even when the deletion
    // below is refused.
    pauseDownloadTask_Key(info->key, "");
  } else {
    removeFromCurrent(*info);
  }
  if (!info->deleteFilesAndRecord()) {
    // The task stays in its list, but listeners are told all the same, because it may just have
    // been paused.
    post(kArrayChangeNotification);
    return false;
  }
  if (info->status == JWDownloadInfo::kStatusFinished) {
    removeTask(finishArr_, *info);
  } else {
    removeTask(downloadArr_, *info);
  }
  post(kArrayChangeNotification);
  return true;
}

std::shared_ptr<JWDownloadInfo> JWDownloadManage::getDownloadInfo_Key(const std::string& key) const {
  if (auto info = findByKey(downloadArr_, key)) return info;
  return findByKey(finishArr_, key);
}

// Counts the tasks of all users, unlike getDownloadList, which shows only those of the current
// one.
int JWDownloadManage::getDownloadingTask() const {
  return static_cast<int>(std::count_if(downloadArr_.begin(), downloadArr_.end(), [](const auto& task) {
    return task->status == JWDownloadInfo::kStatusWaiting ||
           task->status == JWDownloadInfo::kStatusDownloading;
  }));
}

bool JWDownloadManage::isWorkingOn(const JWDownloadInfo& info) const {
  return std::any_of(curDownloadArr_.begin(), curDownloadArr_.end(),
                     [&](const auto& task) { return task.get() == &info; });
}

bool JWDownloadManage::holds(const JWDownloadInfo& info) const {
  return contains(downloadArr_, info) || contains(finishArr_, info);
}

// No request is a normal case: startDownloadResource returns nullptr after it has reported its
// failure. A suspended queue is set going again, or the new request would wait in it.
void JWDownloadManage::enqueue(const std::shared_ptr<appfw::HttpRequest>& request) {
  if (!request) return;
  queue_.addOperation(request);
  if (queue_.isSuspended()) queue_.go();
}

void JWDownloadManage::loadCheckSuccess(const std::shared_ptr<JWDownloadInfo>& info) {
  enqueue(info->startDownloadResource());
}

// The task has already put the new address in its URL list, so building the same kind of request
// again is enough.
void JWDownloadManage::loadDownRedirect(const std::shared_ptr<JWDownloadInfo>& info, bool isCheckRequest) {
  enqueue(isCheckRequest ? info->downloadResource() : info->startDownloadResource());
}

void JWDownloadManage::loadDownDowning(const std::shared_ptr<JWDownloadInfo>&) {
  checkStorageAndNetwork();
}

// Runs with each progress notice, so at most once per second for a task. Both checks are made each
// time; if both call for a pause, the second finds the statuses already changed and the slot
// empty.
void JWDownloadManage::checkStorageAndNetwork() {
  if (freeDiskSpace() <= kLowSpaceLimit) {
    pauseAllDownloadTask();
    auto alert = std::make_shared<plat::AlertView>("", localStringByKey("ls_storage_full"),
                                                   localStringByKey("lk_confirm"));
    alert->show();
  }
  if (RZPubFunction::currentNetworkStatus() != 2 && !CommonData::sharedInstance()->isDownloadInAllNetwork())
    pauseAllDownloadTask();
}

void JWDownloadManage::loadDownFinish(const std::shared_ptr<JWDownloadInfo>& info) {
  info->saveRecord();
  auto message = plat::Value::dictionary();
  message[kMsgCenterKey] = kDownloadFinish;
  message[kInfoKey] = plat::Value(std::static_pointer_cast<plat::Object>(info));
  post(kMsgCenterNotification, message);
  post(kSMsgCenterNotification, message);
  // The move between lists comes after the finish messages, so their receivers still find the task
  // in downloadArr_. The next task is started before listChanged, whose receivers then see the new
  // state of both lists.
  removeTask(downloadArr_, *info);
  finishArr_.push_back(info);
  if (removeFromCurrent(*info)) startWaitTask();
  listChanged(true);
}

void JWDownloadManage::loadDownFailed(const std::shared_ptr<JWDownloadInfo>& info) {
  if (queue_.isSuspended()) return;
  // getNextUrl moves the index on and updates url and fileName. With three candidates, failures at
  // index 0 and 1 lead to a new probe, and the one at index 2 ends the task as failed. Between
  // candidates the task keeps its slot, so no other task starts in the gap.
  if (info->getNextUrl()) {
    info->status = JWDownloadInfo::kStatusWaiting;
    enqueue(info->downloadResource());
    return;
  }
  info->status = JWDownloadInfo::kStatusFailed;
  info->saveRecord();
  post(kArrayChangeNotification);
  if (removeFromCurrent(*info)) startWaitTask();
}

bool JWDownloadManage::addQuestionDownloadTask_Key(const std::string& resourceKey,
                                                   const std::vector<std::string>& questionIds,
                                                   const std::string& script1, const std::string& script2,
                                                   const plat::Value& targetId, const plat::Value& courseId) {
  const std::string key = keyWithUserId(resourceKey);
  if (findByKey(downloadArr_, key) && resumeDownloadTask_Key(key, "")) return true;
  if (findByKey(finishArr_, key)) return true;
  // A pack without questions would hold the queue with no request to run.
  if (questionIds.empty()) return false;
  auto pack = std::make_shared<JWQuestionDownloadInfo>();
  pack->questionIds = questionIds;
  pack->targetId = targetId;
  pack->courseId = courseId;
  pack->key = key;
  // The ids go into urls as well because the common row stores that list, and
  // getDownloadInfoFromDB takes the questions from there after a restart.
  pack->urls = questionIds;
  pack->script1 = script1;
  pack->script2 = script2;
  pack->onlySeneque = JWDownloadInfo::creationStamp();
  pack->status = JWDownloadInfo::kStatusWaiting;
  pack->questionDownloadDelegate = weak_from_this();
  addNewTask(pack);
  return resumeDownloadTask_Key(key, "");
}

void JWDownloadManage::questionDownNext(const std::shared_ptr<JWQuestionDownloadInfo>& info) {
  enqueue(info->downloadResource());
}

void JWDownloadManage::questionDownFinish(const std::shared_ptr<JWQuestionDownloadInfo>& info) {
  // Set first, because loadDownFinish saves the row as it finds it, and deleteDownloadTask_Key
  // later chooses the list by this status.
  info->status = JWDownloadInfo::kStatusFinished;
  loadDownFinish(info);
}

void JWDownloadManage::questionDownFailed(const std::shared_ptr<JWQuestionDownloadInfo>& info) {
  loadDownFailed(info);
}
