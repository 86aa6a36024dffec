#include "datalayer/http/VXRPendingRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

#include "datalayer/VXRMemberWrapper.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/db/VXRDbManager.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "datalayer/http/VXRWorkerThread.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXULogMasking.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/sqlite/Database.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/HTTPResponseSerializer.h"

namespace {

using plat::Value;

std::mutex& staticMutex() {
  static std::mutex m;
  return m;
}

VXRPendingRequest::ExpireHandler& expireHandler() {
  static VXRPendingRequest::ExpireHandler handler;
  return handler;
}

std::shared_ptr<VXRPendingRequest>& daemonSlot() {
  static std::shared_ptr<VXRPendingRequest> daemon;
  return daemon;
}

// The columns each stored request needs to go out again as it was made, added to the shipped
// detail table.
constexpr const char* kDetailSchema = R"json(
{"table_name": "pendingRequest_det", "version": 20261221,
 "columns": [["seq", "AUTOINCREMENT", "0"], ["pendingType", "int", "''"], ["key", "int", "0"],
             ["ref", "varchar", "''"], ["fields", "text", "''"], ["deleted", "int", "0"],
             ["added", "datetime", "(datetime('now', 'localtime'))"], ["request", "text", "''"],
             ["member", "varchar", "''"], ["attempts", "int", "0"], ["next_try", "double", "0"]]})json";

// Pauses between attempts of one request: one minute, doubling, at most a day.
double backOffSeconds(std::int64_t attempts) {
  return std::min(60.0 * std::pow(2.0, static_cast<double>(std::max<std::int64_t>(attempts - 1, 0))),
                  86400.0);
}

std::shared_ptr<VXRDatabaseQueue> queue() {
  static std::mutex prepareMutex;
  static std::weak_ptr<VXRDbManager> prepared;
  auto manager = VXRDbManager::sharedInstance();
  {
    const std::lock_guard lock(prepareMutex);
    if (prepared.lock() != manager) {
      manager->updateBuiltInSchema();
      ZXU_LOG_IF_NOT_WRITTEN(manager->updateTableDict(Value::fromJSON(kDetailSchema)),
                             "the table keeps its earlier layout");
      prepared = manager;
    }
  }
  return manager->getDatabaseQueue();
}

bool update(const std::string& sql, const std::vector<Value>& args) {
  auto q = queue();
  if (!q) return false;
  bool ok = false;
  q->inDatabase([&](sqlite::Database& db) { ok = db.executeUpdate(sql, args); });
  return ok;
}

std::vector<Value> query(const std::string& sql, const std::vector<Value>& args) {
  std::vector<Value> out;
  auto q = queue();
  if (!q) return out;
  q->inDatabase([&](sqlite::Database& db) {
    if (auto rows = db.executeQuery(sql, args)) {
      for (const auto& row : *rows)
        out.push_back(row.dictionary());
    }
  });
  return out;
}

bool isCredentialHeader(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* const exact[] = {"authorization", "proxy-authorization", "cookie",
                                      "vorg",          "content-type",        "content-length"};
  for (const char* e : exact) {
    if (name == e) return true;
  }
  return zxu_isSecretName(name);
}

// The address, method and safe headers of the request as the wrapper builds it now.
Value requestEnvelope(VXRHttpWrapper& wrapper) {
  Value envelope = Value::dictionary();
  auto request = wrapper.getHttpRequest();
  if (!request) return envelope;
  envelope["url"] = request->url;
  envelope["method"] = wrapper.httpMethod();
  Value headers = Value::dictionary();
  for (const auto& [name, value] : request->headers) {
    if (!isCredentialHeader(name)) headers[name] = value;
  }
  envelope["headers"] = headers;
  return envelope;
}

