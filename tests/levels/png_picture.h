// A PNG the level tool wrote, read back as RGB rows for the render tests to compare.
#pragma once

#include <png.h>

#include <string>
#include <vector>

namespace levels_test {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;
};

// The picture at path, or an empty one when it cannot be read as a PNG.
inline Picture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

}  // namespace levels_test
