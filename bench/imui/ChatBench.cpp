// A long chat as a person meets it: opening a chat of 1,000 stored messages (texts with smileys,
// links and numbers, a few pictures and voice messages) and scrolling it from the newest message
// to the oldest and back, against the plain work under it: reading the rows with one SELECT and
// measuring their texts at the bubble's width to open it, and to scroll it, drawing the text of
// each row that comes on screen into a cleared image the size of the row.
#include <cairo.h>
#include <pango/pangocairo.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ChatBench.h"
#include "ChatScreens.h"
#include "common/BenchPair.h"
#include "common/HeapPeakReport.h"
#include "im/ui/cells/MessageCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"

namespace campus_bench {

namespace {

ChatScreens* gScreens = nullptr;

// The SQLite heap a piece of work takes above what was in use when it began.
struct SQLiteHeap {
  long long start = sqlite3_memory_used();
  SQLiteHeap() { sqlite3_memory_highwater(1); }
  long long peak() const { return sqlite3_memory_highwater(0) - start; }
};

// The body of a stored message's content, after its header lines.
std::string bodyOf(const std::string& content) {
  const auto blank = content.find("\r\n\r\n");
  return blank == std::string::npos ? content : content.substr(blank + 4);
}

// The message texts of the chat's table, newest first, read with one SELECT on the time index.
class RawMessages {
 public:
  RawMessages(const std::string& path, const std::string& table) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
      return;
    const std::string sql = "SELECT content, sender, time FROM \"" + table + "\" ORDER BY time DESC LIMIT ?";
    ok_ = sqlite3_prepare_v2(db_, sql.c_str(), -1, &select_, nullptr) == SQLITE_OK;
  }
  ~RawMessages() {
    sqlite3_finalize(select_);
    sqlite3_close(db_);
  }
  RawMessages(const RawMessages&) = delete;
  RawMessages& operator=(const RawMessages&) = delete;

  bool ok() const { return ok_; }
  std::vector<std::string> texts(int count) {
    std::vector<std::string> found;
    sqlite3_bind_int(select_, 1, count);
    while (sqlite3_step(select_) == SQLITE_ROW) {
      const auto* content = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
      found.push_back(bodyOf(content ? content : ""));
    }
    sqlite3_reset(select_);
    return found;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  bool ok_ = false;
};

double bubbleWidth() {
  return MessageCell::getmaxMessageCellWidth() - 35;
}

// The plain measure of every text at the bubble's width.
double measure(const std::vector<std::string>& texts) {
  const auto font = plat::Font::systemFont(IMBundleManager::getChatFontSize());
  const double width = bubbleWidth();
  double total = 0;
  for (const auto& text : texts)
    total += plat::TextMetrics::boundingSize(text, font, width).height;
  return total;
}

void openOurs(benchmark::State& state) {
  ChatScreens& screens = *gScreens;
  if (!screens.ready()) return state.SkipWithError("the chat was not stored");
  const auto openAndDraw = [&] {
    const auto page = screens.openChat();
    if (!page) return false;
    benchmark::DoNotOptimize(plat::ScreenRenderer::render(screens.window(), 1).pixels().data());
    return true;
  };
  bool opened = true;
  for (auto _ : state) {
    opened = openAndDraw() && opened;
    state.PauseTiming();
    screens.closeChat();
    state.ResumeTiming();
  }
  if (!opened) return state.SkipWithError("the chat's first page did not load");
  reportHeapPeak(state, [&] {
    const SQLiteHeap sqliteHeap;
    openAndDraw();
    const long long sqliteBytes = sqliteHeap.peak();
    screens.closeChat();
    return sqliteBytes;
  });
}

void openLimit(benchmark::State& state) {
  ChatScreens& screens = *gScreens;
  RawMessages raw(screens.databasePath(), screens.messageTable());
  if (!screens.ready() || !raw.ok()) return state.SkipWithError("the chat was not stored");
  for (auto _ : state)
    benchmark::DoNotOptimize(measure(raw.texts(ChatScreens::kMessages)));
  reportHeapPeak(state, [&] {
    const SQLiteHeap sqliteHeap;
    benchmark::DoNotOptimize(measure(raw.texts(ChatScreens::kMessages)));
    return sqliteHeap.peak();
  });
}

// The offsets from the newest message to the oldest, a screen's height apart, and back.
std::vector<double> scrollStops(const plat::TableView& table) {
  const double top = -table.contentInset().top;
  const double bottom =
      std::max(top, table.contentSize().height + table.contentInset().bottom - table.bounds().height());
  const double step = table.bounds().height();
  std::vector<double> stops;
  for (double y = bottom; y > top; y -= step)
    stops.push_back(y);
  stops.push_back(top);
  for (double y = top + step; y < bottom; y += step)
    stops.push_back(y);
  stops.push_back(bottom);
  return stops;
}

// One pass over the stops: each step lays out what became visible and draws each row that came on
// screen. Answers the slowest step.
std::chrono::steady_clock::duration scrollOnce(ChatScreens& screens, plat::TableView& table,
                                               const std::vector<double>& stops) {
  std::chrono::steady_clock::duration slowest{};
  std::set<std::pair<long, long>> shown;
  for (const double y : stops) {
    const auto began = std::chrono::steady_clock::now();
    table.setContentOffset({0, y});
    screens.driver().settle();
    std::set<std::pair<long, long>> visible;
    for (const auto& path : table.indexPathsForVisibleRows()) {
      visible.insert({path.section, path.row});
      if (shown.count({path.section, path.row})) continue;
      if (const auto cell = table.cellForRow(path))
        benchmark::DoNotOptimize(plat::ScreenRenderer::renderView(*cell, 1).pixels().data());
    }
    shown = std::move(visible);
    slowest = std::max(slowest, std::chrono::steady_clock::now() - began);
  }
  return slowest;
}

void scrollOurs(benchmark::State& state) {
  ChatScreens& screens = *gScreens;
  if (!screens.ready()) return state.SkipWithError("the chat was not stored");
  const auto page = screens.openChat();
  if (!page || !screens.loadWholeHistory(page)) {
    screens.closeChat();
    return state.SkipWithError("the chat's history did not load");
  }
  const auto table = page->tableView();
  const auto stops = scrollStops(*table);

  std::chrono::steady_clock::duration slowest{};
  for (auto _ : state)
    slowest = std::max(slowest, scrollOnce(screens, *table, stops));
  state.counters["slowest_step_ms"] = std::chrono::duration<double, std::milli>(slowest).count();
  state.counters["steps"] = static_cast<double>(stops.size());
  reportHeapPeak(state, [&] {
    scrollOnce(screens, *table, stops);
    return 0LL;
  });
  screens.closeChat();
}

// A row that comes on screen at a step of the scroll: its size and its message's text.
struct ShownRow {
  int width = 0;
  int height = 0;
  std::string text;
};
using ShownSteps = std::vector<std::vector<ShownRow>>;

// The rows each stop of one pass brings on screen, as our list shows them.
ShownSteps rowsComingOnScreen(ChatScreens& screens) {
  ShownSteps steps;
  const auto page = screens.openChat();
  if (!page || !screens.loadWholeHistory(page)) {
    screens.closeChat();
    return steps;
  }
  auto& table = *page->tableView();
  std::set<std::pair<long, long>> shown;
  for (const double y : scrollStops(table)) {
    table.setContentOffset({0, y});
    screens.driver().settle();
    auto& step = steps.emplace_back();
    std::set<std::pair<long, long>> visible;
    for (const auto& path : table.indexPathsForVisibleRows()) {
      visible.insert({path.section, path.row});
      if (shown.count({path.section, path.row})) continue;
      const auto cell = table.cellForRow(path);
      if (!cell) continue;
      ShownRow row;
      row.width = static_cast<int>(std::ceil(cell->bounds().width()));
      row.height = static_cast<int>(std::ceil(cell->bounds().height()));
      if (const auto messageCell = std::dynamic_pointer_cast<MessageCell>(cell);
          messageCell && messageCell->message())
        row.text = bodyOf(messageCell->message()->content);
      if (row.width > 0 && row.height > 0) step.push_back(std::move(row));
    }
    shown = std::move(visible);
  }
  screens.closeChat();
  return steps;
}

// The least a screen does to show a row: an image of the row's size, cleared, with the row's text
// drawn into it by pango at the bubble's text width and the chat's font.
class RowPainter {
 public:
  RowPainter()
      : fontMap_(pango_cairo_font_map_get_default()),
        context_(pango_font_map_create_context(fontMap_)),
        layout_(pango_layout_new(context_)),
        font_(pango_font_description_new()) {
    pango_font_description_set_family(font_, "Noto Sans CJK SC,Noto Sans,DejaVu Sans,sans-serif");
    pango_font_description_set_absolute_size(font_, IMBundleManager::getChatFontSize() * PANGO_SCALE);
    pango_layout_set_font_description(layout_, font_);
    pango_layout_set_width(layout_, static_cast<int>(bubbleWidth() * PANGO_SCALE));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
  }
  ~RowPainter() {
    pango_font_description_free(font_);
    g_object_unref(layout_);
    g_object_unref(context_);
  }
  RowPainter(const RowPainter&) = delete;
  RowPainter& operator=(const RowPainter&) = delete;

