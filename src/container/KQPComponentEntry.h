#pragma once
// One declared component of "build.json" and one declared event handler.

#include <string>
#include <vector>

#include "platform/base/Value.h"

struct KQPHandlerEventInfo {
  std::string wantReristerEventName;       // the event declaration's "name"
  std::string handlerEventDealWithMethod;  // the handler's "handler", as written
  std::string wantReristerId;              // the id of the handler's own "component"
  bool isSyncRegister = true;              // "sync" 1 or absent
};

struct KQPComponentEntry {
  std::string nameSpace;   // "namespace" as written (untrimmed)
  std::string name;        // "name" as written (untrimmed)
  std::string href;        // never set by the reader
  std::string entryClass;  // the class "announce.json" gives for the id; empty when none
  plat::Value properti = plat::Value::dictionary();  // property name -> value
  std::vector<KQPHandlerEventInfo> handlerEventInfos;
};
