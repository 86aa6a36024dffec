#pragma once
// Hands the download states to a file cell handler. The handler owns it and unregisters it when
// released, so the centre, which holds observers weakly, never reaches a handler being destroyed.

#include <functional>
#include <utility>

#include "filetransfer/CommonDowdloaderNotifyCenter.h"

class ChatDownloadObserver : public ICommonDownloaderObserver {
 public:
  explicit ChatDownloadObserver(std::function<void(const CommonFileInfo&)> forward)
      : forward_(std::move(forward)) {}
  void onCommonFileDownloadStateChanged(const CommonFileInfo& info) override { forward_(info); }

 private:
  std::function<void(const CommonFileInfo&)> forward_;
};
