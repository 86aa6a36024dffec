#pragma once
// Brings the cache database's tables up to the built-in schema before the first data layer
// reads it.

class VXRDataLayerManager {
 public:
  // Once for each opened cache database (so once per process, and again after a test replaced
  // the shared database manager); safe from any thread.
  static void initDataLayerDB();
};
