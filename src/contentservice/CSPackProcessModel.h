#pragma once
// The progress of an asynchronous pack as the service reports it.

#include <string>

struct CSPackProcessModel {
  double process = 0;
  std::string message;
};
