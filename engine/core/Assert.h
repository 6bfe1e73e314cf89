#pragma once
// ENGINE_ASSERT(condition, message): a programmer error (a broken invariant, a misuse of the
// engine's API) stops a debug build at once with the place and the message. Release builds compile
// it away. Bad data (content, saves, scripts, preferences) never asserts: it logs and fails soft.

namespace engine {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)0)
#else
#define ENGINE_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
