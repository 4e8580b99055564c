// The process entry.
#include "Engine/EngProgram.h"

int main(int argc, char** argv) { return EngMainRun(argc, argv); }
