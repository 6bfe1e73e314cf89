/*
 * Logs a line first, then moves it into the kept list.
 */
#include "engine/services/ServiceRecord.h"

#include "engine/core/Log.h"

namespace engine {

void ServiceRecord::Add(std::string line) {
  Log::Info(service_ + ": " + line);
  lines_.push_back(std::move(line));
}

}  // namespace engine
