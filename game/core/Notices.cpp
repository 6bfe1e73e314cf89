/*
 * Keeps two lists on one board in the engine context: notices waiting to show, and texts taken
 * back. Post fills the first and Take drains it from the front; Withdraw moves a text out of the
 * first and into the second, which TakeWithdrawn empties.
 */
#include "game/core/Notices.h"

#include <algorithm>
#include <utility>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace game {
namespace {

/// Waiting notices beyond this many are dropped, oldest first: a burst never floods the screen.
constexpr size_t kMaxWaiting = 8;

struct Board : engine::ContextModule {
  std::deque<Notices::Notice> waiting;
  std::vector<std::string> withdrawn;
};

Board& TheBoard() { return engine::EngineContext::Current().Get<Board>(); }

}  // namespace

void Notices::Post(const std::string& text, float seconds) {
  if (text.empty()) return;
  engine::Log::Info("notice: " + text);
  std::deque<Notice>& waiting = TheBoard().waiting;
  // A repeat is still logged above, but the waiting entry keeps its place and its original
  // seconds.
  if (std::any_of(waiting.begin(), waiting.end(), [&](const Notice& n) { return n.text == text; })) return;
  waiting.push_back({text, seconds > 0 ? seconds : kSeconds});
  // Each call adds at most one entry, so a single pop restores the limit: a ninth notice drops the
  // first.
  if (waiting.size() > kMaxWaiting) waiting.pop_front();
}

bool Notices::Take(Notice& out) {
  std::deque<Notice>& waiting = TheBoard().waiting;
  if (waiting.empty()) return false;
  out = std::move(waiting.front());
  waiting.pop_front();
  return true;
}

void Notices::Withdraw(const std::string& text) {
  Board& board = TheBoard();
  std::erase_if(board.waiting, [&](const Notice& n) { return n.text == text; });
  // Recorded even when nothing was waiting, since the notice may already be on screen.
  board.withdrawn.push_back(text);
}

std::vector<std::string> Notices::TakeWithdrawn() { return std::exchange(TheBoard().withdrawn, {}); }

const std::deque<Notices::Notice>& Notices::Waiting() { return TheBoard().waiting; }

void Notices::Clear() {
  TheBoard().waiting.clear();
  TheBoard().withdrawn.clear();
}

}  // namespace game