std::shared_ptr<VXRHttpWrapper> replayWrapper(const std::string& masterUrl, const Value& envelope,
                                              const Value& fields) {
  const bool stored = envelope.isDictionary() && envelope["url"].isString();
  auto wrapper = VXRHttpWrapper::wrapperWithUrl(stored ? envelope["url"].stringValue() : masterUrl, true);
  if (stored) {
    const std::string method = envelope["method"].stringValue();
    if (method == "PUT")
      wrapper->setPutMethod();
    else if (method == "PATCH")
      wrapper->setPatchMethod();
    else if (method == "DELETE")
      wrapper->setDeleteMethod();
    else if (method == "GET")
      wrapper->setGetMethod();
    else
      wrapper->setPostMethod();
    for (const auto& [name, value] : envelope["headers"].dictionaryItems()) {
      if (!isCredentialHeader(name)) wrapper->addHeader(value.stringValue(), name);
    }
  }
  if (fields.isDictionary()) {
    for (const auto& [name, value] : fields.dictionaryItems())
      wrapper->addPostObject(value, name);
  }
  return wrapper;
}

// A refusal that sending again cannot change.
bool permanentlyRefused(const VXRHttpWrapper& wrapper) {
  const auto error = wrapper.getError();
  const Value status = error.userInfo[plat::kURLResponseStatusCodeKey];
  if (!status.isNumber()) return false;
  const auto code = status.intValue();
  return code >= 400 && code < 500 && code != 401 && code != 408 && code != 429;
}

}  // namespace

std::shared_ptr<VXRPendingRequest> VXRPendingRequest::initWithApi(VXRApi api,
                                                                  std::optional<std::string> referenceType) {
  return std::make_shared<VXRPendingRequest>(std::move(api), std::move(referenceType));
}

VXRPendingRequest::VXRPendingRequest(VXRApi api, std::optional<std::string> referenceType)
    : api_(std::move(api)), referenceType_(std::move(referenceType)) {}

namespace {

void clearCacheExpireHandler() {
  VXRPendingRequest::setCacheExpireHandler(nullptr);
}

}  // namespace

std::shared_ptr<VXRPendingRequest> VXRPendingRequest::daemonInstance() {
  const std::lock_guard lock(staticMutex());
  auto& slot = daemonSlot();
  if (!slot) slot = initWithApi(VXRApi());
  plat::ResetRegistry::addOnce<&VXRPendingRequest::resetDaemonInstance>();
  return slot;
}

void VXRPendingRequest::resetDaemonInstance() {
  const std::lock_guard lock(staticMutex());
  daemonSlot().reset();
}

void VXRPendingRequest::setCacheExpireHandler(ExpireHandler handler) {
  {
    const std::lock_guard lock(staticMutex());
    expireHandler() = std::move(handler);
  }
  plat::ResetRegistry::addOnce<&clearCacheExpireHandler>();
}

bool VXRPendingRequest::sendRequest(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int32_t key) {
  return sendRequest(wrapper, key, referenceType_);
}

bool VXRPendingRequest::sendRequest(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int32_t key,
                                    const std::optional<std::string>& reference) {
  if (needLogin_ && !VXRMemberWrapper::sharedInstance().isLogin()) {
    savePendingRequest(wrapper, key, reference);
    return false;
  }
  if (!wrapper->sendRequest()) {
    if (!permanentlyRefused(*wrapper)) savePendingRequest(wrapper, key, reference);
    return false;
  }
  setCacheProxyExpire();
  return true;
}

void VXRPendingRequest::sendRequest(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int32_t key,
                                    Completion completion) {
  sendRequest(wrapper, key, referenceType_, std::move(completion));
}

void VXRPendingRequest::sendRequest(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int32_t key,
                                    const std::optional<std::string>& reference, Completion completion) {
  auto self = shared_from_this();
  if (needLogin_ && !VXRMemberWrapper::sharedInstance().isLogin()) {
    plat::DispatchQueue::global()->async([self, wrapper, key, reference, completion] {
      self->savePendingRequest(wrapper, key, reference);
      if (completion) completion(nullptr);
    });
    return;
  }
  wrapper->sendRequestWithCompletion(
      [self, key, reference, completion](const std::shared_ptr<VXRHttpWrapper>& w) {
        if (w->success()) {
          self->setCacheProxyExpire();
          if (completion) completion(w);
        } else if (!permanentlyRefused(*w)) {
          self->savePendingRequest(w, key, reference);
        }
      });
}

