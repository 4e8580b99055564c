// The server's HTTP face: each path of the game's requests routed to its
// handler, plain-text replies, and a request log that never holds a query
// (submissions, mail payloads and tokens travel in queries).
#pragma once
#include <httplib.h>

#include "Server/ServerHandlers.h"

void ServerHttpRoute(httplib::Server* http, ServerHandlers* handlers);
