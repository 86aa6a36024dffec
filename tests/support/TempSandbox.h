#pragma once
// A fresh app sandbox for the life of the object: a new temporary root, set as the sandbox root,
// with fresh user defaults, keychain, default notification centre, reachability monitor and main
// bundle settings. At the end every one of them is made fresh again, the previous root is put
// back and the folder is removed.
//
//   TempSandbox sandbox;                       // or derive a fixture from TempSandboxTest
//   plat::UserDefaults::standard()->setObject(1, "k");
//   sandbox.path("Library/Preferences");       // <root>/Library/Preferences

#include <gtest/gtest.h>

#include <string>

class TempSandbox {
 public:
  TempSandbox();
  ~TempSandbox();
  TempSandbox(const TempSandbox&) = delete;
  TempSandbox& operator=(const TempSandbox&) = delete;

  const std::string& root() const { return root_; }
  // <root>/<relative>
  std::string path(const std::string& relative) const;
  // Makes every process-wide stand-in fresh again, as at the start (the root stays).
  static void resetSingletons();

 private:
  std::string root_;
  std::string previousRoot_;
};

class TempSandboxTest : public ::testing::Test {
 protected:
  TempSandbox sandbox;
};
