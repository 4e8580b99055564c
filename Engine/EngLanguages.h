// Language texts.
//
// One plain-text file per language in the languages folder ("NAME.txt", one
// TOKEN=text line per text). All languages are loaded at start-up and kept in
// memory; lookups answer from the current language. A text may hold several
// sub-texts separated by a single '#' ("##" stands for one '#'), "\n" for a
// line break, and the placeholders "%1".."%3" filled in by the substitution
// functions. Languages are numbered in sorted name order.
#pragma once
#include "Engine/EngTypes.h"

#define ENG_LANG_MAX_NAME 64
#define ENG_LANG_MAX_TOKEN_NAME 63
#define ENG_LANG_MAX_LINE 4096

struct EngLangSubText {
    char* text;
    int length;
};

struct EngLangToken {
    char* name;
    int name_length;
    int num_sub_texts;
    EngLangSubText* sub_texts;
};

struct EngLangInfo {
    char name[ENG_LANG_MAX_NAME];
    int num_tokens;
    EngLangToken* tokens;
};

char EngLanguagesInit(const ENG_CHAR* dir, const ENG_CHAR* default_lang);
void EngLanguagesExit();
char EngLanguagesIsSetup();
int EngLanguagesAddTokenAndTextToAllLanguages(const char* token, const ENG_CHAR* text);

int EngLanguagesGetNumberOfLanguages();
const ENG_CHAR* EngLanguagesGetLanguageNameInEnglish(int i);
const ENG_CHAR* EngLanguagesGetCurrentLanguageNameInEnglish();
int EngLanguagesGetCurrentLanguageNumber();
char EngLanguagesSetCurrentLanguage(const ENG_CHAR* name);
int EngLanguagesSetCurrentLanguage(int i);

int EngLanguagesGetTokenNumForToken(const char* token, int sub);
int EngLanguagesGetTokenNumForToken(const char* token);
char EngLangTokenExists(const char* token, int sub);
char EngLangTokenExists(const char* token);
const ENG_CHAR* EngLanguagesGetString(const char* token, int sub);
const ENG_CHAR* EngLanguagesGetString(const char* token);
const ENG_CHAR* EngLanguagesGetString(int t, int sub);
const ENG_CHAR* EngLanguagesGetString(int t);
const ENG_CHAR* EngLanguagesGetStringIfExists(const char* token, const ENG_CHAR* fallback);
int EngLanguagesGetTokenNumAndNumSubTextsForToken(const char* token, int* num_sub);
int EngLanguagesGetNumTokensForCurrentLanguage();
const ENG_CHAR* EngLanguagesGetTokenAtPos(int i);
const ENG_CHAR* EngLanguagesGetTextAtPos(int i);

// Sub-text 0 of token with the first "%1" (and "%2", "%3") replaced; 1 when
// out holds the result, 0 when it would not be sure to fit (out untouched).
char EngLanguagesSetStringFromTokenWithArg(const char* token, const ENG_CHAR* a1, ENG_CHAR* out, int n);
char EngLanguagesSetStringFromTokenWith2Args(const char* token, const ENG_CHAR* a1, const ENG_CHAR* a2,
                                             ENG_CHAR* out, int n);
char EngLanguagesSetStringFromTokenWith3Args(const char* token, const ENG_CHAR* a1, const ENG_CHAR* a2,
                                             const ENG_CHAR* a3, ENG_CHAR* out, int n);

// Frees the tokens and texts of one language; parses one language file.
void EngLanguagesFreeLanguageTexts(int i);
char EngLangParseLanguage(int i);
