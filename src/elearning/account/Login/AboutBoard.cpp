#include "elearning/account/Login/AboutBoard.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/app/Application.h"
#include "platform/files/Bundle.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

std::string AboutBoard::bundleVersion() {
  const auto path = std::filesystem::path(BundleResource()) / "Info.plist";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  const plat::Value info = plat::Value::fromPropertyList(text.str());
  const auto* version = info[plat::Bundle::kVersionKey].asString();
  return version ? *version : "";
}

namespace {

// Centres the view horizontally in a container of that width.
void centreIn(const std::shared_ptr<plat::View>& view, double width) {
  plat::Rect frame = view->frame();
  frame.origin.x = (width - frame.size.width) / 2;
  view->setFrame(frame);
}

}  // namespace

// "Version %@ for iphone" in English; the Chinese page says it in Chinese.
std::string AboutBoard::versionText() {
  return ZUQTypedFormat::format(localStringByKey("lk_about_version"), {"v" + bundleVersion()});
}

void AboutBoard::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildPage();
}

void AboutBoard::buildPage() {
  setLeftPanPopCtrlEnabled(true);
  navigationView()->setTitle(localStringByKey("ls_about_us"), std::nullopt);
  navigationView()->setLeftBtnTitle(" ", "nav_back", "nav_back_hover", 1);

  // The application frame: the screen below the status bar.
  const plat::Rect screen = plat::Screen::main().bounds();
  const double width = screen.size.width;
  const double panelHeight = screen.size.height - plat::Application::kStatusBarHeight - 44;
  const auto gap = [panelHeight](double n) { return n * panelHeight / kPanelDesignHeight; };
  const auto config = AppConfig::shareInstance();

  content_ = std::make_shared<plat::View>(plat::Rect{{0, 64}, {width, panelHeight}});
  content_->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
  view()->addSubview(content_);

  const plat::Image logo = imageFrombundle("set-about-logo");
  logo1_ = std::make_shared<plat::ImageView>(logo);
  logo1_->setFrame({{(width - logo.width()) / 2, gap(36)}, {logo.width(), logo.height()}});
  content_->addSubview(logo1_);

  nameLabel_ =
      std::make_shared<plat::Label>(plat::Rect{{15, logo1_->frame().maxY() + gap(15)}, {width - 30, 17}});
  nameLabel_->setText(config->appName);
  nameLabel_->setTextAlignment(plat::TextAlignment::Center);
  nameLabel_->setFont(plat::Font::systemFont(17));
  nameLabel_->setTextColor(plat::Color::blackColor());
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  content_->addSubview(nameLabel_);

  versionLabel_ =
      std::make_shared<plat::Label>(plat::Rect{{15, nameLabel_->frame().maxY() + gap(8)}, {250, 17}});
  centreIn(versionLabel_, width);
  versionLabel_->setText(versionText());
  versionLabel_->setTextAlignment(plat::TextAlignment::Center);
  versionLabel_->setFont(plat::Font::systemFont(14));
  versionLabel_->setTextColor(plat::Color::rgb255(0x15, 0x8E, 0xDF));
  versionLabel_->setBackgroundColor(plat::Color::clearColor());
  content_->addSubview(versionLabel_);

  whiteBlock_ = std::make_shared<plat::View>(
      plat::Rect{{0, versionLabel_->frame().maxY() + gap(30)}, {width, gap(204)}});
  whiteBlock_->setBackgroundColor(plat::Color::whiteColor());
  content_->addSubview(whiteBlock_);

  textViewComment_ = std::make_shared<plat::TextView>(plat::Rect{{15, gap(12)}, {width - 30, gap(174)}});
  textViewComment_->setEditable(false);
  plat::ParagraphStyle paragraph;
  // A multiple of 20, not 2.0: every line takes the maximum line height.
  paragraph.lineHeightMultiple = 20;
  paragraph.maximumLineHeight = 25;
  paragraph.minimumLineHeight = 15;
  paragraph.firstLineHeadIndent = 20;
  paragraph.alignment = plat::TextAlignment::Justified;
  plat::TextAttributes attributes;
  attributes.font = plat::Font::systemFont(14);
  attributes.foregroundColor = plat::Color::rgb255(121, 121, 121);
  attributes.paragraphStyle = paragraph;
  textViewComment_->setAttributedText(plat::AttributedString(config->appScript, attributes));
  whiteBlock_->addSubview(textViewComment_);

  urlLabel_ = std::make_shared<appfw::RichTextLabel>(
      plat::Rect{{15, whiteBlock_->frame().maxY() + gap(24) - 5}, {150, 14}});
  centreIn(urlLabel_, width);
  urlLabel_->setMarkup("<a href=\"http://" + config->website + "\">" + config->website + "</a>");
  urlLabel_->setAlignment(2);
  urlLabel_->setFont(plat::Font::systemFont(12));
  urlLabel_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  urlLabel_->setBackgroundColor(plat::Color::clearColor());
  urlLabel_->setLinkHandler(
      [](appfw::RichTextLabel&, const std::string& url) { plat::Application::shared().openURL(url); });
  content_->addSubview(urlLabel_);

  copyrightLabel_ =
      std::make_shared<plat::Label>(plat::Rect{{15, urlLabel_->frame().maxY() + 10}, {width, 14}});
  centreIn(copyrightLabel_, width);
  copyrightLabel_->setText(kCopyright);
  copyrightLabel_->setTextAlignment(plat::TextAlignment::Center);
  copyrightLabel_->setFont(plat::Font::systemFont(12));
  copyrightLabel_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  copyrightLabel_->setBackgroundColor(plat::Color::clearColor());
  content_->addSubview(copyrightLabel_);
}

void AboutBoard::defaultMsgCenter(long long tag) {
  if (tag != 1) return;
  if (textViewComment_) textViewComment_->endEditing(true);
  cancleTap();
}

void AboutBoard::cancleTap() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}
