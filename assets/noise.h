// Noise that repeats: gradient noise and cellular distances on a lattice that wraps after a
// whole number of cells, so a texture made from them tiles without a seam.
#pragma once

#include <cstdint>

// Gradient noise in about -1..1 at (x, y), in cells; repeats every `period` cells.
double PeriodicNoise(double x, double y, int period, std::uint32_t seed);

// Sum of `octaves` layers of PeriodicNoise, each twice as fine and half as strong; x and y in
// units of the base period (the result repeats every 1.0 in both).
double PeriodicFbm(double x, double y, int basePeriod, int octaves, std::uint32_t seed);

// Distances to the nearest and second nearest of one jittered point per cell of a `cells` x
// `cells` lattice covering the unit square, which repeats every 1.0.
struct CellDistances {
  double nearest, second;
};
CellDistances PeriodicCells(double x, double y, int cells, std::uint32_t seed);
