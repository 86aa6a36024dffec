#include "contentservice/CSException.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "contentservice/CSDentry.h"
#include "contentservice/CSEnvironment.h"
#include "contentservice/CSLog.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/base/CredentialNames.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/files/Sandbox.h"
#include "platform/net/URLEncoding.h"
#include "platform/notify/Reachability.h"

namespace fs = std::filesystem;

namespace {

struct Shared {
  std::mutex mutex;
  std::shared_ptr<CSException> instance;
};

Shared& shared() {
  static Shared s;
  return s;
}

// Header fields that carry credentials never reach a record.
bool isSecretHeader(const std::string& name) {
  return plat::isCredentialName(name);
}

// Members of bodies and parameters whose values are secrets: written empty.
bool isSecretMember(const std::string& name) {
  return plat::isCredentialName(name);
}

plat::Value redacted(const plat::Value& value) {
  if (value.isDictionary()) {
    plat::Value out = plat::Value::dictionary();
    for (const auto& [key, member] : value.dictionaryItems()) {
      out[key] = isSecretMember(key) && !member.isNull() ? plat::Value("") : redacted(member);
    }
    return out;
  }
  if (value.isArray()) {
    plat::Value out = plat::Value::array();
    for (const auto& element : value.arrayItems())
      out.push_back(redacted(element));
    return out;
  }
  return value;
}

std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

// The address with the value of every query item named "session" written empty.
std::string withBlankSession(const std::string& url) {
  const std::size_t queryAt = url.find('?');
  if (queryAt == std::string::npos) return url;
  const std::size_t fragmentAt = url.find('#', queryAt);
  const std::string query =
      url.substr(queryAt + 1, fragmentAt == std::string::npos ? std::string::npos : fragmentAt - queryAt - 1);
  std::string out = url.substr(0, queryAt + 1);
  std::size_t start = 0;
  bool first = true;
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string item = query.substr(start, end - start);
    const std::string key = percentDecoded(item.substr(0, item.find('=')));
    if (isSecretMember(key)) item = item.substr(0, item.find('=')) + "=";
    if (!first) out += '&';
    out += item;
    first = false;
    start = end + 1;
  }
  if (fragmentAt != std::string::npos) out += url.substr(fragmentAt);
  return out;
}

bool isUTF8(const plat::Data& data) {
  std::size_t i = 0;
  while (i < data.size()) {
    const unsigned char c = data[i];
    const std::size_t extra = c < 0x80           ? 0
                              : (c >> 5) == 0x6  ? 1
                              : (c >> 4) == 0xE  ? 2
                              : (c >> 3) == 0x1E ? 3
                                                 : 4;
    if (extra == 4 || i + extra >= data.size() + (extra == 0 ? 1 : 0)) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((data[i + k] >> 6) != 0x2) return false;
    }
    i += extra + 1;
  }
  return true;
}

plat::Value bodyText(const plat::URLRequest& request) {
  if (request.body.empty() || !isUTF8(request.body)) return plat::Value();
  // File contents of a multipart upload are no diagnostics (and may be large).
  if (request.valueForHTTPHeaderField("Content-Type").starts_with("multipart/")) return plat::Value();
  const std::string text(request.body.begin(), request.body.end());
  plat::Error parseError;
  const plat::Value json = plat::Value::fromJSON(text, &parseError);
  if (!parseError && (json.isDictionary() || json.isArray())) return redacted(json).toJSON();
  return text;
}

std::string localTime(const char* format) {
  const std::time_t t = std::chrono::system_clock::to_time_t(plat::Clock::current().now());
  std::tm local{};
  ::localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// Waiting archives, oldest first (by time written, then name).
std::vector<fs::path> waitingArchives(const std::string& folder) {
  std::vector<std::pair<fs::file_time_type, fs::path>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().filename().string().starts_with('.')) continue;
    found.emplace_back(entry.last_write_time(ec), entry.path());
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> paths;
  for (auto& [time, path] : found)
    paths.push_back(std::move(path));
  return paths;
}

std::shared_ptr<CSDentry> uploadArchive(const std::string& zipPath, const std::string& remotePath,
                                        const std::string& session, plat::Error* error) {
  auto entry = std::make_shared<CSDentry>();
  entry->scope = 1;
  entry->inode = CSInode();
  entry->inode->mime = "application/zip";
  entry->name = fs::path(zipPath).filename().string();
  CSExtendUploadData extend;
  extend.filePath = remotePath;
  return entry->upload(zipPath, &extend, session, error);
}

}  // namespace

std::optional<std::string> CSExceptionLogString(const plat::URLRequest* request,
                                                const plat::HTTPURLResponse* response,
                                                const plat::Value& requestModel,
                                                const plat::Value& responseModel,
                                                const plat::Value& parameters, const plat::Error* error) {
  const auto manager = CSException::exceptionManager();
  auto text =
      manager->excptionInfoWithRequest(request, response, requestModel, responseModel, parameters, error);
  manager->increaseExceptionCount();
  return text;
}

