// libsonvar: encodes a 16-bit PCM WAV file to MP3 in one blocking call.
// Load it by name ("libsonvar.so") and look the two functions up, or link it directly.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Results of EncodeMp3.
#define SONVAR_OK 0                 // the MP3 file is complete
#define SONVAR_FAILED (-1)          // encoder start, buffer, flush or output write failed
#define SONVAR_CANCELLED (-2)       // the progress function returned 0
#define SONVAR_NO_ENCODER (-3)      // the encoder library is not loaded or lacks a function
#define SONVAR_INPUT_ERROR (-4)     // the WAV file cannot be opened for reading
#define SONVAR_OUTPUT_ERROR (-5)    // the MP3 file cannot be created
#define SONVAR_BAD_FORMAT (-6)      // the encoder rejected the format or a chunk

// Called after every chunk with the percent done (1 to 100); return 0 to stop the encoding.
typedef int32_t (*SonvarProgressFn)(int32_t percent);

// Stores the variable-bit-rate settings for every later EncodeMp3 call of the process. VBR is
// used only when enable is exactly 1; quality is taken from its low 16 bits. Returns 0.
int32_t SetVBR(int32_t enable, int32_t quality, int32_t method, int32_t maxBitrate);

// Encodes the samples after the 44-byte header of wavPath into mp3Path (UTF-8 paths). bitrate
// in kbit/s, sampleRate in Hz, mode 0 stereo, 1 joint stereo, 2 dual channel, 3 mono. progress
// points to a cell holding the progress function (a null cell or function means no reports).
int32_t EncodeMp3(const char *wavPath, const char *mp3Path, int32_t bitrate, int32_t sampleRate,
                  int32_t mode, int32_t (**progress)(int32_t percent));

#ifdef __cplusplus
}
#endif
