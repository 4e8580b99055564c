// Program settings read from "Settings.txt" in the resources folder (the
// working directory while the program runs; Resources/Settings.txt in the
// source tree).
//
// Format: one setting per line, "key: value" (the key, a colon, one blank, the
// value to the end of the line; LF or CR LF). Empty lines and lines beginning
// with '#' are skipped. Keys are case-sensitive; the first line of a key wins.
//
// Keys in use:
//   DataFileKey           key text of the encrypted data files (1..16 characters)
//   ScoreBlowfishKey      Blowfish key text of the score-submission code (8+ characters)
//   RecommendBlowfishKey  Blowfish key text of the recommendation request (8+ characters)
//
// Values are secrets: nothing logs them.
#pragma once

#define ENG_SETTINGS_FILE "Settings.txt"
#define ENG_SETTINGS_MAX_LINE 1024

// Replaces the loaded settings by those of the file. 1 = read.
char EngSettingsLoad(const char* path);
// The value of key, or null when it is absent. The first lookup without
// settings loaded reads ENG_SETTINGS_FILE from the working directory.
const char* EngSettingsGetString(const char* key);
// 1 when the setting is an address (scheme://host...) of a real host; 0 when
// it is missing or its host is one reserved for examples (example, invalid,
// example.com, example.net, example.org and the names below them), as in the
// settings file the source comes with: the online service it names is not
// configured. Logs nothing.
char EngSettingsAddressConfigured(const char* key);
// Forgets every loaded setting.
void EngSettingsClear();
