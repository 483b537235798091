// The picture's place in a window (picture_fit.h).
#include "platform/picture_fit.h"

#include "platform/platform.h"

namespace platform {

PictureArea fitPicture(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  PictureArea area;
  // Width limits when windowWidth / windowHeight <= 4 / 3.
  if (static_cast<long long>(windowWidth) * screenHeight <=
      static_cast<long long>(windowHeight) * screenWidth) {
    area.width = windowWidth;
    area.height = static_cast<int>(static_cast<long long>(windowWidth) * screenHeight / screenWidth);
  } else {
    area.height = windowHeight;
    area.width = static_cast<int>(static_cast<long long>(windowHeight) * screenWidth / screenHeight);
  }
  area.x = (windowWidth - area.width) / 2;
  area.y = (windowHeight - area.height) / 2;
  return area;
}

bool windowToPicture(const PictureArea& area, int wx, int wy, int& px, int& py) {
  const long long dx = wx - area.x, dy = wy - area.y;
  if (dx < 0 || dy < 0 || dx >= area.width || dy >= area.height) return false;
  // The window pixel's centre, dx + 1/2, in picture pixels: (2 dx + 1) * 640 / (2 width).
  px = static_cast<int>((2 * dx + 1) * screenWidth / (2LL * area.width));
  py = static_cast<int>((2 * dy + 1) * screenHeight / (2LL * area.height));
  return true;
}

}  // namespace platform
