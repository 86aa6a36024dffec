#pragma once
// The app's caches as the other components report them, their size and their clearing. The
// settings component asks every component at once with the synchronous event
// "event_appsettting_get_cache_info"; each answers {"cache_info": [{"type": n, "paths": [...]}]}:
//
//   1  the shared cache database                       reported only: never counted or deleted
//   2  image caches                                    counted and deleted
//   3  a component's own records and documents          counted and deleted
//   4  audio, video and received-file folders           counted and deleted
//
// Other types are ignored. A path answered by several components is kept once. The answers are
// gathered once (one gathering at a time) and kept until a user signs in, when the component
// drops them so that the new user's folders are asked for. Paths of types 2-4 that are not
// absolute paths inside the app sandbox, or that name the sandbox or one of its top folders
// (Documents, Library, Library/Caches, tmp), are refused with a console line: they are neither
// counted nor deleted. A path names a folder (every file below it counts) or a single file.
//
// Every operation blocks (it runs the components' handlers and walks folders): call it off the
// main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"

struct ASCache {
  std::int64_t type = 0;
  std::vector<std::string> paths;

  static const ZXUFieldTable<ASCache>& fields();
};

class AppSettingCacheHelper {
 public:
  static void getCacheInfo();
  static std::uint64_t getCacheSize();
  static std::vector<std::string> getCachePaths();
  static void clearCache();
  static std::uint64_t fileSizeWithPaths(const std::vector<std::string>& paths);
  static std::uint64_t fileSizeWithPath(const std::string& path);

  // Whether a reported path may be counted and deleted (see above).
  static bool isDeletablePath(const std::string& path);
};
