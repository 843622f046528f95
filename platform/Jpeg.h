#pragma once
// JPEG pictures through libjpeg's own API. Decoding never reads past the buffer it is given;
// a broken or truncated file throws EinAusgabeFehler with a message that says what is wrong.
#include "platform/BinIO.h"
#include <QImage>
#include <string>

namespace kestrum {

// Pictures larger than this (in pixels) are refused before any pixel memory is taken.
inline constexpr long long MaxJpegPixel = 64LL * 1024 * 1024;

// Decodes a whole JPEG file held in memory into an RGB image.
QImage DekodiereJpeg(const unsigned char* daten, size_t groesse);
QImage DekodiereJpeg(const Bytes& daten);
// Reads and decodes a file; the error names the file.
QImage LiesJpeg(const std::string& pfad);

// Encodes an image as a baseline JPEG (quality 1..100).
Bytes KodiereJpeg(const QImage& bild, int qualitaet = 85);

}  // namespace kestrum
