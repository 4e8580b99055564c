/*
 * Stops the build on platforms where plain char is unsigned.
 */
#include "Engine/EngTypes.h"
static_assert(static_cast<char>(-1) < 0, "char is not signed.");
