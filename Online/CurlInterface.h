// The program's small layer over libcurl's easy interface: the process-wide
// set-up and clean-up, a factory for easy handles, and CurlInterface, which
// performs one GET into a bounded memory buffer or into a file.
//
// Every transfer keeps TLS peer and host verification on and is bounded by a
// connect and a total time-out; a reply status of 400 or above is a failure.
#pragma once
#include <curl/curl.h>

#include "Engine/EngTypes.h"

class EngFile;
class EngMutex;

char CurlInterface_InitCurl();
char CurlInterface_IsCurlInitialised();
void CurlInterface_ExitCurl();
CURL* CurlInterface_CallCurlEasyInit();
// Sets the options every transfer of the program shares on an easy handle:
// peer and host verification, the connect and total time-outs (seconds; 0 or
// less means 10), failure on an HTTP error status, and no signals. Returns
// the first failing code.
CURLcode CurlInterface_SetStandardOptions(CURL* curl, int timeout);

class CurlInterface {
public:
    CurlInterface(const char* name, char verbose);
    ~CurlInterface();
    CurlInterface(const CurlInterface&) = delete;
    CurlInterface& operator=(const CurlInterface&) = delete;

    char DownloadFromUrl(const char* url, const char* params, EngUInt32 max, char skip_newlines, int timeout,
                         char* cancelled);
    char DownloadFromUrlToFile(const char* url, const char* params, const char* file, int timeout, char* cancelled);

    char* GetDownloadedData();
    EngUInt32 GetDownloadedDataSize();
    char IsBusy();

    void Exit();
    char ExitWithWait();
    void CleanupHandles();

    static size_t WriteDataFunctionCB_Static(char* data, size_t size, size_t count, void* context);
    static size_t WriteFileFunctionCB_Static(char* data, size_t size, size_t count, void* context);
    size_t WriteDataFunctionCB(const char* data, size_t size, size_t count);
    size_t WriteFileFunctionCB(const char* data, size_t size, size_t count);

private:
    char Perform(const char* url, const char* params, char to_file, int timeout, char* cancelled);
    char CheckWriteAllowed(size_t bytes);
    EngUInt32 SkippedNewlines() const;
    char IsAlive(const char* func) const;

    char* data_;
    EngUInt32 size_;
    EngUInt32 capacity_;
    char skip_newlines_;
    EngFile* file_;
    volatile char m_doing_perform;
    char name_[12];
    CURL* m_curl_e;
    char verbose_;
    const CurlInterface* self_;
    EngMutex* mutex_;
    volatile char m_exiting;
    char setup_marker_;
};

// A libcurl-based form of the synchronous reader (same arguments as
// EngInternetConnectAndReadURL).
char EngInternetConnectAndReadURL_Curl(const char* url, char* dst, EngUInt32 max, EngUInt32* size, char* error,
                                       const char* prefix, int timeout, char verbose);
char EngInternetIsConnected_Curl();
