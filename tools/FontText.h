// Text in the game's own fonts for the generated pictures: the face files the
// program loads are the system faces copied under our names (FontAssets.cpp),
// and a line of text becomes a shape the canvas paints like any other.
#pragma once
#include <string>

#include "tools/DeckArt.h"

namespace fonttext {

// The system file behind a font the program loads by the given name (for
// example "engeexbo-fw-nums.ttf"), or "" when it is not installed.
std::string FaceSource(const char* program_name);

// The face of the game's font "Main".
std::string MainFace();

// One line of text in the face, scaled to fit the box (x, y, w, h) and
// centred in it, as a distance field in canvas pixels (negative inside),
// exact enough to grow the letters by a few pixels for a rim. Nothing is
// inside when the face cannot be read.
deckart::Sdf Line(const std::string& face_file, const std::string& text, float x, float y, float w, float h);

}  // namespace fonttext
