// Writing pictures as 24-bit BMP files (screenshots and test artefacts).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace sim {

// Reads a bitmap (not selected into a DC) as 24-bit rows, top row first,
// 3 bytes per pixel in blue, green, red order, no padding.
bool ReadPixels(HBITMAP bmp, int& width, int& height, std::vector<unsigned char>& bgr);

// Writes top-down BGR pixels as a bottom-up 24-bit BMP file.
bool WriteBmp(const std::string& path, int width, int height, const std::vector<unsigned char>& bgr);

// Both of the above.
bool WriteBitmapFile(const std::string& path, HBITMAP bmp);

}  // namespace sim
