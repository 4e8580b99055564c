// JPEG files through libjpeg: header, decoding to RGB, RGBA or grey rows
// (top row first), and encoding RGB rows with a quality and a density.
// A damaged file is an error returned to the caller; a write that fails
// part-way returns 0 and leaves no file behind.
#pragma once

class EngTga;
class EngTexture;

char EngJpegDoesFileHaveJpegExtension(const char* name);
char EngJpegGetFileInfo(const char* file, unsigned* width, unsigned* height, unsigned* components);
// The header as above, and 0 when the file is too short to hold the coded
// data of the picture its header claims (a Huffman-coded block takes at
// least one bit), so that a forged size is refused before decoding.
char EngJpegGetCheckedFileInfo(const char* file, unsigned* width, unsigned* height, unsigned* components);
char EngJpegReadFileToBuffer(const char* file, unsigned* width, unsigned* height,
                             unsigned char* pixels);
char EngJpegReadFileToBufferWithAlpha(const char* file, char alphaType, unsigned* width,
                                      unsigned* height, unsigned char* pixels);
// The picture shrunk while it is decoded until both sides are within `fit`
// (with an alpha channel made by alphaType when with_alpha); freed with
// free(), nullptr when the file is damaged.
unsigned char* EngJpegReadFileReduced(const char* file, char with_alpha, char alphaType, int fit,
                                      unsigned* width, unsigned* height);
char EngJpegWriteFileFromBuffer(const char* file, int quality, int dpi, unsigned width,
                                unsigned height, unsigned char* rgb);
char EngJpegSaveToFileFromTga(const char* file, EngTga* image, int quality, int dpi);
char EngJpegSaveToFileFromTexture(const char* file, EngTexture* texture, int quality, int dpi);
char EngJpegIsFilled();
