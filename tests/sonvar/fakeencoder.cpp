// Built three times: complete, without beCloseStream (FAKE_WITHOUT_CLOSE) and without the
// optional beWriteVBRHeader (FAKE_WITHOUT_HEADER).
#include "fakeencoder.h"

#include "encoderapi.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

// Plays the encoder's side of the interface out of one global state: its first half scripts the
// answers, its second half records what the caller passed. A stream is nothing but the address of
// a token, handed out by beInitStream and compared by the calls that take a stream. Before
// fakeEncoderReset runs, the state is all zero and announces a chunk size and buffer of 0.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
FakeEncoderState state;
int streamToken;
}

FAKE_EXPORT FakeEncoderState *fakeEncoderState(void)
{
    return &state;
}

FAKE_EXPORT void fakeEncoderReset(void)
{
    // Assigning a fresh state clears the records as well as the script, so counts from an earlier
    // run cannot leak into the next.
    state = FakeEncoderState{};
    state.samplesPerChunk = 4;
    state.bufferSize = 64;
    state.bytesPerChunk = 3;
    // Minus one means no file was seen; 0 would look like an empty one.
    state.headerFileSize = -1;
}

FAKE_EXPORT uint32_t beInitStream(const SonvarEncoderConfig *config, uint32_t *samplesPerChunk,
                                  uint32_t *outputBufferSize, SonvarEncoderStream *stream)
{
    ++state.initCalls;
    // Copied before the scripted result is looked at, so even a refused record can be inspected.
    std::memcpy(state.config, config, sizeof state.config);
    if (state.initResult != SONVAR_ENC_OK)
        return state.initResult;
    *samplesPerChunk = state.samplesPerChunk;
    *outputBufferSize = state.bufferSize;
    *stream = &streamToken;
    return SONVAR_ENC_OK;
}

FAKE_EXPORT uint32_t beEncodeChunk(SonvarEncoderStream stream, uint32_t sampleCount, const int16_t *samples,
                                   uint8_t *output, uint32_t *outputBytes)
{
    if (stream != &streamToken)
        return SONVAR_ENC_INVALID_HANDLE;
    // A failing call counts too, which makes the numbers 1-based: failChunk 2 fails the second
    // call.
    const auto chunk = static_cast<uint32_t>(++state.encodeCalls);
    if (chunk == state.failChunk)
        return SONVAR_ENC_FAILED;
    for (uint32_t i = 0; i < sampleCount; ++i) {
        // The index runs on across chunks: with four samples each, the second chunk fills places 4
        // to 7 and later samples are dropped.
        if (state.samplesSeen + i < FAKE_ENCODER_FIRST_SAMPLES)
            state.firstSamples[state.samplesSeen + i] = samples[i];
    }
    state.samplesSeen += sampleCount;
    // Real writes stay inside the announced buffer; an overrun exists only in the reported count,
    // such as 65 for a buffer of 64.
    const uint32_t bytes = std::min(state.bytesPerChunk, state.bufferSize);
    std::memset(output, static_cast<int>(chunk & 0xFF), bytes);
    *outputBytes = chunk == state.overrunChunk ? state.bufferSize + 1 : bytes;
    return SONVAR_ENC_OK;
}

FAKE_EXPORT uint32_t beDeinitStream(SonvarEncoderStream stream, uint8_t *output, uint32_t *outputBytes)
{
    if (stream != &streamToken)
        return SONVAR_ENC_INVALID_HANDLE;
    ++state.deinitCalls;
    if (state.deinitResult != SONVAR_ENC_OK)
        return state.deinitResult;
    const uint32_t bytes = std::min(state.flushBytes, state.bufferSize);
    std::memset(output, 0xFF, bytes);
    *outputBytes = bytes;
    return SONVAR_ENC_OK;
}

#ifndef FAKE_WITHOUT_CLOSE
FAKE_EXPORT uint32_t beCloseStream(SonvarEncoderStream stream)
{
    if (stream != &streamToken)
        return SONVAR_ENC_INVALID_HANDLE;
    ++state.closeCalls;
    return SONVAR_ENC_OK;
}
#endif

#ifndef FAKE_WITHOUT_HEADER
FAKE_EXPORT uint32_t beWriteVBRHeader(const char *mp3Path)
{
    ++state.headerCalls;
    state.closeCallsBeforeHeader = state.closeCalls;
    // The last byte is never written and stays zero, so a long path is cut but still terminated.
    std::strncpy(state.headerPath, mp3Path, sizeof state.headerPath - 1);
    struct stat info{};
    state.headerFileSize = stat(mp3Path, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
    return SONVAR_ENC_OK;
}
#endif
