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
// again it reopens the file, after a log rotation.
bool ServerOpenLogFile(const std::string& path, std::string* error);

// Opens the store; a PostgreSQL database that cannot be reached yet (it
// starts after the server, or is restarting) is tried again after 1 s, 2 s,
// 4 s ... up to 30 s between tries, each failure logged, until one of the
// signals in stop arrives (blocked by the caller): null then, with *stopped
// set, or at once for any other failure.
std::unique_ptr<ServerStore> ServerStoreOpenWaiting(const std::string& database, const sigset_t& stop, bool* stopped);
