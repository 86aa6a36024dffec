#pragma once
// The app's base folders as the platform's search-path kinds name them, and the paths of the
// app's own binary. The home folder is the sandbox root, which holds Documents, Library and tmp.

#include <string>

// The platform's search-path kinds this system asks for.
enum ZXUSearchPathDirectory : unsigned {
  ZXULibraryDirectory = 5,
  ZXUDocumentDirectory = 9,
  ZXUCachesDirectory = 13,
  ZXUApplicationSupportDirectory = 14,
};

// The folder of that kind in the user domain; "" for a kind the app has no folder for.
std::string zxu_directory(unsigned kind);
std::string zxu_documentsDirectory();
std::string zxu_cachesDirectory();
std::string zxu_tmpDirectory();
std::string zxu_homeDirectory();
// <parent of documents>/<executable>.app/<executable>
std::string zxu_binaryPath();
// <parent of documents>/<executable>.app/"_CodeSignature"/"CodeResources"
std::string zxu_codeResourcesPath();