std::uint64_t VXRPendingRequest::getPendingType() {
  const auto rows = query("SELECT seq FROM pendingRequest_mstr WHERE api_ns = ? AND api_name = ?",
                          {Value(api_.ns), Value(api_.name)});
  return rows.empty() ? 0 : static_cast<std::uint64_t>(rows[0]["seq"].intValue());
}

std::uint64_t VXRPendingRequest::createPendingTypeIfNotExist(const std::shared_ptr<VXRHttpWrapper>& wrapper) {
  const std::string url = wrapper ? wrapper->url() : std::string();
  if (!relateCacheProxyApi_) relateCacheProxyApi_ = VXRApi();
  const VXRApi related = *relateCacheProxyApi_;
  auto q = queue();
  if (!q) return 0;
  std::uint64_t seq = 0;
  q->inDatabase([&](sqlite::Database& db) {
    const auto found =
        db.executeScalar("SELECT seq FROM pendingRequest_mstr WHERE api_ns = ? AND api_name = ?",
                         {Value(api_.ns), Value(api_.name)});
    if (found && found->isNumber()) {
      seq = static_cast<std::uint64_t>(found->intValue());
      ZXU_LOG_IF_NOT_WRITTEN(db.executeUpdate("UPDATE pendingRequest_mstr SET url = ?, needLogin = ?, "
                                              "cp_api_ns = ?, cp_api_name = ? WHERE seq = "
                                              "?",
                                              {Value(url), Value(needLogin_ ? 1 : 0), Value(related.ns),
                                               Value(related.name), Value(static_cast<std::int64_t>(seq))}),
                             "the pending request keeps its earlier row");
    } else if (db.executeUpdate(
                   "INSERT INTO pendingRequest_mstr (api_ns, api_name, url, needLogin, cp_api_ns, "
                   "cp_api_name) VALUES (?, ?, ?, ?, ?, ?)",
                   {Value(api_.ns), Value(api_.name), Value(url), Value(needLogin_ ? 1 : 0),
                    Value(related.ns), Value(related.name)})) {
      seq = static_cast<std::uint64_t>(db.lastInsertRowId());
    }
  });
  return seq;
}

bool VXRPendingRequest::existPendingRequestKey(std::int32_t key) {
  const auto type = getPendingType();
  if (type == 0) return false;
  return !query("SELECT seq FROM pendingRequest_det WHERE pendingType = ? AND key = ? LIMIT 1",
                {Value(static_cast<std::int64_t>(type)), Value(key)})
              .empty();
}

void VXRPendingRequest::savePendingRequest(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int32_t key,
                                           const std::optional<std::string>& reference) {
  const auto type = static_cast<std::int64_t>(createPendingTypeIfNotExist(wrapper));
  if (type == 0) {
    ZXU_LOG_ERROR("cannot store pending request api_ns={} api_name={}", api_.ns, api_.name);
    return;
  }
  const bool replace = !allowDuplicate_ && existPendingRequestKey(key);
  const std::string fields = wrapper->getPostFields().toJSON(true);
  const std::string request = requestEnvelope(*wrapper).toJSON();
  const std::string member = VXRMemberWrapper::sharedInstance().isLogin()
                                 ? VXRMemberWrapper::sharedInstance().memberSeq()
                                 : std::string();
  const Value ref = reference ? Value(*reference) : Value();
  if (replace) {
    update(
        "UPDATE pendingRequest_det SET fields = ?, ref = ?, request = ?, member = ?, attempts = 0, next_try "
        "= 0 "
        "WHERE pendingType = ? AND key = ?",
        {Value(fields), ref, Value(request), Value(member), Value(type), Value(key)});
  } else {
    update(
        "INSERT INTO pendingRequest_det (pendingType, key, ref, fields, request, member) VALUES (?, ?, ?, ?, "
        "?, ?)",
        {Value(type), Value(key), ref, Value(fields), Value(request), Value(member)});
  }
  notifyJob();
}

