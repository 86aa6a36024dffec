/*
 * Draws one numbered row on the catalogue's timeline. The constructor makes the parts and their
 * fixed look once, fillData puts a row's number and title into them, and layoutSubviews places
 * them from the cell's current height. Since cells are reused, whatever differs between rows has
 * to be set in fillData.
 */
#include "elearning/course/screens/CourseMainHeaderCell.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

// The layout's timeline column and title column.
constexpr double kTimelineX = 25;
constexpr double kTitleX = 50;

}  // namespace

CourseMainHeaderCell::CourseMainHeaderCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  imageViewVertical_ = std::make_shared<plat::ImageView>();
  const plat::Image line = imageFrombundle("training_progress_vertical");
  // The caps are 0 across and half the height down, so a line picture 40 high keeps its top 20 and
  // stretches in the middle to fit taller rows.
  imageViewVertical_->setImage(line.stretchableImage(0, static_cast<int>(line.height() / 2)));
  imageViewChapter_ = std::make_shared<plat::ImageView>();
  imageViewChapter_->setImage(imageFrombundle("Elearning_list_icon_chapter"));
  labChapterNum_ = std::make_shared<plat::Label>();
  labChapterNum_->setTextColor(plat::Color::whiteColor());
  labChapterNum_->setTextAlignment(plat::TextAlignment::Center);
  labChapter_ = std::make_shared<plat::Label>();
  labChapter_->setFont(plat::Font::systemFont(15));
  labChapter_->setNumberOfLines(0);
  labChapter_->setTextColor(colors.courseMainTableViewTitleColor);
  viewSeparateLine_ = std::make_shared<plat::View>();
  viewSeparateLine_->setBackgroundColor(colors.uiTablecellSperatorlineColor);
  // Later parts lie above earlier ones: the mark covers the line, and the number is drawn over the
  // mark.
  for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{
           imageViewVertical_, imageViewChapter_, labChapterNum_, labChapter_, viewSeparateLine_})
    contentView()->addSubview(part);
}

// The index is just the number shown; the title is picked by indexPath.row, so the two may differ.
void CourseMainHeaderCell::fillData(const std::vector<appfw::ActiveObjectPtr>& rows,
                                    plat::IndexPath indexPath, long long index) {
  if (rows.empty()) return;
  labChapterNum_->setText(std::to_string(index));
  labChapterNum_->setFont(plat::Font::named("TrebuchetMS-Bold", 15));
  // Read again at each fill, so this colour follows the current skin, while the title and
  // separator colours stay as they were at construction.
  labChapterNum_->setTextColor(SkinManage::shareInstance()->colorScheme().courseMainTableViewStepColor);
  // A negative row turns into a huge unsigned number and so fails the bound check below as well.
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the list keeps the title it had rather than reading outside the list.
  if (row < rows.size() && rows[row]) labChapter_->setText(rows[row]->value("Title").stringValue());
  setNeedsLayout();
}

void CourseMainHeaderCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double height = bounds().size.height;
  imageViewVertical_->setFrame({{kTimelineX, 0}, {1, height}});
  // Without a picture the mark still gets a 20 by 20 frame, which leaves the number room to show.
  const plat::Size mark =
      imageViewChapter_->image().isEmpty()
          ? plat::Size{20, 20}
          : plat::Size{imageViewChapter_->image().width(), imageViewChapter_->image().height()};
  // Centres the mark on the middle of the 1-point line, at x 25.5. A 20 by 20 mark in a row 60
  // high starts at x 15.5 and y 20. The number shares this frame and is centred in it.
  const plat::Rect markFrame{{kTimelineX + 0.5 - mark.width / 2, (height - mark.height) / 2}, mark};
  imageViewChapter_->setFrame(markFrame);
  labChapterNum_->setFrame(markFrame);
  labChapter_->setFrame({{kTitleX, 0}, {kTitleWidth, height}});
  viewSeparateLine_->setFrame({{0, height - 0.5}, {plat::Screen::main().bounds().size.width, 0.5}});
}
