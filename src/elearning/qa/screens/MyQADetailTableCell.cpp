/*
 * Builds and fills one reply row, and works out from the reply's text how tall the row must be.
 * loadUI creates the subviews with the optional ones hidden; fill then sets the texts, reveals
 * what applies and writes the height into the cell's own frame, where the screen reads it. fill
 * reveals but does not hide again, so a cell serves one reply and the next reply needs a new one.
 * Taps end in calls on the weak delegate, which are dropped once the screen is gone.
 */
#include "elearning/qa/screens/MyQADetailTableCell.h"

#include <algorithm>
#include <cmath>

#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/TextMetrics.h"

namespace {

const plat::Color kText = plat::Color::rgb255(0x33, 0x33, 0x33);

std::shared_ptr<plat::Button> imageButton(const std::string& image, double x, double y) {
  const plat::Image picture = imageFrombundle(image);
  auto button = std::make_shared<plat::Button>(plat::Rect{{x, y}, qa::imageSizeOr(picture, {30, 30})});
  button->setBackgroundImage(picture);
  button->setHidden(true);
  return button;
}

}  // namespace

MyQADetailTableCell::MyQADetailTableCell(std::string replyUserId) : replyUserId_(std::move(replyUserId)) {}

// Separate from the constructor because shared_from_this, needed for the button targets, works
// only once a shared_ptr owns the cell. Must run before fill, which writes into the views made
// here.
void MyQADetailTableCell::loadUI(double width) {
  const auto content = contentView();
  setBackgroundColor(plat::Color::whiteColor());
  setSelectionStyle(plat::TableViewCell::SelectionStyle::None);

  logo_ = std::make_shared<plat::ImageView>(plat::Rect{{15, 11.5}, {30, 30}});
  plat::PictureSources::showPlaceholder(*logo_, imageFrombundle("faq_default_photo"));
  logo_->layer().setCornerRadius(15);
  logo_->setClipsToBounds(true);
  content->addSubview(logo_);

  const plat::Image mark = imageFrombundle("QA-detail-teacher.png");
  teacher_ = std::make_shared<plat::ImageView>(plat::Rect{{32, 32}, qa::imageSizeOr(mark, {15, 15})});
  teacher_->setImage(mark);
  teacher_->setHidden(true);
  content->addSubview(teacher_);

  name_ = std::make_shared<plat::Label>(plat::Rect{{57, 15}, {80, 12}});
  name_->setFont(plat::Font::systemFont(14));
  name_->setTextColor(kText);
  content->addSubview(name_);

  tag_ = std::make_shared<plat::Label>(plat::Rect{{139, 14}, {15, 15}});
  tag_->setBackgroundColor(plat::Color::rgb255(0xBC, 0x86, 0x03));
  tag_->layer().setCornerRadius(3);
  tag_->setClipsToBounds(true);
  tag_->setTextAlignment(plat::TextAlignment::Center);
  tag_->setTextColor(plat::Color::whiteColor());
  tag_->setFont(plat::Font::systemFont(12));
  tag_->setHidden(true);
  content->addSubview(tag_);

  time_ = std::make_shared<plat::Label>(plat::Rect{{57, 33.5}, {0, 0}});
  time_->setFont(plat::Font::systemFont(12));
  time_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  content->addSubview(time_);

  delete_ = imageButton("faq_delete_normal", width - 50, 10);
  const auto me = std::dynamic_pointer_cast<MyQADetailTableCell>(shared_from_this());
  delete_->addTarget(me, &MyQADetailTableCell::deleteReply, plat::kTouchUpInside);
  content->addSubview(delete_);
  edit_ = imageButton("faq_edit_normal", width - 100, 10);
  edit_->addTarget(me, &MyQADetailTableCell::editReply, plat::kTouchUpInside);
  content->addSubview(edit_);

  // 72 is the left edge of 57 plus a right margin of 15: a 320 point row gives text 248 wide. The
  // height stays 0 until fill measures the text at this width.
  content_ = std::make_shared<plat::Label>(plat::Rect{{57, 58.5}, {width - 72, 0}});
  content_->setFont(plat::Font::systemFont(15));
  content_->setTextColor(kText);
  content_->setNumberOfLines(0);
  content_->setLineBreakMode(plat::LineBreakMode::WordWrap);
  content->addSubview(content_);

  showAll_ = std::make_shared<plat::Button>(plat::Rect{{47, 0}, {85, 18}});
  showAll_->setTitleColor(plat::Color::rgb255(21, 140, 219));
  showAll_->titleLabel()->setFont(plat::Font::systemFont(12));
  showAll_->setImageEdgeInsets({6, 71, 4, 7});
  showAll_->setHidden(true);
  showAll_->addTarget(me, &MyQADetailTableCell::showAll, plat::kTouchUpInside);
  content->addSubview(showAll_);
}

