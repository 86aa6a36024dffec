/*
 * Collects device, app, system and media facts about a playback or download error, stores them as
 * files and posts them to the log server. Each error starts two independent requests: a DNS trace,
 * whose answer supplies the ip and dns fields, and a HEAD request to the media address, whose
 * response supplies the header fields. Each one ends in its own report from extInfo, so one error
 * can give two files and two posts. Completions move to the main queue before they touch the
 * shared instance, and hold it only weakly.
 */
#include "elearning/video/errors/VideoErrReportCenter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>

#include "appframework/NetworkStatus.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "platform/app/Device.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Guarded.h"
#include "platform/base/RandomSource.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/SharedInstance.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/files/Sandbox.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLSession.h"

namespace {

// Where the DNS trace goes. The defaults come from the class constants, and a reset puts them
// back.
struct Settings {
  std::string domain = VideoErrReportCenter::kDefaultDnsTraceDomain;
  std::string format = VideoErrReportCenter::kDefaultDnsTraceAddressFormat;
};
// One copy for the whole process, behind a guard because the static accessors may be called from
// different threads.
plat::Guarded<Settings>& settings() {
  static plat::Guarded<Settings> value;
  return value;
}
void resetSettings() {
  settings().set(Settings{});
}

// The address as reports carry it: no query, no fragment (signed addresses keep their signature
// there).
std::string withoutQuery(const std::string& url) {
  // Without either character find_first_of gives npos, and substr returns the whole address.
  return url.substr(0, url.find_first_of("?#"));
}

std::string lastComponent(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string pathExtension(const std::string& url) {
  const std::string name = lastComponent(withoutQuery(url));
  // The dot is looked for in the last component only, so one in a folder name does not count:
  // "a.b/lesson.mp4?x=1" gives "mp4", while "a.b/lesson" and ".mp4" give an empty string.
  const auto dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

// The address's folder, path style: everything before its last component.
std::string folderOf(const std::string& url) {
  std::string path = withoutQuery(url);
  // Trailing slashes go first, so "a/b/" and "a/b" both give "a". A name directly under the root
  // gives "/", and one without a slash gives an empty string.
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool isHttpAddress(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// Header fields that carry credentials never go into a report.
bool isPrivateHeader(const std::string& name) {
  static const plat::CaseInsensitiveLess less;
  for (const char* hidden : {"Set-Cookie", "Cookie", "Authorization", "Proxy-Authorization"})
    if (!less(name, hidden) && !less(hidden, name)) return true;
  return false;
}

// Leaves the key out for null and for empty text, so a report carries no blank entries; a number 0
// is still written.
void setIfPresent(plat::Value& part, const std::string& key, const plat::Value& value) {
  if (const auto* text = value.asString(); text && text->empty()) return;
  if (!value.isNull()) part[key] = value;
}

// Four random letters and the current seconds make a host name that has hardly been looked up
// before, so a resolver's cache is unlikely to answer for it.
std::string randomLabel() {
  std::string label;
  for (int i = 0; i < 4; ++i)
    label += static_cast<char>('a' + plat::RandomSource::next32() % 26);
  const auto seconds = static_cast<long long>(std::floor(plat::Date::now().secondsSince1970));
  return label + std::to_string(seconds);
}

void onMain(std::function<void()> task) {
  plat::DispatchQueue::main()->async(std::move(task));
}

}  // namespace

std::shared_ptr<VideoErrReportCenter> VideoErrReportCenter::shareInstance() {
  return plat::SharedInstance<VideoErrReportCenter>::get();
}

std::string VideoErrReportCenter::dnsTraceDomain() {
  return settings().get().domain;
}
void VideoErrReportCenter::setDnsTraceDomain(std::string domain) {
  // Registers the reset before the value changes, so a changed setting can be put back to its
  // default.
  plat::ResetRegistry::addOnce<&resetSettings>();
  settings().set(&Settings::domain, std::move(domain));
}
std::string VideoErrReportCenter::dnsTraceAddressFormat() {
  return settings().get().format;
}
void VideoErrReportCenter::setDnsTraceAddressFormat(std::string format) {
  plat::ResetRegistry::addOnce<&resetSettings>();
  settings().set(&Settings::format, std::move(format));
}

void VideoErrReportCenter::uploadErrorMsg(const std::string& url, const std::string& mediaName,
                                          const plat::Value& mediaId, const std::string& errorMsg) {
  buildCcihUrlForDnsAndUpload(url, mediaName, mediaId.stringValue(), errorMsg);
}

void VideoErrReportCenter::uploadDownLoadErrorMsg(const std::string& url, const std::string& mediaName,
                                                  const plat::Value& mediaId, const std::string& errorMsg) {
  // One report per folder: after "v/1.ts" has been reported, an error for "v/2.ts" is dropped, so
  // a stream whose segments all fail does not flood the log. The list lives in this object only
  // and starts empty with a new one.
  const std::string folder = folderOf(url);
  if (std::find(sendedUri_.begin(), sendedUri_.end(), folder) != sendedUri_.end()) return;
  // Recorded before the upload starts, so a report that fails to get through is not tried again
  // for the next file.
  sendedUri_.push_back(folder);
  buildCcihUrlForDnsAndUpload(url, mediaName, mediaId.stringValue(), errorMsg);
}

// Starts both requests and returns at once; the reports are made later, on the main queue. The
// strings are copied into the handlers because the caller's references may be gone by then.
void VideoErrReportCenter::buildCcihUrlForDnsAndUpload(const std::string& url, const std::string& mediaName,
                                                       const std::string& mediaId,
                                                       const std::string& errorMsg) {
  const auto session = plat::URLSession::shared();
  const std::weak_ptr<VideoErrReportCenter> weak = weak_from_this();

  const std::string host = randomLabel() + "." + dnsTraceDomain();
  const std::string format = dnsTraceAddressFormat();
  // A format without the placeholder is used as it stands; the host then travels only in the
  // randhost parameter.
  std::string address = format.find("%@") == std::string::npos ? format : plat::formatText(format, {host});
  // An address that already has a query is continued with "&", so its own parameters survive.
  address += (address.find('?') == std::string::npos ? "?" : "&");
  address += "randhost=" + plat::percentEscapeQueryValue(host);
  plat::URLRequest dnsRequest(address);
  dnsRequest.maximumBodyLength = plat::URLRequest::defaultMaximumJSONBodyLength();
  session
      ->dataTask(dnsRequest,
                 [weak, url, mediaName, mediaId, errorMsg](
                     plat::Data body, std::optional<plat::HTTPURLResponse> response, plat::Error error) {
                   onMain([=] {
                     const auto self = weak.lock();
                     if (!self) return;
                     // Needs a response as well as no error, and a status from 200 to 299.
                     const bool answered = error.code == 0 && response && response->statusCode / 100 == 2;
                     if (!answered) {
                       // A failed trace leaves only a stored file; the post for this error then
                       // comes from the HEAD branch alone.
                       self->saveErrorMsg(self->extInfo(url, mediaName, mediaId, errorMsg, "", ""));
                       return;
                     }
                     const auto json = plat::Value::fromJSON(
                         std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
                     self->uploadErrorMsg(self->extInfo(url, mediaName, mediaId, errorMsg,
                                                        json["ip"].stringValue(), json["dns"].stringValue()));
                   });
                 })
      ->resume();

  // Runs whatever the HEAD request brought: on a failure the optional is empty and the report goes
  // out without header fields. The status is not checked, since the fields of an error answer are
  // of use too.
  const auto headerReport = [weak, url, mediaName, mediaId,
                             errorMsg](std::optional<plat::HTTPURLResponse> response) {
    const auto self = weak.lock();
    if (!self) return;
    auto report = self->extInfo(url, mediaName, mediaId, errorMsg, "", "");
    if (response && !response->headers.empty()) {
      std::string fields;
      // Gives one string such as "Server:x,Content-Length:10,", with a comma after the last field
      // as well.
      for (const auto& [name, value] : response->headers)
        if (!isPrivateHeader(name)) fields += name + ":" + value + ",";
      report["rq"]["rph"] = fields;
    }
    self->uploadMediaHttpMsg(report);
  };
  if (!isHttpAddress(url)) {
    // A local file or another scheme is not probed; the report goes out without header fields.
    onMain([headerReport] { headerReport(std::nullopt); });
    return;
  }
  // Uses the full address with its query, because a signed address would be refused without it;
  // extInfo cuts the query from what is reported. HEAD brings the header fields without the media
  // itself.
  plat::URLRequest headRequest(url, "HEAD");
  session
      ->dataTask(headRequest,
                 [headerReport](plat::Data, std::optional<plat::HTTPURLResponse> response, plat::Error) {
                   onMain([headerReport, response] { headerReport(response); });
                 })
      ->resume();
}

// Builds the report as six groups under short keys, which the log server reads by name. Device and
// system values are read at the time of the call, so the two reports of one error may differ
// slightly.
plat::Value VideoErrReportCenter::extInfo(const std::string& url, const std::string& mediaName,
                                          const std::string& mediaId, const std::string& errorMsg,
                                          const std::string& ip, const std::string& dns) const {
  const auto device = plat::Device::current();
  auto d = plat::Value::dictionary();
  // The search is case-sensitive and expects the model in lower case.
  d["p"] = device.model.find("ipad") != std::string::npos ? "3006" : "3005";
  setIfPresent(d, "d", device.model);
  setIfPresent(d, "v", device.systemVersion);
  // Size in pixels: 375 by 667 points at scale 2 gives "750*1334".
  d["r"] = std::to_string(static_cast<int>(device.screenWidth * device.screenScale)) + "*" +
           std::to_string(static_cast<int>(device.screenHeight * device.screenScale));

  const auto& bundle = plat::Bundle::main();
  auto a = plat::Value::dictionary();
  setIfPresent(a, "n", bundle.objectForInfoDictionaryKey("CFBundleDisplayName"));
  setIfPresent(a, "v", bundle.objectForInfoDictionaryKey("CFBundleShortVersionString"));
  setIfPresent(a, "vc", bundle.objectForInfoDictionaryKey("CFBundleVersion"));
  a["c"] = "57";
  a["p"] = "com.jw.zuq.ios.elearning";

  auto s = plat::Value::dictionary();
  s["m"] = logMemoryInfo();
  // A level of 0 is left out; 0.5 is reported as 50.
  if (device.batteryLevel != 0) s["b"] = device.batteryLevel * 100;
  // The cast cuts the fraction off, so 0.129 is reported as 12.
  s["ct"] = static_cast<std::int64_t>(cpu_usage() * 100);
  s["n"] = network();
  setIfPresent(s, "cr", device.carrierName);
  setIfPresent(s, "ip", ip);
  setIfPresent(s, "dns", dns);

  const std::string address = withoutQuery(url);
  auto r = plat::Value::dictionary();
  setIfPresent(r, "n", mediaName);
  setIfPresent(r, "id", mediaId);
  auto rq = plat::Value::dictionary();
  // Without an address the url, type and extension are missing, but "r" and "rq" are still present
  // as dictionaries.
  if (!address.empty()) {
    r["url"] = address;
    const std::string extension = pathExtension(address);
    r["f"] = extension;
    // A match anywhere in the extension is enough, so "xhtml" is a document too. An address
    // without an extension counts as a video.
    const bool document = extension.find("img") != std::string::npos ||
                          extension.find("pdf") != std::string::npos ||
                          extension.find("html") != std::string::npos;
    r["t"] = document ? "DOCUMENT" : "VIDEO";
    rq["rq"] = address;
  }

  auto e = plat::Value::dictionary();
  e["t"] = "1002";
  setIfPresent(e, "m", errorMsg);

  auto report = plat::Value::dictionary();
  report["d"] = d;
  report["a"] = a;
  report["s"] = s;
  report["r"] = r;
  report["rq"] = rq;
  report["e"] = e;
  return report;
}

std::string VideoErrReportCenter::network() {
  switch (appfw::NetworkStatus::currentStatus()) {
    case 2:
      return "wifi";
    case 1:
      return "3g";
    default:
      return "none";
  }
}

double VideoErrReportCenter::cpu_usage() {
  const double fraction = plat::Device::current(&plat::DeviceFacts::processCpuFraction);
  // NaN, infinite and negative readings become 0, which also keeps the integer cast in extInfo
  // defined.
  return std::isfinite(fraction) && fraction > 0 ? fraction : 0;
}

std::string VideoErrReportCenter::logMemoryInfo() {
  const auto device = plat::Device::current();
  if (device.vmPageSize <= 0) std::fputs("getting page size\n", stderr);
  // An unknown page size counts as 0, so the text reads "0.00 MB / 0.00 MB" and the report still
  // goes out.
  const double page = static_cast<double>(std::max(0LL, device.vmPageSize));
  const double mb = 1048576.0;
  // Pages to megabytes: 6400 pages of 16384 bytes are 100.00 MB.
  const double active = static_cast<double>(device.vmActivePages) * page / mb;
  const double total = static_cast<double>(device.vmActivePages + device.vmWiredPages +
                                           device.vmInactivePages + device.vmFreePages) *
                       page / mb;
  char text[96];
  std::snprintf(text, sizeof text, "%.2f MB / %.2f MB", active, total);
  return text;
}

void VideoErrReportCenter::uploadErrorMsg(const plat::Value& report) {
  // Stored before posting, so a copy is attempted even when there is no server address or the post
  // fails.
  saveErrorMsg(report);
  post(report);
}

void VideoErrReportCenter::uploadMediaHttpMsg(const plat::Value& report) {
  saveErrorMsg(report);
  post(report);
}

void VideoErrReportCenter::post(const plat::Value& report) {
  const std::string base = AppConfig::shareInstance()->httpUrlBaseLog;
  // An empty or incomplete base address ends here with a trace line; the stored file is not
  // affected.
  if (!isHttpAddress(base)) {
    writeDebugTrace("play error report not posted: no log server address");
    return;
  }
  plat::URLRequest request(base + "/v1/log/play/error", "POST");
  request.setValue("application/json", "Content-Type");
  const std::string json = report.toJSON(true);
  request.body.assign(json.begin(), json.end());
  request.maximumBodyLength = plat::URLRequest::defaultMaximumJSONBodyLength();
  // The answer is read and then discarded: nothing is retried.
  plat::URLSession::shared()
      ->dataTask(request, [](plat::Data, std::optional<plat::HTTPURLResponse>, plat::Error) {})
      ->resume();
}

bool VideoErrReportCenter::saveErrorMsg(const plat::Value& report) {
  const std::filesystem::path folder = std::filesystem::path(plat::Sandbox::documents()) / kReportFolder;
  std::error_code ignored;
  // An error here is not looked at, because the write below then fails and its result is returned.
  std::filesystem::create_directories(folder, ignored);
  plat::DateFormatter formatter("yyyy-MM-dd HH:mm:ss.SSS");
  // The signed random number keeps apart two reports made in the same millisecond; it may add a
  // minus sign to the name.
  const std::string name = formatter.stringFromDate(plat::Date::now()) +
                           std::to_string(static_cast<std::int32_t>(plat::RandomSource::next32())) + ".txt";
  const std::string plist = report.toPropertyList();
  // Reports hold device data and media addresses: readable by the owner only.
  const bool written = plat::AtomicFile::write((folder / name).string(), plist, 0600);
  // Runs after the write, so the new report counts towards the limit.
  pruneStoredReports();
  return written;
}

void VideoErrReportCenter::pruneStoredReports() const {
  const std::filesystem::path folder = std::filesystem::path(plat::Sandbox::documents()) / kReportFolder;
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // With the error code given, a folder that cannot be opened yields an empty loop and no
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (files.size() <= kMaxStoredReports) return;
  // Names start with the local time, so the oldest sort first.
  std::sort(files.begin(), files.end());
  // The sum on the left avoids an unsigned subtraction. With a limit of 50 and 53 files, i takes
  // 0, 1 and 2, and the three oldest go.
  for (std::size_t i = 0; i + kMaxStoredReports < files.size(); ++i)
    std::filesystem::remove(files[i], error);
}

void VideoErrReportCenter::uploadErrorHistory() {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(plat::Sandbox::documents()) / kHistoryFolder,
                                      ignored);
}
