// A scriptable stand-in for the encoder layer: it records what libsonvar hands it and answers as
// told. The tests reach its state through fakeEncoderState() on the same loaded module.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define FAKE_ENCODER_FIRST_SAMPLES 8

typedef struct FakeEncoderState {
    // Behaviour
    uint32_t initResult;         // result of beInitStream
    uint32_t samplesPerChunk;    // announced chunk size in samples
    uint32_t bufferSize;         // announced output buffer size
    uint32_t failChunk;          // 1-based chunk whose beEncodeChunk fails, 0 none
    uint32_t bytesPerChunk;      // output bytes per chunk (each byte holds the chunk number)
    uint32_t overrunChunk;       // 1-based chunk that reports bufferSize + 1 bytes, 0 none
    uint32_t deinitResult;       // result of beDeinitStream
    uint32_t flushBytes;         // bytes the flush returns (value 0xFF)
    // Record of the calls
    unsigned char config[331];
    int initCalls, encodeCalls, deinitCalls, closeCalls, headerCalls;
    int closeCallsBeforeHeader;  // beCloseStream calls seen when beWriteVBRHeader ran
    long long headerFileSize;    // size of the named file when beWriteVBRHeader ran, -1 if absent
    char headerPath[1024];
    unsigned long long samplesSeen;
    int16_t firstSamples[FAKE_ENCODER_FIRST_SAMPLES];
} FakeEncoderState;

FakeEncoderState *fakeEncoderState(void);
void fakeEncoderReset(void);

#ifdef __cplusplus
}
#endif
