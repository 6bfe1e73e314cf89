#pragma once
// Pictures of templates drawn by the game's own renderer (`sandbox --template-picture`): each
// template alone at the origin, seen from the front, a little to the left and above, lit by a sun,
// framed to fill the picture, on a transparent background, written as a PNG.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class TemplatePicture {
 public:
  /// A template's name and the PNG file its picture goes to.
  using Job = std::pair<std::string, std::string>;
  /// Angles of the view, degrees: turned this far to the right of looking along +z (145: from the
  /// front, a little to the left, towards the template's face, which looks along +z), and looking
  /// this far down.
  static constexpr float kYaw = 145.f;
  static constexpr float kPitch = 30.f;
  /// Each picture is drawn this many times larger along each side and averaged down, so its edges
  /// are smooth on any GL driver.
  static constexpr int kSupersample = 4;

  /// Opens a window of the pictures' size (times kSupersample) and draws every job into a PNG of
  /// `width` × `height` pixels. Returns the exit code: 0 when every picture was written, 1 when the
  /// window cannot open or a template is missing, has nothing to draw or its file cannot be written
  /// (the other pictures are still drawn).
  static int Run(const std::vector<Job>& jobs, int width, int height);
};

}  // namespace engine
