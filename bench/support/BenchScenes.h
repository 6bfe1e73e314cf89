#pragma once
// The scenes the render benchmarks draw, built into the engine's active scene.
namespace bench {

/// The first map as the game loads it (content, managers and interface), then `settle_frames` game
/// frames of 1/60 s with the player standing at the start. False when the content cannot be loaded.
bool LoadMap(int settle_frames);
/// `count` props of five meshes in rows on a grid-textured ground, with a camera that sees them all
/// and the sun.
void BuildPropField(int count);

}  // namespace bench
