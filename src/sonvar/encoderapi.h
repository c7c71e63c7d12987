// The interface between libsonvar and the encoder layer it loads at run time (libsonvarenc.so).
// The layer exports five functions by name with C linkage; libsonvar looks them up with dlsym
// at every encoding, so another encoder library with the same five functions can stand in.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// File name under which libsonvar loads the encoder layer (usual library search, then the
// folder of libsonvar itself through its run path).
#define SONVAR_ENCODER_LIBRARY "libsonvarenc.so"

// Kind of configuration record this interface speaks.
#define SONVAR_CONFIG_KIND 256u
#define SONVAR_CONFIG_VERSION 1u
#define SONVAR_CONFIG_SIZE 331u

// MPEG channel modes of the record's nMode field.
#define SONVAR_MODE_STEREO 0
#define SONVAR_MODE_JOINT_STEREO 1
#define SONVAR_MODE_DUAL_CHANNEL 2
#define SONVAR_MODE_MONO 3

// VBR methods of the record's nVbrMethod field.
#define SONVAR_VBR_METHOD_NONE (-1)
#define SONVAR_VBR_METHOD_DEFAULT 0
#define SONVAR_VBR_METHOD_OLD 1
#define SONVAR_VBR_METHOD_NEW 2
#define SONVAR_VBR_METHOD_MTRH 3
#define SONVAR_VBR_METHOD_ABR 4

// Results of the encoder functions.
#define SONVAR_ENC_OK 0u
#define SONVAR_ENC_INVALID_FORMAT 1u
#define SONVAR_ENC_INVALID_FORMAT_PARAMETERS 2u
#define SONVAR_ENC_NO_MORE_HANDLES 3u
#define SONVAR_ENC_INVALID_HANDLE 4u
#define SONVAR_ENC_BUFFER_TOO_SMALL 5u
#define SONVAR_ENC_FAILED 6u

// The encoder configuration record: 331 bytes, packed, little-endian. Fields not named here
// are reserved and must be zero.
#pragma pack(push, 1)
typedef struct SonvarEncoderConfig {
    uint32_t dwConfig;         //   0 record kind, SONVAR_CONFIG_KIND
    uint32_t dwStructVersion;  //   4 SONVAR_CONFIG_VERSION
    uint32_t dwStructSize;     //   8 SONVAR_CONFIG_SIZE
    uint32_t dwSampleRate;     //  12 sample rate of the input in Hz
    uint32_t dwReSampleRate;   //  16 output sample rate in Hz, 0 = the encoder chooses
    int32_t nMode;             //  20 SONVAR_MODE_*
    uint32_t dwBitrate;        //  24 kbit/s; the minimum bit rate under VBR
    uint32_t dwMaxBitrate;     //  28 kbit/s, VBR only
    int32_t nPreset;           //  32
    uint32_t dwMpegVersion;    //  36 1 = MPEG-1, 0 = MPEG-2 (advisory: the rate decides)
    uint32_t dwPsyModel;       //  40
    uint32_t dwEmphasis;       //  44
    int32_t bPrivate;          //  48
    int32_t bCRC;              //  52
    int32_t bCopyright;        //  56
    int32_t bOriginal;         //  60
    int32_t bWriteVBRHeader;   //  64 (the header is always kept for beWriteVBRHeader)
    int32_t bEnableVBR;        //  68
    int32_t nVBRQuality;       //  72 0 (best) to 9
    uint32_t dwVbrAbr_bps;     //  76 mean bit rate for the ABR method, bit/s
    int32_t nVbrMethod;        //  80 SONVAR_VBR_METHOD_*
    int32_t bNoRes;            //  84 1 = bit reservoir off
    int32_t bStrictIso;        //  88
    uint16_t nQuality;         //  92
    uint8_t btReserved[SONVAR_CONFIG_SIZE - 94];  // 94 .. 330
} SonvarEncoderConfig;
#pragma pack(pop)

typedef void *SonvarEncoderStream;

// Opens a stream for the record. Announces the number of 16-bit samples (all channels, interleaved)
// per chunk and the output buffer size that beEncodeChunk and beDeinitStream need.
typedef uint32_t (*SonvarInitStreamFn)(const SonvarEncoderConfig *config, uint32_t *samplesPerChunk,
                                       uint32_t *outputBufferSize, SonvarEncoderStream *stream);
// Encodes up to samplesPerChunk interleaved samples; writes at most outputBufferSize bytes.
typedef uint32_t (*SonvarEncodeChunkFn)(SonvarEncoderStream stream, uint32_t sampleCount,
                                        const int16_t *samples, uint8_t *output, uint32_t *outputBytes);
// Flushes what the encoder still holds into output (outputBufferSize bytes).
typedef uint32_t (*SonvarDeinitStreamFn)(SonvarEncoderStream stream, uint8_t *output, uint32_t *outputBytes);
// Releases the stream.
typedef uint32_t (*SonvarCloseStreamFn)(SonvarEncoderStream stream);
// Writes the VBR header of the last flushed VBR stream into its finished, closed file.
typedef uint32_t (*SonvarWriteVbrHeaderFn)(const char *mp3Path);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(SonvarEncoderConfig) == SONVAR_CONFIG_SIZE);
static_assert(offsetof(SonvarEncoderConfig, dwMaxBitrate) == 28);
static_assert(offsetof(SonvarEncoderConfig, dwMpegVersion) == 36);
static_assert(offsetof(SonvarEncoderConfig, bWriteVBRHeader) == 64);
static_assert(offsetof(SonvarEncoderConfig, nVbrMethod) == 80);
static_assert(offsetof(SonvarEncoderConfig, bNoRes) == 84);
static_assert(offsetof(SonvarEncoderConfig, nQuality) == 92);
#endif
