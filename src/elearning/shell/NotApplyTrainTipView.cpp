/*
 * Shows a message whose last line carries a link, all set up in the constructor. The website
 * setting is read once there, so a later change of it does not reach a view that already exists.
 */
#include "elearning/shell/NotApplyTrainTipView.h"

#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/OwnStudyLink.h"
#include "elearning/shell/core/WebsiteAddress.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "platform/app/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace {

// The screen whose page holds the view.
plat::ViewControllerPtr screenOf(const plat::View& view) {
  // Starts at the view itself and climbs the superviews until one has a controller; the result is
  // null while the view is in no screen.
  for (const plat::View* v = &view; v; v = v->superview().get())
    if (auto screen = v->viewController()) return screen;
  return nullptr;
}

}  // namespace

NotApplyTrainTipView::NotApplyTrainTipView(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
  // Centred vertically: in a 480-high view the label's y is (480 - 80) / 2 = 200. The flexible top
  // and bottom margins keep it centred when the view is resized.
  labelTip_ = std::make_shared<appfw::RichTextLabel>(
      plat::Rect{{0, (frame.size.height - kLabelHeight) / 2}, {frame.size.width, kLabelHeight}});
  labelTip_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin |
                                 plat::kFlexibleBottomMargin);
  labelTip_->setFont(plat::Font::systemFont(18));
  labelTip_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  labelTip_->setBackgroundColor(plat::Color::clearColor());
  labelTip_->setNumberOfLines(0);
  labelTip_->setAlignment(2);
  // The site is quoted so that the label reads it as the link's address.
  const std::string site = AppConfig::shareInstance()->website;
  if (site.empty())
    labelTip_->setMarkup(
        std::string(kNoSiteText) + "\n" +
        OwnStudyLink::markup(localStringByKey("ls_open_courses_in"), localStringByKey("lk_my_study")));
  else
    labelTip_->setMarkup(std::string(kNoSiteText) + "\n" +
                         ZUQTypedFormat::format(localStringByKey("ls_enrol_at_site"),
                                                {"<a href='" + websiteAddress(site) + "'>" + site + "</a>"}));
  labelTip_->setLinkHandler([](appfw::RichTextLabel& label, const std::string& url) {
    // OwnStudyLink gets the first try, and only a link it declines goes to the system. The screen
    // is looked up at the tap from the label passed in, so the handler captures no pointer to this
    // view.
    if (!OwnStudyLink::open(url, screenOf(label))) plat::Application::shared().openURL(url);
  });
  addSubview(labelTip_);
}
