#pragma once
// Who called a native object from a page script: the page's origin ("https://host:port", or
// "file://<path>" for a file) and, for a plug-in's page, the plug-in's id. Page-script entry points
// receive it as their caller value ({"origin": ..., "pluginId": ...}) and key every store a
// page reaches by it, so one page never reads or writes another's.

#include <optional>
#include <string>

#include "platform/base/Value.h"

namespace plat {

struct ScriptCaller {
  std::string origin;
  std::string pluginId;

  Value toValue() const { return Value::dictionary({{"origin", origin}, {"pluginId", pluginId}}); }
  // Nothing unless the value is such a dictionary with an origin or a plug-in id.
  static std::optional<ScriptCaller> from(const Value& caller) {
    if (!caller.isDictionary()) return std::nullopt;
    ScriptCaller c{caller["origin"].stringValue(), caller["pluginId"].stringValue()};
    if (c.origin.empty() && c.pluginId.empty()) return std::nullopt;
    return c;
  }
  // The name of the caller's own part of a store: its plug-in, else its origin.
  std::string scope() const { return pluginId.empty() ? "origin:" + origin : "plugin:" + pluginId; }
};

}  // namespace plat
