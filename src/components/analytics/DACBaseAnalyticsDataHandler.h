#pragma once
// The handlers that shape analytics attributes before they reach the usage-statistics package,
// and the mapper another component may install to rewrite every operation's parameters.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

// (operation name, parameters) -> the parameters to use.
using DACAnalyticsMapper = std::function<plat::Value(const std::string&, const plat::Value&)>;

// The mapper as it travels in the "handler" parameter of "wendel_data_analytics_register_handler".
class DACAnalyticsMapperBlock : public plat::Object {
 public:
  explicit DACAnalyticsMapperBlock(DACAnalyticsMapper mapper) : function(std::move(mapper)) {}
  std::string className() const override { return "DACAnalyticsMapperBlock"; }
  DACAnalyticsMapper function;
};

class DACBaseAnalyticsDataHandler {
 public:
  virtual ~DACBaseAnalyticsDataHandler() = default;
  static std::shared_ptr<DACBaseAnalyticsDataHandler> handler();

  std::string operationName;
  std::string operationParam;
  std::shared_ptr<DACBaseAnalyticsDataHandler> next;  // kept, followed by nothing

  const DACAnalyticsMapper& mapper() const { return mapper_; }
  void setMapper(DACAnalyticsMapper mapper) { mapper_ = std::move(mapper); }
  // The parameters the mapper makes of them; the parameters themselves without a mapper.
  plat::Value mapped(const std::string& name, const plat::Value& param) const;

  // Nothing unless both are present; then event().
  void handleWithOpeationName(const std::optional<std::string>& name, const plat::Value& param);
  // {entries} of a dictionary, {"param": text} of a text, {"param": description} of anything else,
  // through the mapper, recorded as an event of that name.
  void event(const std::string& name, const plat::Value& param);

 private:
  DACAnalyticsMapper mapper_;
};

class DACEventAnalyticsHandler : public DACBaseAnalyticsDataHandler {
 public:
  DACEventAnalyticsHandler() { operationName = "event"; }
};

class DACPageAppearAnalyticsHandler : public DACBaseAnalyticsDataHandler {
 public:
  bool isAppear() const { return isAppear_; }
  void setIsAppear(bool appear) {
    isAppear_ = appear;
    operationName = appear ? "viewWillAppear" : "viewWillDisappear";
  }

 private:
  bool isAppear_ = false;
};