  void paint(const ShownRow& row) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.width, row.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(cr, 0, 0, 0);
    pango_layout_set_text(layout_, row.text.data(), static_cast<int>(row.text.size()));
    pango_cairo_show_layout(cr, layout_);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_surface_destroy(surface);
  }

 private:
  PangoFontMap* fontMap_;  // the process's, not ours to free
  PangoContext* context_;
  PangoLayout* layout_;
  PangoFontDescription* font_;
};

void scrollLimit(benchmark::State& state) {
  ChatScreens& screens = *gScreens;
  if (!screens.ready()) return state.SkipWithError("the chat was not stored");
  const ShownSteps steps = rowsComingOnScreen(screens);
  if (steps.empty()) return state.SkipWithError("the chat's history did not load");
  RowPainter painter;
  const auto pass = [&] {
    for (const auto& step : steps)
      for (const auto& row : step)
        painter.paint(row);
  };
  for (auto _ : state)
    pass();
  reportHeapPeak(state, [&] {
    pass();
    return 0LL;
  });
}

}  // namespace

void registerChatPairs(ChatScreens& screens) {
  gScreens = &screens;
  auto [openO, openL] = registerPair(
      "chat_open",
      "a chat of 1,000 stored messages opened, its first screen laid out and drawn / one SELECT of the "
      "1,000 rows and the plain measure of their texts",
      Bound::ratioAtMost(3.0), openOurs, openLimit);
  openO->Unit(benchmark::kMillisecond);
  openL->Unit(benchmark::kMillisecond);
  auto [scrollO, scrollL] = registerPair(
      "chat_scroll",
      "that chat, its history loaded, scrolled a screen at a time from the newest message to the oldest "
      "and back, each step laid out and drawn / the text of each row that comes on screen drawn with "
      "pango into a cleared image of the row's size",
      Bound::ratioAtMost(3.0).withSlowestStepAtMost(16), scrollOurs, scrollLimit);
  scrollO->Unit(benchmark::kMillisecond);
  scrollL->Unit(benchmark::kMillisecond);
}

}  // namespace campus_bench
