#pragma once
// Failures that are this device running short (descriptors, memory, threads), not a server or a
// peer failing: the words a person or a terminal is told of them, so that they name the cause.
// Null for any other failure. The words are constants: they can be told when no memory is left.

#include <exception>

namespace plat {

// Of an errno value a system call answered: EMFILE and ENFILE (too many open files), ENOMEM and
// ENOBUFS (out of memory).
const char* shortageOf(int errnoValue);
// Of an exception: std::bad_alloc, or a std::system_error (asio's included) of the values above,
// or of EAGAIN in the generic category, which a thread the system refused throws (a limit of
// threads, or no memory for its stack); asio's EAGAIN (a would-block) is none.
const char* shortageOf(const std::exception& error);

}  // namespace plat
