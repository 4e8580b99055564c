// The fuzz targets' clock: the system's, with the calendar fixed at
// 2026-12-15 12:30, so that what a target reads does not age with the day.
#pragma once

namespace vfuzz {

void FixTheDay();

}  // namespace vfuzz