void VXRPendingRequest::deletePendingByInnerSeq(std::int64_t seq) {
  update("DELETE FROM pendingRequest_det WHERE seq = ?", {Value(seq)});
}

void VXRPendingRequest::deletePendingByKey(std::int32_t key) {
  update(
      "DELETE FROM pendingRequest_det WHERE key = ? AND pendingType = "
      "(SELECT seq FROM pendingRequest_mstr WHERE api_ns = ? AND api_name = ?)",
      {Value(key), Value(api_.ns), Value(api_.name)});
}

void VXRPendingRequest::deletePendingByReference(const std::string& reference) {
  update(
      "DELETE FROM pendingRequest_det WHERE ref = ? AND pendingType = "
      "(SELECT seq FROM pendingRequest_mstr WHERE api_ns = ? AND api_name = ?)",
      {Value(reference), Value(api_.ns), Value(api_.name)});
}

void VXRPendingRequest::deleteAllPendingJob() {
  update(
      "DELETE FROM pendingRequest_det WHERE pendingType IN "
      "(SELECT seq FROM pendingRequest_mstr WHERE api_ns = ? AND api_name = ?)",
      {Value(api_.ns), Value(api_.name)});
  update("DELETE FROM pendingRequest_mstr WHERE api_ns = ? AND api_name = ?",
         {Value(api_.ns), Value(api_.name)});
}

plat::Value VXRPendingRequest::listPendingJob(const std::optional<std::string>& reference, std::int32_t page,
                                              std::int32_t pageSize) {
  if (reference) referenceType_ = reference;
  page_ = page;
  pageSize_ = pageSize;
  std::string sql =
      "SELECT d.fields AS fields FROM pendingRequest_mstr m JOIN pendingRequest_det d ON d.pendingType = "
      "m.seq "
      "WHERE m.api_ns = ? AND m.api_name = ?";
  std::vector<Value> args{Value(api_.ns), Value(api_.name)};
  if (referenceType_ && !referenceType_->empty()) {
    sql += " AND d.ref = ?";
    args.emplace_back(*referenceType_);
  }
  sql += " ORDER BY d.added DESC, d.seq DESC";
  if (pageSize >= 1) {
    sql += " LIMIT ? OFFSET ?";
    args.emplace_back(pageSize);
    args.emplace_back(static_cast<std::int64_t>(page) * pageSize);
  }
  Value list = Value::array();
  for (const auto& row : query(sql, args))
    list.push_back(Value::fromJSON(row["fields"].stringValue()));
  return list;
}

plat::Value VXRPendingRequest::listPendingJobPage(std::int32_t page, std::int32_t pageSize) {
  return listPendingJob(referenceType_, page, pageSize);
}

plat::Value VXRPendingRequest::allPendingJob() {
  return listPendingJob(referenceType_, 0, 0);
}

plat::Value VXRPendingRequest::allPendingJob(const std::string& reference) {
  return listPendingJob(reference, 0, 0);
}

std::int32_t VXRPendingRequest::total() {
  std::string sql =
      "SELECT count(*) AS n FROM pendingRequest_mstr m JOIN pendingRequest_det d ON d.pendingType = m.seq "
      "WHERE m.api_ns = ? AND m.api_name = ?";
  std::vector<Value> args{Value(api_.ns), Value(api_.name)};
  if (referenceType_ && !referenceType_->empty()) {
    sql += " AND d.ref = ?";
    args.emplace_back(*referenceType_);
  }
  const auto rows = query(sql, args);
  totalRow_ = rows.empty() ? 0 : static_cast<std::int32_t>(rows[0]["n"].intValue());
  return totalRow_;
}

