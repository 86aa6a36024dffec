/*
 * Shows a help text from the IM bundle in a web view below the header. viewDidLoad sets the
 * header, places the web view and hands it the file's content as a string.
 */
#include "im/ui/recent/RecentNetworkFailedController.h"

#include <fstream>
#include <sstream>

#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"

void RecentNetworkFailedController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  initNavigationHeader();
  const plat::Rect bounds = view()->bounds();
  // The view reaches under the navigation bar: the help starts below it.
  webView_ = std::make_shared<plat::WebView>(
      plat::Rect{0, kTopBarHeight, bounds.size.width, bounds.size.height - kTopBarHeight});
  view()->addSubview(webView_);
  const std::string path = IMBundleManager::instance().getIMBundle() + "/networkconnectedfailed.html";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream html;
  if (in) html << in.rdbuf();
  // The file's own address is the base, so relative links in the page resolve beside it. If the
  // file cannot be opened, text and base are both empty and the page stays blank.
  webView_->loadHTMLString(html.str(), in ? "file://" + path : "");
}

void RecentNetworkFailedController::initNavigationHeader() {
  core_initialNavigationHeader(
      *this,
      plat::Value::dictionary(
          {{"title_item", plat::Value::dictionary(
                              {{"text", IMBundleManager::localizedText(
                                            "RecentNetworkFailedController_net_connect_disabled")}})}}));
}
