#pragma once
// A text in DejaVu Sans, laid out in the element's rectangle and drawn at its exact screen pixel
// size (font size × canvas scale, rounded), so it stays crisp at any scale.
#include <string>

#include "engine/ui/Drawable.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace engine {

/// Italic draws upright (the interface ships regular and bold faces).
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Drawable {
  ENGINE_COMPONENT(Text)
 public:
  static void Reflect(Reflector<Text>& r);

  /// UTF-8; '\n' breaks lines.
  std::string text;
  /// Canvas units per em.
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  Align alignment = Align::TopLeft;
  /// Wrap breaks lines at the rectangle's width; Overflow lets them run past it.
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Truncate drops lines below the rectangle; Overflow draws them.
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// Multiplies the distance between lines.
  float lineSpacing = 1.f;
  /// Picks the largest whole size from minFontSize to maxFontSize that fits.
  bool bestFit = false;
  int minFontSize = 10;
  int maxFontSize = 40;

  /// Caret drawn before this byte offset (input fields); negative for none. Run-time only.
  int caret = -1;
  glm::vec4 caretColor{1.f};

  /// Sets the text (a bindable operation).
  void SetText(const std::string& value) { text = value; }
  /// Width of the longest line unwrapped, canvas units.
  float preferredWidth() const;
  /// Height of the text wrapped at the current width, canvas units.
  float preferredHeight() const;
  /// The font size used at the last draw (best fit may change it), canvas units.
  float drawn_font_size() const { return drawn_size_; }
  /// The layout of the last draw, pixels.
  const TextLayoutResult& layout() const { return layout_; }
  /// Lays the text out for a rectangle of `extent` canvas units at `scale` pixels per unit.
  TextLayoutResult Layout(glm::vec2 extent, float scale, float& font_size) const;

  void Populate(const UiDrawContext& ctx) override;
  glm::vec2 PreferredSize(float width) const override;

 private:
  Font* font() const;
  TextLayoutSettings Settings(glm::vec2 extent_px, float pixel_size) const;

  TextLayoutResult layout_;
  float drawn_size_ = 0.f;
  float scroll_ = 0.f;
  // What the layout was made for: the text and these settings.
  std::string laid_text_;
  struct Key {
    glm::vec2 extent{0.f};
    float scale = 0.f;
    int size = 0, style = 0, align = 0, h = 0, v = 0, fit = 0, min = 0, max = 0;
    float spacing = 0.f;
    bool operator==(const Key&) const = default;
  } key_;
  // The layout's glyphs baked at `baked_size_` pixels (the font keeps every baked glyph).
  std::vector<const Font::Glyph*> baked_;
  int baked_size_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")
ENGINE_ENUM_NAMES(engine::HorizontalWrapMode, "Wrap", "Overflow")
ENGINE_ENUM_NAMES(engine::VerticalWrapMode, "Truncate", "Overflow")
