// The HTTP library's process-wide start and end.
#include "Online/CurlInterface.h"

#include <curl/curl.h>

#include "Engine/EngDebug.h"

namespace {
char curl_setup = 0;
}

char CurlInterface_InitCurl() {
    if (curl_setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Already setup.");
        return 0;
    }
    const CURLcode code = curl_global_init(CURL_GLOBAL_ALL);
    if (code != CURLE_OK) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "curl_global_init failed: %s", curl_easy_strerror(code));
        return 0;
    }
    curl_setup = 1;
    return 1;
}

void CurlInterface_ExitCurl() {
    if (!curl_setup) return;
    curl_global_cleanup();
    curl_setup = 0;
}

char CurlInterface_IsCurlSetup() { return curl_setup; }
