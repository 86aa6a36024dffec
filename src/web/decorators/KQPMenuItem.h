#pragma once
// A menu entry of a web page's share sheet, registered by another component; the identity is
// the registry key and the sheet entry's activity type. Category 0 is an action, 1 a share.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/image/Image.h"

class KQPPureWebViewControllerBase;

struct KQPMenuItem {
  using Verifier = std::function<bool(const std::string& url)>;
  using VisibleVerifier = std::function<bool(const std::shared_ptr<KQPPureWebViewControllerBase>& controller,
                                             const std::string& url)>;
  using Handler = std::function<bool(const std::string& url)>;
  using ClickHandler = std::function<bool(const std::shared_ptr<KQPPureWebViewControllerBase>& controller,
                                          const std::string& url)>;

  std::string identity;
  long long category = 0;
  std::string title;
  plat::Image icon;
  std::optional<std::string> visibleVerifierEventName;
  std::optional<std::string> clickEventName;
  std::optional<std::string> extendMessage;
  Verifier verifier;
  VisibleVerifier visibleVerifier;
  Handler handler;
  ClickHandler clickHandler;

  // 1 for "share", 0 for anything else (absent included).
  void setCategoryWithString(const std::optional<std::string>& text) {
    category = text && *text == "share" ? 1 : 0;
  }
};
using KQPMenuItemPtr = std::shared_ptr<KQPMenuItem>;

// A menu item callback as registrants put it into the registration's parameters.
template <class Function>
class KQPMenuItemBlock : public plat::Object {
 public:
  explicit KQPMenuItemBlock(Function function) : function(std::move(function)) {}
  std::string className() const override { return "KQPMenuItemBlock"; }
  Function function;
};
using KQPMenuItemVerifierBlock = KQPMenuItemBlock<KQPMenuItem::Verifier>;
using KQPMenuItemVisibleVerifierBlock = KQPMenuItemBlock<KQPMenuItem::VisibleVerifier>;
using KQPMenuItemHandlerBlock = KQPMenuItemBlock<KQPMenuItem::Handler>;
using KQPMenuItemClickHandlerBlock = KQPMenuItemBlock<KQPMenuItem::ClickHandler>;
