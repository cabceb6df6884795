#pragma once

#include "engine/Graphic.h"
#include "engine/TextAnchor.h"
#include "engine/Watched.h"

#include <string>

namespace Engine {

// A label. Rich-text markup ("<color=#FF0000>3</color>") stays in the text as written; layout
// estimates the rendered size from the visible characters, since no font is rasterised here.
class Text final : public Graphic {
public:
    Watched<std::string> text;
    Watched<int> fontSize = 14;
    Watched<TextAnchor> alignment = TextAnchor::UpperLeft;
    Watched<bool> richText = true;

    // The characters a player would see: the text without markup tags when rich text is on.
    std::string visibleText() const;
    // Code points of the visible text, line breaks excluded.
    std::size_t visibleCharacterCount() const;
    // Estimates, with an average glyph of half the font size wide and lines 1.2 font sizes high:
    // the width of the longest line unwrapped, and the height when wrapped to the given width.
    float preferredWidth() const;
    float PreferredHeightFor(float width) const;
    float preferredHeight() const; // wrapped to the label's own width
};

} // namespace Engine
