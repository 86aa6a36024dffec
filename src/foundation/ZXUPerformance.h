#pragma once
// The older performance facade, kept for its callers: it measures and records nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

struct ZXUPerformanceRecord {
  std::string name;
  double time = 0;
};

class ZXUPerformance {
 public:
  static std::shared_ptr<ZXUPerformance> sharedInstance();

  // The current time in seconds since 2001-01-01 (the platform's reference date).
  double timestamp() const;
  // The current time as timestamp(); nothing is stored.
  double markTag(const std::string& tag);
  double betweenTag(const std::string& from, const std::string& to) { return betweenTag(from, to, true); }
  double betweenTag(const std::string&, const std::string&, bool /*shouldRemove*/) { return 0; }
  void recordName(const std::string&, double) {}
  const std::vector<ZXUPerformanceRecord>& keepTail(std::size_t) const { return records_; }

  const std::vector<ZXUPerformanceRecord>& records() const { return records_; }
  double valve() const { return valve_; }
  void setValve(double valve) { valve_ = valve; }
  const std::map<std::string, double>& tags() const { return tags_; }

 private:
  std::vector<ZXUPerformanceRecord> records_;
  std::map<std::string, double> tags_;
  double valve_ = 300.0;
};
