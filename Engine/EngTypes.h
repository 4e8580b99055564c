// Fixed-width integer types, the engine's text character and the input
// message types shared by the program object, the window and the game.
#pragma once
#include <cstddef>
#include <cstdint>

typedef int8_t EngInt8;
typedef uint8_t EngUInt8;
typedef int16_t EngInt16;
typedef uint16_t EngUInt16;
typedef int32_t EngInt32;
typedef uint32_t EngUInt32;
typedef int64_t EngInt64;
typedef uint64_t EngUInt64;

// Text is 8-bit ISO Latin-1 and char is signed (built with -fsigned-char).
typedef char ENG_CHAR;

static_assert(sizeof(EngInt8) == 1 && sizeof(EngUInt8) == 1, "8-bit types");
static_assert(sizeof(EngInt16) == 2 && sizeof(EngUInt16) == 2, "16-bit types");
static_assert(sizeof(EngInt32) == 4 && sizeof(EngUInt32) == 4, "32-bit types");

// Kinds of input message delivered to EngProgram::InputCB.
enum EngDesktopInputType {
    ENG_INPUT_NONE = 0,
    ENG_INPUT_MOUSE_MOVE = 1,
    ENG_INPUT_MOUSE_BUTTON = 2,
    ENG_INPUT_DOUBLE_CLICK = 3,
    ENG_INPUT_WHEEL = 4,
    ENG_INPUT_KEY_DOWN = 5,
    ENG_INPUT_KEY_UP = 6,
    ENG_INPUT_CHARACTER = 7,
};

// The two 4-byte parameters of an input message.
typedef EngInt32 EngInputParm1;
typedef EngInt32 EngInputParm2;

// The graphics back end (1 = OpenGL, the only one) and the display
// orientation (always 0 on this platform), shared by the program object, the
// window and the device.
typedef int EngDeviceType;
typedef int EngOrientation;
