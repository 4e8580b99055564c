// Settings the program puts in its own environment for the libraries it
// loads (the software renderer's thread count, the sound library's log
// level), kept apart from what the player's session gave it: the programs
// the game opens (browser, mail, file manager) get the session's values only.
#pragma once

#include <string>
#include <vector>

// Sets NAME to VALUE unless the environment holds NAME already; a variable
// added here is left out of the children's environment. Call it before any
// other thread starts: adding a variable can move the environment's table.
void EngEnvironmentSetOwn_LNX(const char* name, const char* value);

// The environment for a program the game starts: the program's own as it is
// now, less the variables EngEnvironmentSetOwn_LNX added. The strings stay
// valid while the environment is not changed.
std::vector<char*> EngEnvironmentForChildren_LNX();
