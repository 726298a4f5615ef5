// Signed distance fields: for every pixel of a coverage mask, the distance in pixels to the
// shape's edge, negative inside. Outlines, bevels and glows of the lettering are read off it.
#pragma once

#include <vector>

struct DistanceField {
  int width = 0, height = 0;
  std::vector<float> distance;  // top row first

  // Bilinear sample at a point in pixel units; outside the field, far away.
  double At(double x, double y) const;
};

// `coverage` is 0..1 per pixel; a pixel counts as inside from 0.5 on.
DistanceField MakeDistanceField(const std::vector<float>& coverage, int width, int height);
