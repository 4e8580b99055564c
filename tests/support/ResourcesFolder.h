// The resources folder of the test and benchmark programs. They do not lie
// beside a Resources folder as the game does, so they link their own lookup
// (linked/ResourcesFolder.cpp) in place of the engine's: the program object
// takes the folder chosen here, the build's Resources until a test chooses
// another.
#pragma once

namespace vtest {

// The folder the next program object makes its working directory; null or
// empty goes back to the build's Resources.
void UseResourcesFolder(const char* path);

}  // namespace vtest
