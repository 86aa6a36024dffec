#pragma once
// A fresh app sandbox for the life of the object: a new temporary root, set as the sandbox root,
// and every process-wide instance and setting made fresh (all the resets of plat::ResetRegistry:
// user defaults, keychain, notification centre, reachability, bundle, and whatever else the test
// binary has made). At the end they are made fresh again, the previous root is put back and the
// folder is removed.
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
  // Makes every process-wide instance and setting fresh again, as at the start (the root stays).
  static void resetSingletons();

 private:
  std::string root_;
  std::string previousRoot_;
};

class TempSandboxTest : public ::testing::Test {
 protected:
  TempSandbox sandbox;
};
