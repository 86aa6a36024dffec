#pragma once
// What the two search screens share: the kinds of hits (open courses, trains, jobs) with their
// section titles, the header band of a section, the hit rows filled from a hit, the detail
// screen a hit opens, and the rules a typed search text follows.

#include <memory>
#include <optional>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/ui/EmptyView.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace searchrows {

// The opener's numbering: 1 open courses, 2 trains, 3 jobs.
enum class Kind { Course = 1, Train = 2, Job = 3 };

constexpr std::size_t kTextLimit = 50;  // TextLimit's for a search
constexpr double kHitHeight = 104;
constexpr double kMoreHeight = 44;
constexpr double kHeaderHeight = 22;

// "lk_open_course", "lk_train" or "lk_career_planning", localised.
std::string kindTitle(Kind kind);
// A white band as wide as the table with the grey title and a faint line at its foot.
std::shared_ptr<plat::View> headerBand(double tableWidth, double lineWidth, const std::string& title);
// The row of a hit, dequeued from the table or made, filled from the hit.
plat::TableViewCellPtr hitCell(plat::TableView& table, Kind kind, const appfw::ActiveObject& hit);
// "ls_search_more" followed by the kind's title, with the arrow at the right edge.
plat::TableViewCellPtr moreCell(Kind kind, double viewWidth);
// The detail screen of a hit (the course home, the train or the job), or nothing when the class
// is not there. `fromSearchMore`: the detail goes back without animation.
plat::ViewControllerPtr detailScreen(Kind kind, const appfw::ActiveObject& hit, bool fromSearchMore);

// The text after typing: a lone blank is dropped, `removeBlanks` drops every blank, and a text
// over 50 UTF-16 units is cut there (never inside a surrogate pair); `cut` tells whether it was.
std::string typedText(const std::string& text, bool removeBlanks, bool& cut);

// The failure tip of a search: no network, or the load failed.
std::string failureText();
// The empty view's words: a search whose first page failed says it could not load, not that
// nothing matched; any other says there is nothing.
void sayEmptyState(EmptyView& view, bool failed);
// The search display's own table stays empty (the hits have a table of their own, with its own
// empty view): its built-in no-results label would speak of a search not yet made, so it is blanked.
void quietDisplayTable(plat::SearchDisplayController& display);

}  // namespace searchrows
