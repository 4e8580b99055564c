// libcurl is opened by the program on its first transfer (see
// CurlLibrary_LNX.cpp); this undoes its process-wide set-up, which the next
// transfer makes again.
#pragma once

void CurlLibraryCleanup();