void CSLogExceptionRecord(const plat::URLRequest* request, const plat::HTTPURLResponse* response,
                          const plat::Value& requestModel, const plat::Value& responseModel,
                          const plat::Value& parameters, const plat::Error* error) {
  auto text = CSExceptionLogString(request, response, requestModel, responseModel, parameters, error);
  CSLog::write(text.value_or(std::string()));
}

std::map<std::int64_t, CSException::UploadTarget> CSException::defaultUploadTargets() {
  // The sessions are credentials: they ship as configuration, never in the program.
  std::map<std::int64_t, UploadTarget> targets;
  const std::string file = plat::Bundle::main().pathForResource(kUploadTargetsResource);
  if (file.empty()) return targets;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const plat::Value json = zxu_jsonValue(text);
  if (!json.isDictionary()) {
    ZXU_LOG_ERROR("the log upload targets ({}) are not a JSON object", kUploadTargetsResource);
    return targets;
  }
  for (const auto& [environment, entry] : json.dictionaryItems()) {
    std::int64_t id = 0;
    const auto [end, failed] =
        std::from_chars(environment.data(), environment.data() + environment.size(), id);
    const auto* path = entry["path"].asString();
    const auto* session = entry["session"].asString();
    if (failed != std::errc() || end != environment.data() + environment.size() || !path || !session) {
      ZXU_LOG_ERROR("a log upload target of {} is not readable: {}", kUploadTargetsResource, environment);
      continue;
    }
    targets[id] = {*path, *session};
  }
  return targets;
}

std::shared_ptr<CSException> CSException::exceptionManager() {
  auto& s = shared();
  std::shared_ptr<CSException> made;
  {
    std::lock_guard lock(s.mutex);
    if (s.instance) return s.instance;
    made = std::shared_ptr<CSException>(new CSException());
    s.instance = made;
    plat::ResetRegistry::addOnce<&CSException::resetForTesting>();
  }
  made->start();
  return made;
}

void CSException::resetForTesting() {
  std::shared_ptr<CSException> old;
  {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    old = std::move(s.instance);
  }
  if (old) {
    old->queue_->sync([] {});
    old->invalidateTimer();
  }
}

CSException::CSException()
    : queue_(plat::DispatchQueue::serial(kQueueLabel)),
      targets_(defaultUploadTargets()),
      uploader_(uploadArchive) {}

CSException::~CSException() {
  std::lock_guard lock(mutex_);
  timer_.cancel();
  firstUpload_.cancel();
}

void CSException::start() {
  CSLog::initializeCSDynamicLogOutStream();
  resetTimer();
  const std::weak_ptr<CSException> weak = weak_from_this();
  auto first = plat::DispatchQueue::main()->schedule(kFirstUploadDelay, [weak] {
    if (auto self = weak.lock()) self->uploadExceptionLog();
  });
  std::lock_guard lock(mutex_);
  firstUpload_ = std::move(first);
}

std::optional<std::string> CSException::excptionInfoWithRequest(
    const plat::URLRequest* request, const plat::HTTPURLResponse* response, const plat::Value& requestModel,
    const plat::Value& responseModel, const plat::Value& parameters, const plat::Error* error) {
  plat::Value record = plat::Value::dictionary();
  record["network"] = plat::Reachability::shared()->statusString();
  const auto ip = localWiFiIPAddress();
  record["ip"] = ip ? plat::Value(*ip) : plat::Value();
  record["request"] = requestInfoWithRequest(request);
  record["response"] = responseInfoWithResponse(response);
  record["error"] = error && *error ? plat::Value(error->localizedDescription()) : plat::Value();
  record["request_model"] = redacted(requestModel);
  record["response_model"] = redacted(responseModel);
  record["parameters"] = redacted(parameters);
  const std::string text = zxu_jsonRepresentation(record);
  if (text.empty()) return std::nullopt;
  return text;
}

plat::Value CSException::requestInfoWithRequest(const plat::URLRequest* request) const {
  plat::Value info = plat::Value::dictionary(
      {{"method", nullptr}, {"url", nullptr}, {"header", nullptr}, {"body", nullptr}});
  if (!request) return info;
  info["method"] = request->httpMethod;
  info["url"] = withBlankSession(request->url);
  plat::Value headers = plat::Value::dictionary();
  for (const auto& [name, value] : request->headers) {
    if (!isSecretHeader(name)) headers[name] = value;
  }
  info["header"] = headers;
  info["body"] = bodyText(*request);
  return info;
}

plat::Value CSException::responseInfoWithResponse(const plat::HTTPURLResponse* response) const {
  plat::Value info = plat::Value::dictionary({{"status_code", 0}, {"header", nullptr}, {"body", nullptr}});
  if (!response) return info;
  info["status_code"] = response->statusCode;
  plat::Value headers = plat::Value::dictionary();
  for (const auto& [name, value] : response->headers) {
    if (!isSecretHeader(name)) headers[name] = value;
  }
  info["header"] = headers;
  return info;
}

