// Recommending the game: a ready-made mail for each chosen address, sent
// through the mail script of the maker's server (there is no desktop mail
// application to drive here). The request carries the sender, the
// recipient and the mail, enciphered under the recommend-request key
// (setting "RecommendBlowfishKey"), deflated and in URL-safe Base64.
#pragma once
#include <string>

#include "Engine/EngTypes.h"

char RecommendSetupGame(EngInt16 n);
// 1 when the mail was sent: the player's name, the recipient's address, the
// first name for the greeting (optional) and the recipient's name (optional).
char RecommendSend(const char* sender, const char* address, const char* first_name, const char* name);
char RecommendWereSomeSent();
// Nothing is left to wait for or to close after sending through the server.
void RecommendExit();
// The mail's text for a recipient's first name (may be null).
std::string RecommendBody(const char* first_name);
