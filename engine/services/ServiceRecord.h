#pragma once
// What a local service was asked and what it reported, in order, one line each; every line also
// goes to the log under the service's name, so a run shows what the game asked for.
#include <string>
#include <vector>

namespace engine {

class ServiceRecord {
 public:
  explicit ServiceRecord(std::string service) : service_(std::move(service)) {}
  void Add(std::string line);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::string service_;
  std::vector<std::string> lines_;
};

}  // namespace engine
