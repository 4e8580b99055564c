// The JSON document model of the picture files and the EngJson helpers that
// read and add values by member name. Only the picture-file reader and
// writer include this header: the JSON library stays behind it, and every
// exception of the library is caught and logged here.
//
// Texts inside a document are UTF-8; the program's texts are ISO Latin-1.
// EngJsonLatin1ToUtf8 and EngJsonUtf8ToLatin1 carry them across.
#pragma once
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Render/EngMath.h"

namespace json {
// Members keep the order in which they were read or added.
using Object = nlohmann::ordered_json;
using Array = nlohmann::ordered_json;
}  // namespace json

std::string EngJsonLatin1ToUtf8(const std::string& text);
// Characters beyond Latin-1 are dropped.
std::string EngJsonUtf8ToLatin1(const std::string& text);

char EngJsonReadObjectFromFile(json::Object* object, const char* path);
char EngJsonWriteObjectToFile(const json::Object& object, const char* path);
// The text EngJsonWriteObjectToFile writes.
std::string EngJsonWriteObjectToString(const json::Object& object);

char EngJsonDoesElementExistInObject(const json::Object& object, const char* name, char log);
char EngJsonGetCharFromObject(const json::Object& object, const char* name, char* out);
char EngJsonGetIntFromObject(const json::Object& object, const char* name, int* out);
char EngJsonGetFloatFromObject(const json::Object& object, const char* name, float* out);
char EngJsonGetCharFromObjectElement(const json::Object& object, const char* name, char* out, char log);
char EngJsonGetFloatFromObjectElement(const json::Object& object, const char* name, float* out, char log);
char EngJsonGetStringFromObjectElement(const json::Object& object, const char* name, char* out, size_t size,
                                       char log);
char EngJsonGetDimensionFromObject(const json::Object& object, const char* name, Dimension* out);
char EngJsonGetVector2dFromObject(const json::Object& object, const char* name, Vector2d* out);
char EngJsonReadNumbersFromObject(const json::Object& object, const char* name, char* a, char* b, char* c, char* d,
                                  char* e);
char EngJsonReadNumbersFromObject(const json::Object& object, const char* name, char* a, float* b, float* c,
                                  float* d, float* e);
char EngJsonReadNumbersFromObject(const json::Object& object, const char* name, int* a, int* b, int* c, int* d);
char EngJsonReadNumbersFromObject(const json::Object& object, const char* name, float* a, float* b, float* c,
                                  float* d);
char EngJsonReadNumbersFromObject(const json::Object& object, const char* name, double* a, double* b, double* c,
                                  double* d);
int EngJsonGetArraySize(const json::Array& array);

char EngJsonAddFloatToObject(json::Object& object, const char* name, float value);
char EngJsonAddCharToObject(json::Object& object, const char* name, char value);
char EngJsonAddDimensionToObject(json::Object& object, const char* name, const Dimension& value);
char EngJsonAddVector2dToObject(json::Object& object, const char* name, const Vector2d& value);
char EngJsonAddNumbersToObject(json::Object& object, const char* name, char* a, char* b, char* c, char* d, char* e);
char EngJsonAddNumbersToObject(json::Object& object, const char* name, char* a, float* b, float* c, float* d,
                               float* e);
char EngJsonAddNumbersToObject(json::Object& object, const char* name, int* a, int* b, int* c, int* d);
char EngJsonAddNumbersToObject(json::Object& object, const char* name, float* a, float* b, float* c, float* d);
char EngJsonAddNumbersToObject(json::Object& object, const char* name, double* a, double* b, double* c, double* d);

// A JSON number converted as the picture files want it: a flag or type takes
// the number truncated toward zero as its low 8 bits, an integer the number
// truncated toward zero.
float EngJsonNumberToFloat(double value);
char EngJsonNumberToChar(double value);
int EngJsonNumberToInt(double value);
