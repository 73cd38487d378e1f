#ifndef TARVELIN_TESTS_OUTPUT_GRAPHICS_BMPIMAGE_H
#define TARVELIN_TESTS_OUTPUT_GRAPHICS_BMPIMAGE_H

// A saved BMP file read back byte by byte, as a test sees it: the header
// fields and the pixels, rows counted from the top of the picture.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct Pixel {
    int red, green, blue;
    bool isWhite() const { return red == 255 && green == 255 && blue == 255; }
    bool operator==(const Pixel &o) const {
        return red == o.red && green == o.green && blue == o.blue;
    }
};

struct BmpImage {
    std::vector<unsigned char> bytes;
    bool read(const std::string &name) {
        std::ifstream in(name, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return bytes.size() >= 54;
    }
    std::uint32_t field(size_t at, int size) const {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; i--)
            value = (value << 8) | bytes[at + static_cast<size_t>(i)];
        return value;
    }
    int width() const { return static_cast<int>(field(18, 4)); }
    int height() const { return static_cast<int>(field(22, 4)); }
    size_t rowSize() const { return (3 * static_cast<size_t>(width()) + 3) / 4 * 4; }
    // Row 0 is the top of the picture; the file holds the bottom row first.
    Pixel at(int column, int rowFromTop) const {
        size_t offset = field(10, 4) + rowSize() * static_cast<size_t>(height() - 1 - rowFromTop) +
                        3 * static_cast<size_t>(column);
        return {bytes[offset + 2], bytes[offset + 1], bytes[offset]};
    }
    // The columns of one row that are not white, as first and last (-1 when
    // the row is white).
    std::pair<int, int> inkSpan(int rowFromTop) const {
        int first = -1, last = -1;
        for (int x = 0; x < width(); x++)
            if (!at(x, rowFromTop).isWhite()) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }
    int inkCount() const {
        int count = 0;
        for (int y = 0; y < height(); y++)
            for (int x = 0; x < width(); x++)
                count += at(x, y).isWhite() ? 0 : 1;
        return count;
    }
};

#endif
