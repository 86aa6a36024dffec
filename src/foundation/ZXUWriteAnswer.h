#pragma once
// What a caller does with the answer of a write it cannot mend on the spot: it is logged with the
// write, where it was asked and what follows from it, and the caller goes on.
//
//   ZXU_LOG_IF_UNWRITTEN(defaults->setObject(value, key));          // the store writes it again
//   ZXU_LOG_IF_NOT_WRITTEN(cache.save(answer), "asked again next time");
//
// ZXU_LOG_IF_UNWRITTEN is for stores that keep the change and write it again by themselves: the
// user defaults and what is kept in them (the object store, the cached answers of the e-learning
// models). Writes that matter to the person are passed on or shown where they are asked.

#define ZXU_LOG_IF_NOT_WRITTEN(write, then) ::zxu_logIfUnwritten((write), #write, then, __FILE__, __LINE__)
#define ZXU_LOG_IF_UNWRITTEN(write) ZXU_LOG_IF_NOT_WRITTEN(write, "the store writes it again")
// A cache of what a server answered: the next answer writes it again.
#define ZXU_LOG_IF_CACHE_UNWRITTEN(write) ZXU_LOG_IF_NOT_WRITTEN(write, "the next answer writes it again")

// Logs `what` and `then` when `written` is false; answers `written`.
bool zxu_logIfUnwritten(bool written, const char* what, const char* then, const char* file, int line);
