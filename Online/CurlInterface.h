// The HTTP library's process-wide start and end.
#pragma once

// Starts libcurl once per process; a second call logs "Already setup." and
// gives 0. 1 when started.
char CurlInterface_InitCurl();
// Ends libcurl when it was started.
void CurlInterface_ExitCurl();
char CurlInterface_IsCurlSetup();
