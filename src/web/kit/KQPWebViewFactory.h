#pragma once
// Makes the web view of a page container, with the access control and configuration it gets.
// The default factory makes bridge web views whose calls pass the trusted-page access control.

#include <memory>

#include "web/kit/KQPBridge.h"

class KQPWebConfigManagerProtocol;

class KQPWebViewFactory {
 public:
  virtual ~KQPWebViewFactory() = default;
  virtual std::shared_ptr<KQPWebViewProtocol> createWebViewWithContainer(
      const std::shared_ptr<KQPWebViewContainerProtocol>& container) = 0;
  virtual std::shared_ptr<KQPJSAccessControlProtocol> getAccessConttol() = 0;
  virtual std::shared_ptr<KQPWebConfigManagerProtocol> getWebConfigManager() = 0;
};

class KQPDefWebViewFactory : public KQPWebViewFactory {
 public:
  std::shared_ptr<KQPWebViewProtocol> createWebViewWithContainer(
      const std::shared_ptr<KQPWebViewContainerProtocol>& container) override;
  std::shared_ptr<KQPJSAccessControlProtocol> getAccessConttol() override;
  std::shared_ptr<KQPWebConfigManagerProtocol> getWebConfigManager() override;
};
