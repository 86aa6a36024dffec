#pragma once
// File-manager helpers: the marks that keep items out of device backups, and the paths of image
// resources in the app bundle with and without their "@2x" form.
//
// The backup mark is the extended attribute "com.apple.MobileBackup" (one byte, 1), kept in the
// "user." namespace as Linux requires. Where the file system keeps no such attributes the
// operations answer as the platform does when it cannot set one (NO, a negative length).

#include <cstdint>
#include <string>

inline constexpr const char* ZXUSkipBackupAttributeName = "user.com.apple.MobileBackup";

// Marks the item as excluded from backups; a failure is logged at debug level.
void zxu_addDoNotBackupAttribute(const std::string& path);

// Whether the last path component holds "@2x" (any case).
bool zxu_isRetinaFilePath(const std::string& path);
// <resources>/<name without its first "@2x">[@2x].<extension>; "" for an empty name or extension.
std::string zxu_imageFilePathByFileName(const std::string& name, const std::string& extension, bool isRetina);
// As above with the extension split off `fileName`; "" for an empty name.
std::string zxu_imageFilePathByName(const std::string& fileName, bool isRetina);
// Whether the bundle holds only the "@2x" form of the image.
bool zxu_isRetinaImageFileOnly(const std::string& fileName);

// Sets the backup mark; false when nothing exists at the path or it cannot be set.
bool zxu_addSkipBackupAttributeToItemAtURL(const std::string& path);
// 0 when nothing exists at the path, else the length of the mark read (1 when set) or a
// negative value when it is missing or cannot be read.
int zxu_getSkipBackupAttributeToItemAtURL(const std::string& path);
bool zxu_isItemSkipBackup(const std::string& path);

// Whether an item exists at the path and holds more than 10 bytes (smaller counts as absent).
bool zxu_isFileExistInPath(const std::string& path);

// The scale-type forms were never built: they answer NO and "".
inline bool zxu_isImageFilePathScaleType(const std::string&, std::uint16_t) {
  return false;
}
inline bool zxu_isImageFileOnlyScaleType(const std::string&, std::uint16_t) {
  return false;
}
inline std::string zxu_imageFilePathByFileNameExtensionScaleType(const std::string&, const std::string&,
                                                                 std::uint16_t) {
  return {};
}
inline std::string zxu_imageFilePathByNameScaleType(const std::string&, std::uint16_t) {
  return {};
}
