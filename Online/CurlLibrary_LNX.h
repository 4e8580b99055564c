// libcurl is opened by the program on its first transfer (see
// CurlLibrary_LNX.cpp); these tell whether it is open and undo its
// process-wide set-up, which the next transfer makes again.
#pragma once

char CurlLibraryIsOpen();
void CurlLibraryCleanup();
