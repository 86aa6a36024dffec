/*
 * Collects distinct resource misses for the whole process and renders them as text or JSON. A miss
 * recorded outside a Lookup goes straight into the list. Inside one, only the place is noted, and
 * the outermost Lookup's missed() later turns the gathered places into a single entry. The list
 * and the screen source share one mutex, while the lookup depth and places belong to each thread
 * and need no lock.
 */
#include "platform/base/ResourceMisses.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/base/NoDestructor.h"
#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {

struct State {
  std::mutex mutex;
  std::vector<ResourceMisses::Miss> misses;
  ResourceMisses::ScreenSource source;
};

State& state() {
  static NoDestructor<State> s;
  return *s;
}

// The places a lookup in progress on this thread has tried.
thread_local int lookupDepth = 0;
thread_local std::vector<std::string> placesTried;

// Drops repeated places and keeps the order of first appearance: a, b, a becomes "a, b".
std::string join(const std::vector<std::string>& places) {
  std::string out;
  std::vector<std::string> seen;
  for (const auto& place : places) {
    if (std::find(seen.begin(), seen.end(), place) != seen.end()) continue;
    seen.push_back(place);
    if (!out.empty()) out += ", ";
    out += place;
  }
  return out;
}

void keep(ResourceMisses::Kind kind, const std::string& name, const std::string& where) {
  ResourceMisses::ScreenSource source;
  {
    std::lock_guard lock(state().mutex);
    // The source is copied under the lock and called without it, because it is outside code and
    // the mutex is not recursive: a source that itself recorded a miss would otherwise lock it
    // twice.
    source = state().source;
  }
  ResourceMisses::Miss miss{kind, name, where, source ? source() : std::string()};
  std::lock_guard lock(state().mutex);
  auto& misses = state().misses;
  // Once the list is full, new misses are dropped and the earliest ones stay. The search is
  // linear, which the limit keeps bounded.
  if (misses.size() < ResourceMisses::kLimit && std::find(misses.begin(), misses.end(), miss) == misses.end())
    misses.push_back(std::move(miss));
}

}  // namespace

void ResourceMisses::record(Kind kind, const std::string& name, const std::string& where) {
  ResetRegistry::addOnce<&ResourceMisses::reset>();
  if (lookupDepth > 0) {
    // Kind and name are not kept here; the entry takes them from the call to missed().
    placesTried.push_back(where);
    return;
  }
  keep(kind, name, where);
}

std::vector<ResourceMisses::Miss> ResourceMisses::all() {
  std::lock_guard lock(state().mutex);
  return state().misses;
}

std::size_t ResourceMisses::count() {
  std::lock_guard lock(state().mutex);
  return state().misses.size();
}

std::vector<ResourceMisses::Miss> ResourceMisses::since(std::size_t mark) {
  std::lock_guard lock(state().mutex);
  const auto& misses = state().misses;
  // A mark can lie past the end when the list was cleared after count() gave it; the answer is
  // then empty.
  if (mark >= misses.size()) return {};
  return {misses.begin() + static_cast<std::ptrdiff_t>(mark), misses.end()};
}

void ResourceMisses::clear() {
  std::lock_guard lock(state().mutex);
  state().misses.clear();
}

const char* ResourceMisses::kindName(Kind kind) {
  switch (kind) {
    case Kind::Picture:
      return "picture";
    case Kind::SkinColor:
      return "skin colour";
    case Kind::PatternColor:
      return "pattern colour";
    case Kind::Text:
      return "text";
  }
  return "?";
}

std::string ResourceMisses::text() {
  const auto misses = all();
  if (misses.empty()) return "nothing is missing\n";
  std::string out;
  for (const auto& miss : misses) {
    out += std::string(kindName(miss.kind)) + " " + miss.name + " in " +
           (miss.where.empty() ? std::string("(nowhere)") : miss.where) + ", asked by " +
           (miss.screen.empty() ? std::string("(no screen)") : miss.screen) + "\n";
  }
  return out;
}

std::string ResourceMisses::json() {
  auto list = nlohmann::json::array();
  for (const auto& miss : all())
    list.push_back(
        {{"kind", kindName(miss.kind)}, {"name", miss.name}, {"where", miss.where}, {"screen", miss.screen}});
  // Names may hold bytes that are not valid UTF-8. The replace handler substitutes them, where the
  // default one would throw.
  return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ResourceMisses::reset() {
  std::lock_guard lock(state().mutex);
  state().misses.clear();
  state().source = nullptr;
}

void ResourceMisses::setScreenSource(ScreenSource source) {
  ResetRegistry::addOnce<&ResourceMisses::reset>();
  std::lock_guard lock(state().mutex);
  state().source = std::move(source);
}

ResourceMisses::Lookup::Lookup() {
  ++lookupDepth;
}

ResourceMisses::Lookup::~Lookup() {
  // Places from an inner lookup stay for the outer one; they are cleared when the outermost ends,
  // so the next lookup on this thread starts empty.
  if (--lookupDepth == 0) placesTried.clear();
}

void ResourceMisses::Lookup::missed(Kind kind, const std::string& name) {
  // An inner lookup that found nothing stays silent, since the outer one may still find the
  // resource elsewhere. With a skin lookup nested in a wider one, only the wider one, at depth 1,
  // records.
  if (lookupDepth != 1) return;
  keep(kind, name, join(placesTried));
}

}  // namespace plat
