#pragma once
// Collects playback and download problems of course media and reports each with a snapshot of the
// device and the network. A problem starts two probes: a DNS-trace request (a fresh random host
// name, so the resolver really looks it up; its answer's "ip" and "dns" go into the report) and a
// HEAD request to the media address (its response header fields go into the report). Each probe
// gives one report, stored under Documents/"elearning4test" and posted as JSON to
// "<log base>/v1/log/play/error"; a failed DNS probe's report is only stored.
//
// Reports never carry more than the address without its query (course addresses are often
// signed there), and the header probe leaves cookies and credentials out. Only http(s) media
// addresses are probed. The folder keeps the newest kMaxStoredReports reports.
//
// Callers and completions run on the main thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

class VideoErrReportCenter : public std::enable_shared_from_this<VideoErrReportCenter> {
 public:
  static constexpr const char* kReportFolder = "elearning4test";
  static constexpr const char* kHistoryFolder = "errRep";
  static constexpr std::size_t kMaxStoredReports = 200;
  static constexpr const char* kDefaultDnsTraceDomain = "dnstrace.cdn.jw.com";
  static constexpr const char* kDefaultDnsTraceAddressFormat = "https://%@/getdns.php";

  static std::shared_ptr<VideoErrReportCenter> shareInstance();

  // Settings. The trace host is "<label>.<domain>"; the request goes to the address format with
  // "%@" filled by that host (a format without "%@" is used as it is, as tests do), with the query
  // "randhost=<host>".
  static std::string dnsTraceDomain();
  static void setDnsTraceDomain(std::string domain);
  static std::string dnsTraceAddressFormat();
  static void setDnsTraceAddressFormat(std::string format);

  // A player problem: always reported.
  void uploadErrorMsg(const std::string& url, const std::string& mediaName, const plat::Value& mediaId,
                      const std::string& errorMsg);
  // A download problem: reported once per folder of the address for the rest of the process.
  void uploadDownLoadErrorMsg(const std::string& url, const std::string& mediaName,
                              const plat::Value& mediaId, const std::string& errorMsg);
  // Stores and posts a report.
  void uploadErrorMsg(const plat::Value& report);
  void uploadMediaHttpMsg(const plat::Value& report);
  // Writes a report as a property-list file; answers whether it was written.
  bool saveErrorMsg(const plat::Value& report);

  // The report of a problem as of now; empty ip or dns texts are left out.
  plat::Value extInfo(const std::string& url, const std::string& mediaName, const std::string& mediaId,
                      const std::string& errorMsg, const std::string& ip, const std::string& dns) const;
  static std::string network();  // "wifi", "3g" or "none"
  static double cpu_usage();
  static std::string logMemoryInfo();
  void uploadErrorHistory();

  const std::vector<std::string>& sendedUri() const { return sendedUri_; }

 private:
  void buildCcihUrlForDnsAndUpload(const std::string& url, const std::string& mediaName,
                                   const std::string& mediaId, const std::string& errorMsg);
  void post(const plat::Value& report);
  void pruneStoredReports() const;

  std::vector<std::string> sendedUri_;
};
