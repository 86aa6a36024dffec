#pragma once
// The module's about page, built in code: the logo, the configured application name, the
// component bundle's version, the configured description and web address (a link opened outside
// the app) and a copyright line. Vertical gaps scale with the content panel's height H: a gap of
// n is n × H / 504 points.

#include <memory>
#include <string>

#include "appframework/RichTextLabel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class AboutBoard : public BaseViewController {
 public:
  static constexpr double kPanelDesignHeight = 504;
  static constexpr LocalString kCopyright{"ls_copyright"};

  std::string className() const override { return "AboutBoard"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;
  // Tag 1 (back) ends editing and pops; other tags do nothing.
  void defaultMsgCenter(long long tag) override;
  void cancleTap();

  // The component bundle's "CFBundleVersion" ("" when it has none).
  static std::string bundleVersion();
  // The version line of the component bundle's "CFBundleVersion".
  static std::string versionText();

  const std::shared_ptr<plat::View>& contentView() const { return content_; }
  const std::shared_ptr<plat::ImageView>& logo1() const { return logo1_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& versionLabel() const { return versionLabel_; }
  const std::shared_ptr<plat::View>& whiteBlock() const { return whiteBlock_; }
  const std::shared_ptr<plat::TextView>& textViewComment() const { return textViewComment_; }
  const std::shared_ptr<appfw::RichTextLabel>& urlLabel() const { return urlLabel_; }
  const std::shared_ptr<plat::Label>& copyrightLabel() const { return copyrightLabel_; }

 private:
  void buildPage();

  std::shared_ptr<plat::View> content_;
  std::shared_ptr<plat::ImageView> logo1_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> versionLabel_;
  std::shared_ptr<plat::View> whiteBlock_;
  std::shared_ptr<plat::TextView> textViewComment_;
  std::shared_ptr<appfw::RichTextLabel> urlLabel_;
  std::shared_ptr<plat::Label> copyrightLabel_;
};
