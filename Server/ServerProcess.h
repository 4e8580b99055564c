// What the server's process sets up around its work: as many open files as
// the system lets it have, its log file, and a database it waits for.
#pragma once
#include <signal.h>

#include <memory>
#include <string>

#include "Server/ServerStore.h"

// Raises the open-file limit from the soft to the hard one; the log line
// that says what it was and what it is.
std::string ServerRaiseOpenFiles();

// Points the standard error (where the log goes) at the end of the file,
// made when missing; false and a reason when it cannot be opened. Called
// again it reopens the file, after a log rotation. The first call keeps the
// standard error the process was started with (a terminal, the journal).
bool ServerOpenLogFile(const std::string& path, std::string* error);

// Logs why the start failed, and writes the same line to the standard error
// the process was started with when the log went to a file instead: the
// operator who started it, or the service manager's journal, sees why it
// ended.
void ServerLogStartFailure(const std::string& text);

// Opens the store; a PostgreSQL database that cannot be reached yet (it
// starts after the server, or is restarting) is tried again after 1 s, 2 s,
// 4 s ... up to 30 s between tries, each failure logged, until one of the
// signals in stop arrives (blocked by the caller): null then, with *stopped
// set, or at once for any other failure.
std::unique_ptr<ServerStore> ServerStoreOpenWaiting(const std::string& database, const sigset_t& stop, bool* stopped);
