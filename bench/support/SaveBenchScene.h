#pragma once
// The scene the save and load benchmarks write and read: 5000 objects that a save records (one
// element each), built from the game's templates as the hand tools leave them.
//   600 weld groups: a box carrying a welded plank and a welded crate (their bodies removed as a
//                    weld removes them), a thruster and a hover ball: 5 objects each, 3000 in all;
//   40 ragdolls: the root and its 11 limbs, one limb frozen: 480;
//   320 sticks of dynamite with their settings; 1200 loose props (boxes, barrels, balls, beach
//   balls, frozen crates among them).
// Everything stands apart on a grid, so the first physics step finds no contacts to resolve.
#include <filesystem>

namespace game {
class SaveAndLoad;
}

namespace bench {

/// Objects a save of the scene records.
constexpr int kSaveSceneObjects = 5000;
/// Free-standing objects among them (the save file's top-level elements).
constexpr int kSaveSceneRoots = 600 + 40 + 320 + 1200;

/// Once per program: no sound, a quiet log, the game's layers, and a fresh scratch folder of the
/// program's own (on the disk, not in memory) as the working directory and the data folder, which
/// holds the desktop save folder ("Assets/SavePc/"); returns the folder.
std::filesystem::path StartSaveBench(const char* name);
/// Leaves the scratch folder and removes it with the saves in it.
void EndSaveBench(const std::filesystem::path& scratch);
/// A fresh, empty map "Sunvale" holding only a managers object with a SaveAndLoad; returns it.
game::SaveAndLoad* OpenEmptyMap();
/// Builds the scene into the active scene (whose name must be an XML name).
void BuildSaveScene();
/// A fresh map with the scene built, one frame of `step` seconds run (the welded parts' bodies go)
/// and saved as "bench" ("Assets/SavePc/bench.xml"); its SaveAndLoad, or null with the reason
/// printed when the save fails.
game::SaveAndLoad* SaveTheScene(float step);

}  // namespace bench
