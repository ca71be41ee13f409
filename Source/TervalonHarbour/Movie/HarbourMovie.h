#pragma once

// The clip recorder's movie writer: H.264 in an MPEG-4 file, fed with the
// game window's BGRA screenshots. All calls come from the game thread.

#include <cstdint>

enum class HarbourMovieFormat : int32_t
{
    Short = 0,   // 360 x 640, portrait
    Capture = 1, // 1920 x 1080
};

// Opaque handle: made only by StartHarbourMovie, freed only by
// FinishHarbourMovie or CancelHarbourMovie.
struct HarbourMovie;

// Results of AppendHarbourFrame.
inline constexpr int HarbourFrameAppended = 0;
inline constexpr int HarbourFrameDropped = 1; // the encoder is busy; nothing changed
inline constexpr int HarbourFrameError = 2;

// Opens a new movie at Path (UTF-8). Never replaces an existing file; null
// when the movie cannot be opened.
HarbourMovie* StartHarbourMovie(const char* Path, HarbourMovieFormat Format);

// Adds one frame of Width x Height pixels, each the bytes B, G, R, A, rows top
// to bottom and tightly packed, shown from TimeMs on. Times must rise strictly.
int AppendHarbourFrame(HarbourMovie* Movie, const uint8_t* Pixels, int Width, int Height, int TimeMs);

// Ends the movie at DurationMs and waits (at most 10 seconds) until the file is
// written and closed. True only for a complete file; frees the handle always.
bool FinishHarbourMovie(HarbourMovie* Movie, int DurationMs);

// Abandons the movie and frees the handle (null allowed). Whatever was written
// stays at the path; removing it is the caller's business.
void CancelHarbourMovie(HarbourMovie* Movie);

// SHA-256 of the file at Path (UTF-8) as 64 lower-case hexadecimal digits and
// a NUL. False, with Digest untouched, when the file cannot be read.
bool HarbourFileDigest(const char* Path, char (&Digest)[65]);