std::optional<std::string> CSException::localWiFiIPAddress() const {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return std::nullopt;
  std::optional<std::string> address;
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
    if (entry->ifa_flags & IFF_LOOPBACK) continue;
    if (std::string(entry->ifa_name) != kWiFiInterfaceName) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) address = text;
    break;
  }
  ::freeifaddrs(list);
  return address;
}

void CSException::increaseExceptionCount() {
  const std::uint64_t count = ++exceptionCount_;
  if (count < kUploadThreshold || running_.load()) return;
  {
    std::lock_guard lock(mutex_);
    if (lastFailure_ && plat::Clock::current().monotonic() - *lastFailure_ < retryBackoff_) return;
  }
  uploadExceptionLog();
}

void CSException::uploadExceptionLog() {
  if (runQueued_.exchange(true)) return;
  const std::weak_ptr<CSException> weak = weak_from_this();
  queue_->async([weak] {
    if (auto self = weak.lock()) self->run();
  });
}

void CSException::run() {
  running_.store(true);
  runQueued_.store(false);
  std::error_code ec;
  fs::create_directories(archiveFolder(), ec);
  const bool uploaded = compressUpload();
  if (uploaded) exceptionCount_.store(0);
  reUpload();
  const bool failed = !waitingArchives(archiveFolder()).empty();
  {
    std::lock_guard lock(mutex_);
    if (failed) {
      lastFailure_ = plat::Clock::current().monotonic();
    } else {
      lastFailure_.reset();
    }
  }
  dropExcessArchives();
  // The period goes on after a failed upload too, so waiting archives are tried again.
  if (uploaded || !isTimerActive()) resetTimer();
  running_.store(false);
}

bool CSException::compressUpload() {
  std::error_code ec;
  fs::create_directories(archiveFolder(), ec);
  const auto zip = CSLog::compressLogFileWithResultPath(archiveFolder());
  if (!zip) return false;
  return uploadExceptinWithZipPath(*zip);
}

void CSException::reUpload() {
  for (const auto& path : waitingArchives(archiveFolder())) {
    uploadExceptinWithZipPath(path.string());
  }
}

bool CSException::uploadExceptinWithZipPath(const std::string& zipPath) {
  const auto target = targetForCurrentEnvironment();
  if (!target) return false;
  const std::string remotePath =
      fmt::format(fmt::runtime(target->pathFormat), localTime("%Y%m%d"), localTime("%H%M%S"));
  invalidateTimer();
  Uploader uploader;
  {
    std::lock_guard lock(mutex_);
    uploader = uploader_;
  }
  plat::Error error;
  const auto entry = uploader ? uploader(zipPath, remotePath, target->session, &error) : nullptr;
  if (!entry || error) return false;
  std::error_code ec;
  fs::remove(zipPath, ec);
  return true;
}

void CSException::resetTimer() {
  const std::weak_ptr<CSException> weak = weak_from_this();
  auto timer = plat::DispatchQueue::main()->scheduleRepeating(kTimerInterval, kTimerInterval, [weak] {
    if (auto self = weak.lock()) self->uploadExceptionLog();
  });
  std::lock_guard lock(mutex_);
  timer_ = std::move(timer);
}

void CSException::invalidateTimer() {
  std::lock_guard lock(mutex_);
  timer_.cancel();
}

bool CSException::isTimerActive() const {
  std::lock_guard lock(mutex_);
  return timer_.active();
}

std::string CSException::archiveFolder() {
  return plat::Sandbox::documents() + "/" + kArchiveFolder;
}

void CSException::setUploadTargets(std::map<std::int64_t, UploadTarget> targets) {
  std::lock_guard lock(mutex_);
  targets_ = std::move(targets);
}

std::map<std::int64_t, CSException::UploadTarget> CSException::uploadTargets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

void CSException::setUploader(Uploader uploader) {
  std::lock_guard lock(mutex_);
  uploader_ = std::move(uploader);
}

void CSException::setRetryBackoff(plat::Duration backoff) {
  std::lock_guard lock(mutex_);
  retryBackoff_ = backoff;
}

void CSException::setMaxWaitingArchives(std::size_t count) {
  std::lock_guard lock(mutex_);
  maxWaitingArchives_ = count;
}

void CSException::dropExcessArchives() {
  std::size_t limit = 0;
  {
    std::lock_guard lock(mutex_);
    limit = maxWaitingArchives_;
  }
  auto archives = waitingArchives(archiveFolder());
  std::error_code ec;
  for (std::size_t i = 0; archives.size() - i > limit; ++i) {
    ZXU_LOG_WARN("cs exception archives over the limit, dropping {}", archives[i].filename().string());
    fs::remove(archives[i], ec);
  }
}

std::optional<CSException::UploadTarget> CSException::targetForCurrentEnvironment() const {
  const std::int64_t environment = CSEnvironment::currentServiceEnvironment();
  std::lock_guard lock(mutex_);
  const auto found = targets_.find(environment);
  if (found == targets_.end() || found->second.session.empty()) return std::nullopt;
  return found->second;
}
