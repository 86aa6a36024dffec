/*
 * Creates the one shared manager on first use, with its own serial queue.
 */
#include "im/ui/shell/IMExtentionManager.h"

IMExtentionManager::IMExtentionManager() : queue_(plat::DispatchQueue::serial(kQueueLabel)) {}

IMExtentionManager& IMExtentionManager::currentManager() {
  static IMExtentionManager manager;
  return manager;
}
