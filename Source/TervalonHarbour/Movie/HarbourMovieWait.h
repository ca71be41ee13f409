#pragma once

// FinishHarbourMovie with the wait as a parameter, so the path where the
// caller stops waiting can be exercised without waiting for real.

#include "HarbourMovie.h"

#include <chrono>

bool FinishHarbourMovieWithin(HarbourMovie* Movie, int DurationMs, std::chrono::nanoseconds Wait);
