/*
 * Copies the fields of a setting one by one onto a web view held weakly, and does nothing once
 * that view is gone.
 */
#include "web/kit/KQPWebSetting.h"

#include "platform/web/WebView.h"

void KQPUIWebViewUtil::applyDefaultWebSetting(const KQPWebSetting& setting) {
  // The strong reference keeps the web view alive until the last field is copied.
  const auto webView = webView_.lock();
  if (!webView) return;
  // The setting's delegate replaces the current one even when it is unset.
  if (copiesDelegate_) webView->setDelegate(setting.delegate);
  webView->scalesPageToFit = setting.scalesPageToFit;
  webView->dataDetectorTypes = setting.dataDetectorTypes;
  webView->allowsInlineMediaPlayback = setting.allowsInlineMediaPlayback;
  webView->mediaPlaybackAllowsAirPlay = setting.mediaPlaybackAllowsAirPlay;
  webView->suppressesIncrementalRendering = setting.suppressesIncrementalRendering;
  webView->keyboardDisplayRequiresUserAction = setting.keyboardDisplayRequiresUserAction;
  webView->paginationMode = setting.paginationMode;
  webView->paginationBreakingMode = setting.paginationBreakingMode;
  webView->pageLength = setting.pageLength;
  webView->gapBetweenPages = setting.gapBetweenPages;
}
