/*
 * Loads a whole file into memory, walks its chunks, inflates the joined image data in one call,
 * undoes the row filters in place and copies the result into a flat array of pixels. Each stage
 * needs the one before it: the header fixes the row length, which fixes the inflated size and
 * where each filter byte lies. Input that fails a check throws, so a caller never gets a partly
 * decoded image.
 */
#pragma once
// A PNG image read back for checks: 8-bit RGB or RGBA, not interlaced (as
// rsvg-convert writes them), decoded with zlib into RGBA pixels.  Link
// ZLIB::ZLIB.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvante::testing_support {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class PngImage {
 public:
  // Throws std::runtime_error for a file that is not such a PNG.
  static PngImage read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel at column x, row y (0, 0 the top left).
  Rgba at(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y) * width_ + x); }

 private:
  // PNG integers are big-endian: bytes 0, 0, 1, 2 give 258. Widening to 32 unsigned bits before
  // the shift keeps a top byte of 128 or more out of the sign bit of an int.
  static std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b.at(at)} << 24) | (std::uint32_t{b.at(at + 1)} << 16) | (std::uint32_t{b.at(at + 2)} << 8) |
           b.at(at + 3);
  }

  static PngImage decode(const std::vector<unsigned char>& b) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 8 || !std::equal(signature, signature + 8, b.begin())) throw std::runtime_error("not a PNG");
    PngImage image;
    int channels = 0;
    std::vector<unsigned char> compressed;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC; the length counts the
    // data alone. The CRC is skipped, not checked.
    for (std::size_t at = 8; at + 8 <= b.size();) {
      const std::uint32_t length = be32(b, at);
      const std::string type(b.begin() + at + 4, b.begin() + at + 8);
      const std::size_t data = at + 8;
      if (data + length > b.size()) throw std::runtime_error("PNG chunk cut short");
      if (type == "IHDR") {
        image.width_ = static_cast<int>(be32(b, data));
        image.height_ = static_cast<int>(be32(b, data + 4));
        const int depth = b[data + 8], colour = b[data + 9], interlace = b[data + 12];
        if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0) throw std::runtime_error("PNG kind not read");
        channels = colour == 6 ? 4 : 3;
      } else if (type == "IDAT") {
        // The IDAT chunks together hold one zlib stream, which may be split at any byte, so they
        // are joined before inflating.
        compressed.insert(compressed.end(), b.begin() + data, b.begin() + data + length);
      } else if (type == "IEND") {
        break;
      }
      at = data + length + 4;  // past the CRC
    }
    if (channels == 0) throw std::runtime_error("PNG without a header");
    const std::size_t stride = static_cast<std::size_t>(image.width_) * channels;
    // Every row starts with a filter byte: 5 RGB pixels give a stride of 15 and 16 bytes per row.
    std::vector<unsigned char> raw((stride + 1) * image.height_);
    uLongf raw_size = raw.size();
    // The size is known beforehand, so a stream that inflates to fewer bytes is refused as well as
    // one that does not fit.
    if (uncompress(raw.data(), &raw_size, compressed.data(), compressed.size()) != Z_OK || raw_size != raw.size()) {
      throw std::runtime_error("PNG data not inflated");
    }
    unfilter(raw, stride, image.height_, channels);
    image.pixels_.resize(static_cast<std::size_t>(image.width_) * image.height_);
    for (int y = 0; y < image.height_; ++y) {
      const unsigned char* row = raw.data() + y * (stride + 1) + 1;
      for (int x = 0; x < image.width_; ++x) {
        const unsigned char* p = row + x * channels;
        image.pixels_[static_cast<std::size_t>(y) * image.width_ + x] = {p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}};
      }
    }
    return image;
  }

  // The five filters of PNG, undone row by row in place.
  static void unfilter(std::vector<unsigned char>& raw, std::size_t stride, int height, int bpp) {
    // Rows go top to bottom and bytes left to right, because the predictors are bytes already
    // restored.
    for (int y = 0; y < height; ++y) {
      unsigned char* row = raw.data() + y * (stride + 1);
      const int filter = row[0];
      unsigned char* cur = row + 1;
      const unsigned char* up = y > 0 ? raw.data() + (y - 1) * (stride + 1) + 1 : nullptr;
      for (std::size_t i = 0; i < stride; ++i) {
        // The same channel of the pixel to the left, above, and above left; zero beyond the
        // image's edge.
        const int a = i >= static_cast<std::size_t>(bpp) ? cur[i - bpp] : 0;
        const int b = up ? up[i] : 0;
        const int c = up && i >= static_cast<std::size_t>(bpp) ? up[i - bpp] : 0;
        int add = 0;
        switch (filter) {
          case 0: add = 0; break;
          case 1: add = a; break;
          case 2: add = b; break;
          case 3: add = (a + b) / 2; break;
          case 4: {
            // Paeth: the neighbour nearest to a + b - c, ties going to a, then b. With a = 10, b =
            // 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is added.
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            break;
          }
          default: throw std::runtime_error("unknown PNG filter");
        }
        // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
        cur[i] = static_cast<unsigned char>(cur[i] + add);
      }
    }
  }

  int width_ = 0, height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace norvante::testing_support
