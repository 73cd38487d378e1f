#ifndef TARVELIN_OUTPUT_GRAPHICS_BITMAPFONT_H
#define TARVELIN_OUTPUT_GRAPHICS_BITMAPFONT_H

// The window device's own font: 5 x 7 glyphs with one row of descent for the
// printable ASCII characters. The device builds its text display lists from
// it, so labels look the same in a window and off screen.

class BitmapFont {
public:
    static constexpr int rows = 8;    // seven above the baseline, one below
    static constexpr int descent = 1; // rows below the baseline
    static constexpr int advance = 6; // pixels from one character to the next

    // The rows of character c from the top, five bits each (bit 4 is the
    // leftmost column); null for a character without a glyph.
    static const unsigned char *glyph(unsigned char c);
};

#endif
