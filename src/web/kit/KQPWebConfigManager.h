#pragma once
// The web views' configuration: the app's package name and language, and the user agent every
// web view sends: the platform's default followed by " VarrokWebView/1.0.8 Language/<language>
// PackageName/<package> AppName/<executable>", registered once per process as the "UserAgent"
// default of the standard user-defaults store (the web kit's start-up call, load()).

#include <cstdint>
#include <memory>
#include <string>

class KQPWebConfigManagerProtocol {
 public:
  virtual ~KQPWebConfigManagerProtocol() = default;
  virtual std::string getPackageName() = 0;
  virtual std::string getLanguage() = 0;
  virtual std::uint8_t getNetState() = 0;
};

class KQPWebConfigManager : public KQPWebConfigManagerProtocol {
 public:
  static constexpr const char* kUserAgentKey = "UserAgent";
  static constexpr const char* kUnknown = "Unkonw";

  static std::shared_ptr<KQPWebConfigManager> sharedWebConfigManager();
  // The start-up call: resetUserAgent, then addCustomUserAgent.
  static void load();

  // Removes "UserAgent" from the standard store's registration domain.
  void resetUserAgent();
  // Registers the extended user agent.
  void addCustomUserAgent();
  // The text addCustomUserAgent registers.
  std::string customUserAgent();

  std::string getPackageName() override;
  std::string getLanguage() override;
  std::uint8_t getNetState() override { return 0; }
};