void MyQADetailTableCell::fill(const EntityQAConteList3& reply, const std::string& timeText, bool unfolded) {
  replyId = reply.Id();
  cellTag = reply.Id();
  name_->setText(reply.RealName());
  // The replier's own picture, as the question's header and every other screen show a learner.
  if (const std::string logo = reply.TraineeLogo(); !logo.empty())
    GET(logo_, CommonData::sharedInstance()->getFullQAUserLogo(logo),
        imageFrombundle("user_photo_defult.jpg"), 1);
  time_->setText(timeText);
  time_->sizeToFit();

  bool tagShown = false;
  // The teacher test comes first, so a teacher's reply gets the teacher tag and no edit or delete
  // button even when UserType is "1".
  if (reply.ReplyType().integerValue() == EntityQAConteList3::kTeacherReply) {
    teacher_->setHidden(false);
    tag_->setText(localStringByKey("ls_teacher"));
    tagShown = true;
  } else if (reply.UserType() == "1") {
    tag_->setText(localStringByKey("ls_me_badge"));
    edit_->setHidden(false);
    delete_->setHidden(false);
    tagShown = true;
  }
  if (tagShown) {
    tag_->setHidden(false);
    plat::Rect name = name_->frame();
    // Measured at 17 points while the label draws at 14: the frame comes out wider than the text,
    // and that slack parts the name from the tag, which starts right at the frame's end.
    name.size.width = plat::TextMetrics::boundingSize(reply.RealName(), plat::Font::systemFont(17), 247, 1,
                                                      plat::LineBreakMode::TruncateTail)
                          .width;
    name_->setFrame(name);
    plat::Rect tag = tag_->frame();
    tag.origin.x = name.origin.x + name.size.width;
    // The square fits "我"; "老师" takes its own width, not cut to "…".
    const double text =
        plat::TextMetrics::boundingSize(tag_->text(), tag_->font(), 100, 1, plat::LineBreakMode::TruncateTail)
            .width;
    // A text 12 wide keeps the 15 point square, since 12 + 2 is less; one 24 wide gives 26.
    tag.size.width = std::max(15.0, std::ceil(text) + 2);
    tag_->setFrame(tag);
  }

  content_->setText(reply.Content());
  plat::Rect text = content_->frame();
  const double measured = qa::cappedTextHeight(reply.Content(), content_->font(), text.size.width, 2000);
  double rowHeight = 0;
  // 74 is the text's top of 58.5 plus 15.5 below it. Text 112 high is shown whole in a row of 186:
  // the limit of 114 lies above the folded 110, so a fold never hides less than 4 points.
  if (measured < kFoldFrom) {
    text.size.height = measured;
    rowHeight = measured + 74;
  } else {
    // The 84 below is 58.5 above the text, 5 down to the button, its 18 and 2.5 under it. Folded,
    // the button sits at 173.5 in a row of 194; unfolded text 300 high makes a row of 384.
    text.size.height = unfolded ? measured : kFoldedHeight;
    showAll_->setTitle(localStringByKey(unfolded ? "ls_hide_all_question" : "ls_show_all_question"));
    showAll_->setImage(imageFrombundle(unfolded ? "QA-detail-showBack" : "QA-detail-showAll"));
    showAll_->setHidden(false);
    showAll_->setFrame({{47, text.origin.y + text.size.height + 5}, {85, 18}});
    rowHeight = text.size.height + 84;
  }
  content_->setFrame(text);
  plat::Rect frame = this->frame();
  frame.size.height = rowHeight;
  setFrame(frame);
}

// The label holds the whole reply even when folded, as folding changes only its frame, so the
// editor gets the full text.
void MyQADetailTableCell::editReply() {
  if (const auto d = delegate.lock()) d->editReply(replyId, content_ ? content_->text() : "");
}

void MyQADetailTableCell::showAll() {
  if (const auto d = delegate.lock()) d->showAll(cellTag);
}

// The handler keeps the weak delegate and a copy of the id, not the cell, so an answer given after
// the table has rebuilt its rows still reaches the screen with the right reply. A button other
// than the destructive one changes nothing.
void MyQADetailTableCell::deleteReply() {
  auto sheet =
      std::make_shared<plat::ActionSheet>(localStringByKey("Determine_delete_the_answer"),
                                          localStringByKey("lk_cancel"), localStringByKey("lk_delete"));
  const std::weak_ptr<MyQADetailTableCellDelegate> weakDelegate = delegate;
  const plat::Value id = replyId;
  sheet->setHandler([weakDelegate, id](plat::AlertView& alert, long index) {
    if (index != alert.destructiveButtonIndex()) return;
    if (const auto d = weakDelegate.lock()) d->deleteReply(id);
  });
  sheet->showInView(std::static_pointer_cast<plat::View>(shared_from_this()));
}