void VXRPendingRequest::setCacheProxyExpire() {
  setCacheProxyExpire(relateCacheProxyApi_);
}

void VXRPendingRequest::setCacheProxyExpire(const std::optional<VXRApi>& api) {
  if (!api) return;
  ExpireHandler handler;
  {
    const std::lock_guard lock(staticMutex());
    handler = expireHandler();
  }
  if (handler) {
    handler(*api);
  } else if (auto store = VXRCacheProxyDb::cacheDbWithEntityId(0)) {
    store->setExpireForApi(*api);
  }
}

void VXRPendingRequest::notifyJob() {
  auto worker = VXRWorkerThread::workerWithName(std::string(kWorkerName));
  std::weak_ptr<VXRPendingRequest> weak = weak_from_this();
  worker->setJobEntryAction(std::make_shared<VXRActionCallBack>(
      [weak](const Value&, const Value&) {
        auto self = weak.lock();
        return self ? self->sendPendingJob() : Value();
      },
      Value()));
  worker->setQuitOnFinished(true);
  worker->setNeedNetWork(true);
  worker->setTimeInterval(kReplayInterval);
  worker->exec();
}

plat::Value VXRPendingRequest::sendPendingJob() {
  auto& members = VXRMemberWrapper::sharedInstance();
  const bool signedIn = members.isLogin();
  const std::string member = signedIn ? members.memberSeq() : std::string();
  const double now = plat::Clock::current().secondsSince1970();
  const auto masters =
      query(signedIn ? "SELECT * FROM pendingRequest_mstr WHERE needLogin IN (0, 1) ORDER BY seq"
                     : "SELECT * FROM pendingRequest_mstr WHERE needLogin = 0 ORDER BY seq",
            {});
  for (const auto& master : masters) {
    const Value seq = master["seq"];
    const VXRApi related(master["cp_api_ns"].stringValue(), master["cp_api_name"].stringValue());
    const auto details = query("SELECT * FROM pendingRequest_det WHERE pendingType = ? ORDER BY seq", {seq});
    if (details.empty()) {
      update("DELETE FROM pendingRequest_mstr WHERE seq = ?", {seq});
      continue;
    }
    for (const auto& detail : details) {
      // A request made by a member goes out only for that member.
      const std::string owner = detail["member"].stringValue();
      if (!owner.empty() && owner != member) continue;
      if (detail["next_try"].doubleValue() > now) continue;
      auto wrapper =
          replayWrapper(master["url"].stringValue(), Value::fromJSON(detail["request"].stringValue()),
                        Value::fromJSON(detail["fields"].stringValue()));
      if (wrapper->sendRequest()) {
        update("UPDATE pendingRequest_det SET deleted = 1 WHERE seq = ?", {detail["seq"]});
        setCacheProxyExpire(related);
      } else if (permanentlyRefused(*wrapper)) {
        ZXU_LOG_WARN("pending request refused, dropped api_ns={} api_name={}", master["api_ns"].stringValue(),
                     master["api_name"].stringValue());
        update("UPDATE pendingRequest_det SET deleted = 1 WHERE seq = ?", {detail["seq"]});
      } else {
        ZXU_LOG_VERBOSE("failed to send pending request api_ns={} api_name={}",
                        master["api_ns"].stringValue(), master["api_name"].stringValue());
        const auto attempts = detail["attempts"].intValue() + 1;
        update("UPDATE pendingRequest_det SET attempts = ?, next_try = ? WHERE seq = ?",
               {Value(attempts), Value(now + backOffSeconds(attempts)), detail["seq"]});
      }
    }
  }
  update("DELETE FROM pendingRequest_det WHERE deleted = 1", {});
  const auto left = query("SELECT count(*) AS n FROM pendingRequest_det", {});
  return Value(!left.empty() && left[0]["n"].intValue() == 0);
}
