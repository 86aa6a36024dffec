#pragma once
// What the backpack's paged lists (the gift box and the item grid) share: the load-more control's
// look and flag, the "no data" footer, and how a page answer lands on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace plat {
struct Error;
class Label;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class View;
class ViewController;
}  // namespace plat

namespace bp_paged_table {

// The title of the button under a list that could not load.
inline constexpr const char* kRetryKey = "Backpack_Button_Title_Retry";

// A clear table without separators in `frame` of `view`, resizing with it, answered by `source`
// and `delegate` (the page).
std::shared_ptr<plat::TableView> addTable(plat::View& view, const plat::Rect& frame,
                                          const std::shared_ptr<plat::TableViewDataSource>& source,
                                          const std::shared_ptr<plat::TableViewDelegate>& delegate);
// Pulling the table down runs `refresh`, pulling it up `more`; the refresh starts at once.
void addPaging(plat::TableView& table, std::function<void()> refresh, std::function<void()> more);

// Colours the load-more text white and sets its flag (no more pages unless `more`), then reloads.
void reloadTable(plat::TableView& table, bool more);
// Puts the centred "no data" label (text key `textKey`, colour "list_no_data") under the rows;
// the label is made once into `label`, as wide as `width`.
void showEmptyLabel(plat::TableView& table, std::shared_ptr<plat::Label>& label, double width,
                    const std::string& textKey);
// A page answer on the main thread. Only the load it belongs to (`current`) changes the list: an
// error is toasted on the page and the rows reloaded as they are (a first page that leaves the
// list empty puts the error and a button to load again under it), else `apply` takes the page.
// Every answer ends its animation (the refresh, or the load-more when `loadMore`).
void land(plat::ViewController& page, plat::TableView& table, bool current, const plat::Error& error,
          bool loadMore, const std::function<void()>& apply);

}  // namespace bp_paged_table
