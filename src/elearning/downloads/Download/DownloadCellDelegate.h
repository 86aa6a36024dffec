#pragma once
// How a download row's button reaches the list screen.

#include "platform/ui/Button.h"

class DownloadingCell;

class DownloadCellDelegate {
 public:
  virtual ~DownloadCellDelegate() = default;
  virtual void downloadCell(DownloadingCell& cell, plat::Button& button) = 0;
};
