// Text at the desktop's seams: the program's text is ISO Latin-1, the
// desktop's (GTK, SDL) is UTF-8.
#pragma once

#include <string>

std::string EngLatin1ToUtf8_LNX(const char* latin1);
// Characters that Latin-1 cannot hold are dropped, as are broken sequences.
std::string EngUtf8ToLatin1_LNX(const char* utf8);
// 1 when the text is well-formed UTF-8.
bool EngIsUtf8_LNX(const char* text);
