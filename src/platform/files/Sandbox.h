#pragma once
// The app sandbox: every folder the app may write lives under one root. The root is chosen once
// at start (a command-line option or CAMPUS_SANDBOX); tests point it at a fresh temporary folder.
// Each folder is created, with its parents, when it is asked for; a folder that cannot be created
// is still answered (writing into it then fails where the write happens).

#include <string>

namespace plat {

class Sandbox {
 public:
  // The root in use: the one set, else the default below.
  static std::string root();
  // Replaces the root for everything asked from now on; an empty path returns to the default.
  static void setRoot(const std::string& path);
  // CAMPUS_SANDBOX when set and not empty, else $XDG_DATA_HOME/campus, else
  // ~/.local/share/campus.
  static std::string defaultRoot();

  static std::string documents();  // <root>/Documents
  static std::string library();    // <root>/Library
  static std::string caches();     // <root>/Library/Caches
  static std::string temporary();  // <root>/tmp

  // Makes the sandbox its user's alone: the root is made 0700 when missing and tightened to 0700
  // when looser, and the process's file-creation mask becomes 077, so every file the process makes
  // from now on is 0600 and every folder 0700, whichever layer makes it (stores, logs, caches,
  // downloads). The app calls it once at start, before any thread runs; false with `failure` set
  // when the root cannot be made or tightened.
  static bool makePrivate(std::string* failure = nullptr);
};

}  // namespace plat
