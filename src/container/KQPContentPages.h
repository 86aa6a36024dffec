#pragma once
// Which component pages an address that came with content may open: the Me page's items, the
// microblog square's advertisements, pinned items and entries, the app box's entries, a post's
// share address. Such an address comes from a server, so it may name only the pages meant as
// content targets, not every page of every component (settings, pickers, sign-in flows with
// their own parameters).
//
// The pages are a setting: the configuration's "content_allowed_pages" (a list of
// "<component id>/<page name>", or "<component id>/*" for every page of a component) unless set
// here, else the default list below. A refusal is logged
// with the component and the page, never the query (it may carry ids or tokens).

#include <optional>
#include <string>
#include <vector>

class KQPContentPages {
 public:
  static constexpr const char* kAllowedPagesConfigKey = "content_allowed_pages";

  // Whether `address` is a "cmp://" address of an allowed page.
  static bool mayOpen(const std::string& address);

  static std::vector<std::string> allowedPages();
  static const std::vector<std::string>& defaultPages();
  // Replaces the configured list; nothing returns to it.
  static void setAllowedPages(std::optional<std::vector<std::string>> pages);
};
