// Where the 640 x 480 picture stands in a window of any size, and which picture
// pixel lies under a window pixel. Pure arithmetic, shared by the window backend
// (drawing and, for the pointer, windowToPicture) and its tests.
#pragma once

namespace platform {

// A rectangle of window pixels.
struct PictureArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// The largest 4:3 rectangle that fits a window of this size, centred: bars of
// equal width (give or take a pixel) on the two sides where the window is wider or
// taller. A whole multiple of 640 x 480 that fits exactly gives whole blocks.
PictureArea fitPicture(int windowWidth, int windowHeight);

// The picture pixel under the window pixel (wx, wy) when the picture fills area:
// the one whose enlarged block holds the window pixel's centre, as nearest-
// neighbour scaling shows it. False, px and py untouched, on the bars.
bool windowToPicture(const PictureArea& area, int wx, int wy, int& px, int& py);

}  // namespace platform
