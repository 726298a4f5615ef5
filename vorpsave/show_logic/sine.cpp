/*
 * Walks one turn in 2048 additions, so each angle carries the step's accumulated rounding.
 */
#include "vorpsave/show_logic/sine.h"

#include <cmath>

void BuildSineTable(SineTable& table) {
  const float step = 0.0030679617f;
  double angle = 0.0;
  for (std::int32_t& entry : table) {
    entry = static_cast<std::int32_t>(std::sin(angle) * 65536.0);
    angle += step;
  }
}
