#pragma once
// A native object placed in a page's script context: the page calls the selectors of its
// selector table under their script names ("hasObjectForKey:inPlugin:" becomes
// hasObjectForKeyInPlugin: the colons dropped, each letter after one upper-cased). A call
// reaches the selector with the calling page as the caller (plat::ScriptCaller) and the
// arguments as an array; a native object it answers reaches the page as another such object.
//
// Only trusted documents (KQPWebTrust) reach these objects: a call from any other page answers
// undefined and is logged with the class and the selector, never the arguments.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ScriptCaller.h"
#include "platform/web/ScriptContext.h"

class KQPScriptObject : public plat::ScriptExport {
 public:
  // Who is calling: the page's address and, for a plug-in's page, its id, read at every call.
  struct Page {
    std::string url;
    std::string pluginId;
  };
  using PageSource = std::function<Page()>;

  KQPScriptObject(std::shared_ptr<plat::Object> target, PageSource page);

  // The script name of a selector.
  static std::string scriptNameOfSelector(const std::string& selector);

  std::vector<std::string> scriptMethodNames() const override;
  plat::Value callScriptMethod(plat::ScriptContext& context, const std::string& method,
                               const std::vector<plat::Value>& arguments) override;
  std::shared_ptr<plat::ScriptExport> exportForObject(const std::shared_ptr<plat::Object>& object) override;

 private:
  std::shared_ptr<plat::Object> target_;
  PageSource page_;
};
