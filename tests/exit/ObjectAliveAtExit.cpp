// Leaves an object in the active scene and returns from main, as a game that quits without
// unloading does. The engine's tables must come apart without touching memory already freed.
// Every block freed by this program is kept and filled with a pattern; once every static
// destructor has run, a changed pattern or a block freed twice is a use after free.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace {

constexpr unsigned char kFreedByte = 0xDD;

struct alignas(16) Block {
  std::size_t size;
  Block* next_freed;
  bool released;
};

Block* freed_blocks = nullptr;

[[noreturn]] void Report(const char* what) {
  std::fprintf(stderr, "use after free at exit: %s\n", what);
  _exit(1);
}

// Runs after every static destructor, those of tables made before main included.
__attribute__((destructor)) void CheckFreedBlocks() {
  for (Block* b = freed_blocks; b; b = b->next_freed) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(b + 1);
    for (std::size_t i = 0; i < b->size; ++i)
      if (bytes[i] != kFreedByte) Report("freed memory was written");
  }
  std::puts("clean exit");
}

}  // namespace

void* operator new(std::size_t size) {
  auto* b = static_cast<Block*>(std::malloc(sizeof(Block) + size));
  if (!b) throw std::bad_alloc();
  b->size = size;
  b->next_freed = nullptr;
  b->released = false;
  return b + 1;
}

void operator delete(void* p) noexcept {
  if (!p) return;
  Block* b = static_cast<Block*>(p) - 1;
  if (b->released) Report("a block was freed twice");
  b->released = true;
  std::memset(p, kFreedByte, b->size);
  b->next_freed = freed_blocks;
  freed_blocks = b;
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

int main() {
  engine::World::Active().CreateObject("Left behind");
  return 0;
}
