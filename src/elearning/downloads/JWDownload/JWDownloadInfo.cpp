/*
 * Takes a download through two requests, each built from the candidate URL at curUrlIndex. Once
 * the probe's headers pass the type check, the manager is told and asks for the transfer; arriving
 * bytes add up in downSize, and the transfer succeeds only when that sum equals fileSize. Failed
 * attempts go to the manager, which moves the index on and asks for a new probe. getCurUrl also
 * sets url and fileName, so it has to run before code that reads those two for the current
 * candidate.
 */
#include "elearning/downloads/JWDownload/JWDownloadInfo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/video/errors/VideoErrReportCenter.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/Clock.h"
#include "platform/files/FileNames.h"
#include "platform/files/Sandbox.h"
#include "platform/net/URL.h"

namespace fs = std::filesystem;

namespace {

std::atomic<std::int64_t> maximumFileBytesSetting{appfw::HttpRequest::kDefaultMaximumBodyBytes};
void resetMaximumFileBytes() {
  maximumFileBytesSetting = appfw::HttpRequest::kDefaultMaximumBodyBytes;
}

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The platform's path helpers over a URL text.
std::string lastPathComponent(std::string path) {
  // Without this, a path ending in a slash would give an empty last part; "x/a/" gives "a". A lone
  // "/" still gives an empty text.
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
std::string pathExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Addresses in debug lines lose their query: course addresses are often signed there.
std::string loggable(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

std::vector<std::string> pathParts(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto slash = path.find('/', start);
    const auto end = slash == std::string::npos ? path.size() : slash;
    parts.push_back(path.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

std::string joinOnto(std::string base, const std::vector<std::string>& parts, std::size_t from) {
  for (std::size_t i = from; i < parts.size(); ++i)
    if (!parts[i].empty()) base += "/" + parts[i];
  return base;
}

// Directly in the folder once the folders on the way are resolved, so that neither ".." nor a
// linked folder points a removal elsewhere. A link named in the folder is itself what goes.
bool isInside(const std::string& path, const std::string& folder) {
  const fs::path file(path);
  if (!plat::isPlainFileName(file.filename().string())) return false;
  // A parent that cannot be resolved must fail the test by itself, because two empty results would
  // compare equal.
  const auto parent = plat::resolvedPath(file.parent_path().string());
  return parent && parent == plat::resolvedPath(folder);
}

void removeInside(const std::string& path, const std::string& folder) {
  if (path.empty()) return;
  if (!isInside(path, folder)) {
    writeDebugTrace("not removed, outside the download folder: " + path);
    return;
  }
  std::error_code error;
  if (fs::exists(path, error) && !fs::remove(path, error)) writeDebugTrace("cannot remove " + path);
}

}  // namespace

std::int64_t JWDownloadInfo::maximumFileBytes() {
  return maximumFileBytesSetting;
}
void JWDownloadInfo::setMaximumFileBytes(std::int64_t bytes) {
  plat::ResetRegistry::addOnce<&resetMaximumFileBytes>();
  maximumFileBytesSetting = bytes;
}

std::int64_t JWDownloadInfo::creationStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(plat::Clock::current().now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0, hence the added 1: on 1 February at 09:05:07 it is 31 and the stamp is
  // 32090507. The year has no part in it, so stamps start low again each January.
  return static_cast<std::int64_t>(local.tm_yday + 1) * 1000000 + local.tm_hour * 10000 + local.tm_min * 100 +
         local.tm_sec;
}

std::string JWDownloadInfo::finishedFolder() {
  return plat::Sandbox::caches() + "/" + kFolderName;
}
std::string JWDownloadInfo::tempFolder() {
  return plat::Sandbox::caches() + "/TempDownload/" + kFolderName;
}

// Rebuilds the path from its first part named MyDownload or TempDownload. With caches at
// "/new/Caches", "/old/x/Caches/MyDownload/12_7_a.mp4" becomes
// "/new/Caches/MyDownload/12_7_a.mp4". In a partial file's path TempDownload comes first, so both
// folders are kept. An empty result means that no file can be named.
std::string JWDownloadInfo::resetlocalPath(const std::string& stored) {
  if (stored.empty()) return "";
  const std::string caches = plat::Sandbox::caches();
  const auto parts = pathParts(stored);
  // The part after the caches folder names the file whatever the depth of the old container.
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i] == kFolderName || parts[i] == "TempDownload") return joinOnto(caches, parts, i);
  // With neither folder in the path, as many parts are cut off as the caches path has, which fits
  // an old caches folder of the same depth. Caches "/a/Caches" counts three parts with the leading
  // empty one, so "/b/Caches/x.mp4" gives "/a/Caches/x.mp4".
  const std::size_t n = pathParts(caches).size();
  if (parts.size() <= n) return "";
  return joinOnto(caches, parts, n);
}

std::shared_ptr<JWDownloadInfo> JWDownloadInfo::infoWithRecord(const JWDownloadRecord& record) {
  auto info = std::make_shared<JWDownloadInfo>();
  info->fillWithRecord(record);
  return info;
}

// URLs are appended, so the task must be a fresh one; a second call would double the list. The row
// is kept in record, which lets saveRecord update it without a lookup.
void JWDownloadInfo::fillWithRecord(const JWDownloadRecord& record) {
  JWDownloadInfo* info = this;
  info->key = record.key.stringValue();
  info->onlySeneque = record.onlySeneque.integerValue();
  info->fileName = record.fileName.stringValue();
  info->url = record.url.stringValue();
  info->status = record.status.intValue();
  info->fileSize = record.fileSize.integerValue();
  info->downSize = record.downSize.integerValue();
  info->script1 = record.script1.stringValue();
  info->script2 = record.script2.stringValue();
  info->downTempPath = record.downTempPath.stringValue();
  const auto stored = plat::Value::fromJSON(record.urls.stringValue());
  for (const auto& entry : stored.arrayItems())
    info->urls.push_back(entry.stringValue());
  info->localPath = resetlocalPath(record.localPath.stringValue());
  info->record = record;
}

bool JWDownloadInfo::checkResouceIsDown() const {
  std::error_code error;
  return status == kStatusFinished && fileSize == downSize && !localPath.empty() &&
         fs::exists(localPath, error);
}

void JWDownloadInfo::addDelegate(const std::shared_ptr<JWDownDelegate>& observer) {
  if (!observer) return;
  for (const auto& existing : delegateArr)
    if (existing.lock() == observer) return;
  delegateArr.push_back(observer);
}

// Entries whose observer is gone are dropped as well. That covers a call from the observer's own
// destructor, when its weak entry can no longer be locked and compared.
void JWDownloadInfo::removeFromDelegateArr(const JWDownDelegate* observer) {
  std::erase_if(delegateArr, [&](const std::weak_ptr<JWDownDelegate>& existing) {
    const auto locked = existing.lock();
    return !locked || locked.get() == observer;
  });
}

// Answers nothing once the index is past the list, which tells the manager that the candidates are
// used up. An entry whose last part has a dot is a full file address and names the file. Any other
// entry is a prefix, joined to the fileName set earlier with no slash added.
std::optional<std::string> JWDownloadInfo::getCurUrl() {
  if (curUrlIndex < 0 || curUrlIndex >= static_cast<std::int64_t>(urls.size())) return std::nullopt;
  const std::string& entry = urls[static_cast<std::size_t>(curUrlIndex)];
  const std::string last = lastPathComponent(entry);
  if (last.find('.') != std::string::npos) {
    url = entry;
    fileName = last;
    const std::string extension = lowercase(pathExtension(fileName));
    if (extension.find('?') != std::string::npos) {
      // Cuts the query from the name: "b.PDF?x=1" has the extension "pdf?x=1" and the stem "b",
      // and becomes "b.pdf". A name without a query keeps its case.
      const std::string stem = fileName.substr(0, fileName.size() - extension.size() - 1);
      fileName = stem + "." + extension.substr(0, extension.find('?'));
    }
  } else {
    // A folder prefix: the current file name goes after it.
    url = entry + fileName;
  }
  return url;
}

std::optional<std::string> JWDownloadInfo::getNextUrl() {
  ++curUrlIndex;
  redirectCount_ = 0;
  return getCurUrl();
}

void JWDownloadInfo::initUrlIndex() {
  curUrlIndex = 0;
  redirectCount_ = 0;
}

std::string JWDownloadInfo::firstUrl() const {
  return urls.empty() ? fileName : urls.front();
}

std::shared_ptr<appfw::HttpRequest> JWDownloadInfo::downloadResource() {
  saveRecord();
  auto request = appfw::HttpRequest::requestWithURL(getCurUrl().value_or(""));
  // The manager finds the request in its queue by this entry when it pauses the task.
  request->userInfo()["key"] = key;
  request->setTag(kProbeTag);
  request->setDelegate(std::weak_ptr<JWDownloadInfo>(self()));
  request->setTimeOutSeconds(kProbeTimeOut);
  request->setShouldRedirect(true);
  // Only the headers matter; a probe never keeps a large body.
  request->setMaximumBodyBytes(maximumFileBytes());
  return request;
}

std::shared_ptr<appfw::HttpRequest> JWDownloadInfo::startDownloadResource() {
  // Has to come before the name is put together, since getCurUrl sets fileName. Key "12_7" and
  // file "a.mp4" give "12_7_a.mp4" and the partial file "12_7_a.mp4.download".
  const auto current = getCurUrl();
  const std::string name = key + "_" + fileName;
  if (!current || !plat::isPlainFileName(name) || !plat::isPlainFileName(name + ".download")) {
    writeDebugTrace("download has no usable address or file name: " + loggable(current.value_or("")));
    // The manager hears of this within the call and may already have queued the next candidate, so
    // nullptr only tells the caller to queue nothing itself.
    attemptFailed(current.value_or(""));
    return nullptr;
  }
  std::error_code ignored;
  fs::create_directories(finishedFolder(), ignored);
  fs::create_directories(tempFolder(), ignored);
  localPath = finishedFolder() + "/" + name;
  downTempPath = tempFolder() + "/" + name + ".download";
  saveRecord();
  auto request = appfw::HttpRequest::requestWithURL(*current);
  request->setDelegate(std::weak_ptr<JWDownloadInfo>(self()));
  request->setDownloadDestinationPath(localPath);
  request->setTemporaryFileDownloadPath(downTempPath);
  request->setAllowResumeForFileDownloads(true);
  request->userInfo()["key"] = key;
  request->setTag(kTransferTag);
  request->setMaximumBodyBytes(maximumFileBytes());
  return request;
}

void JWDownloadInfo::saveRecord(const std::string& rowKey) {
  // The row in hand is reused only when it belongs to this key and has a row id. Otherwise it is
  // looked up by key, and a blank one is filled if there is none.
  if (!record || record->key.stringValue() != rowKey || !record->rowId) {
    record = JWDownloadRecord::firstWithKey(rowKey).value_or(JWDownloadRecord{});
  }
  record->key = rowKey;
  record->onlySeneque = onlySeneque;
  record->fileName = fileName;
  record->url = url;
  record->localPath = localPath;
  record->downTempPath = downTempPath;
  record->fileSize = fileSize;
  record->downSize = downSize;
  auto list = plat::Value::array();
  for (const auto& entry : urls)
    list.push_back(entry);
  record->urls = list.toJSON();
  record->script1 = script1;
  record->script2 = script2;
  record->status = status;
  if (!record->save()) writeDebugTrace("download row not saved: " + rowKey);
}

bool JWDownloadInfo::deleteFilesAndRecord() {
  if (!JWDownloadRecord::deleteWithKey(key)) return false;
  removeInside(localPath, finishedFolder());
  removeInside(downTempPath, tempFolder());
  record.reset();
  return true;
}

template <class Call>
void JWDownloadInfo::tellAll(Call call) {
  const auto self = this->self();
  if (const auto manager = delegateManage.lock()) call(*manager, self);
  // A copy, because an observer may add or remove observers while it is being told, which would
  // upset a loop over the member. The manager has had its turn by now, so observers see the task
  // as it left it.
  const auto observers = delegateArr;
  for (const auto& observer : observers)
    if (const auto locked = observer.lock()) call(*locked, self);
}

void JWDownloadInfo::requestStarted(appfw::HttpRequest& request) {
  status = kStatusDownloading;
  saveRecord();
  writeDebugTrace(loggable(request.originalURL()) + " download start");
}

void JWDownloadInfo::requestDidReceiveResponseHeaders(appfw::HttpRequest& request,
                                                      const plat::HTTPURLResponse& response) {
  // Cancelling, or telling the manager, may release the last other reference to the task or the
  // request, and both are still used below.
  const auto self = this->self();
  const auto keepRequest = request.shared_from_this();
  long tag = request.tag();
  const int code = response.statusCode;
  if (code == 300 || code == 301 || code == 302) {
    const auto base = plat::URL::parse(request.url());
    const auto target =
        base ? plat::URL::resolve(response.valueForHTTPHeaderField("Location"), *base) : std::nullopt;
    // Only http and https targets are followed, and none from https down to http. The index is
    // checked because the target overwrites urls at that place. When base is empty so is target,
    // and the test stops before base is read.
    const bool allowed = target && (target->scheme() == "http" || target->scheme() == "https") &&
                         !(base->scheme() == "https" && target->scheme() == "http") && curUrlIndex >= 0 &&
                         curUrlIndex < static_cast<std::int64_t>(urls.size());
    request.clearDelegatesAndCancel();
    if (!allowed || ++redirectCount_ > appfw::HttpRequest::kMaxRedirects) {
      writeDebugTrace(loggable(request.originalURL()) + " redirect refused");
      attemptFailed(request.originalURL());
      return;
    }
    // The target takes the candidate's place, so the repeated request, built again through
    // getCurUrl, goes to the new address.
    urls[static_cast<std::size_t>(curUrlIndex)] = target->absoluteString();
    saveRecord();
    if (const auto manager = delegateManage.lock()) manager->loadDownRedirect(self, tag == kProbeTag);
    // requestFailed passes over this tag, which keeps the replaced request from being reported as
    // a failed attempt.
    request.setTag(kRedirectedTag);
    tag = kRedirectedTag;
  }
  if (tag == kProbeTag) {
    const auto parsed = plat::URL::parse(request.originalURL());
    // Taken from the URL's path, so a query cannot disturb it. An extension beginning with "pdf"
    // needs the PDF type; anything else, no extension included, needs an exact match with one of
    // the three others.
    const std::string extension = lowercase(pathExtension(lastPathComponent(parsed ? parsed->path() : "")));
    const std::string type = response.valueForHTTPHeaderField("Content-Type");
    const bool accepted =
        extension.starts_with("pdf")
            ? type == "application/pdf"
            : type == "application/octet-stream" || type == "application/x-mpegURL" || type == "video/mp4";
    request.clearDelegatesAndCancel();
    if (accepted) {
      tellAll(
          [](JWDownDelegate& d, const std::shared_ptr<JWDownloadInfo>& info) { d.loadCheckSuccess(info); });
    } else {
      writeDebugTrace(loggable(request.originalURL()) + " refused content type " + type);
      attemptFailed(request.originalURL());
    }
    return;
  }
  const std::string range = response.valueForHTTPHeaderField("Content-Range");
  const auto slash = range.find('/', 1);
  if (!range.empty() && slash != std::string::npos) {
    // "bytes 100-999/1000" gives 1000, the size of the whole file and not of the part being sent.
    fileSize = plat::Value(range.substr(slash + 1)).integerValue();
  } else {
    fileSize = downSize + std::max<std::int64_t>(0, response.expectedContentLength());
  }
  if (downSize >= 1) downSize = 0;
  saveRecord();
}

void JWDownloadInfo::requestDidReceiveBytes(appfw::HttpRequest&, std::int64_t bytes) {
  status = kStatusDownloading;
  downSize += bytes;
  saveRecord();
  // Whole seconds of the monotonic clock: one notice per second, also across the new year.
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(plat::Clock::current().monotonic()).count();
  // The added 1 keeps the stamp above the initial lastNoticeTime of 0 even when the clock reads 0.
  // Portions at 0.4, 0.9 and 1.2 seconds get the stamps 1, 1 and 2, so the first and third are
  // told.
  const std::int64_t stamp = static_cast<std::int64_t>(seconds) + 1;
  if (stamp > lastNoticeTime) {
    lastNoticeTime = stamp;
    tellAll([](JWDownDelegate& d, const std::shared_ptr<JWDownloadInfo>& info) { d.loadDownDowning(info); });
  }
}

void JWDownloadInfo::requestFinished(appfw::HttpRequest& request) {
  writeDebugTrace(loggable(request.originalURL()) + " download Finished");
  // A request that ended normally still fails here when the sizes differ: with 1000 bytes
  // announced and 990 counted, the count goes back to 0 and the manager turns to the next
  // candidate. This path sends no error report.
  if (downSize == fileSize) {
    status = kStatusFinished;
    saveRecord();
    tellAll([](JWDownDelegate& d, const std::shared_ptr<JWDownloadInfo>& info) { d.loadDownFinish(info); });
  } else {
    downSize = 0;
    status = kStatusFailed;
    saveRecord();
    tellAll([](JWDownDelegate& d, const std::shared_ptr<JWDownloadInfo>& info) { d.loadDownFailed(info); });
  }
}

void JWDownloadInfo::requestFailed(appfw::HttpRequest& request) {
  const int code = request.responseStatusCode();
  // Redirects were dealt with when the headers arrived; failing them here too would skip a
  // candidate.
  if (code == 300 || code == 301 || code == 302 || request.tag() == kRedirectedTag) {
    writeDebugTrace(loggable(request.originalURL()) + " download Failed");
    return;
  }
  attemptFailed(request.originalURL());
}

void JWDownloadInfo::attemptFailed(const std::string& requestURL) {
  const auto self = this->self();
  writeDebugTrace(loggable(requestURL) + " download Failed");
  const auto underscore = key.find('_');
  // The report carries the key up to its first underscore, "12" for "12_7", or the whole key when
  // it has none.
  VideoErrReportCenter::shareInstance()->uploadDownLoadErrorMsg(
      requestURL, fileName, plat::Value(key.substr(0, underscore)), kErrorMessage);
  if (status != kStatusPaused) status = kStatusFailed;
  tellAll([](JWDownDelegate& d, const std::shared_ptr<JWDownloadInfo>& info) { d.loadDownFailed(info); });
}
