// libsonvarenc: the five stream functions that libsonvar drives, built on libmp3lame.
// One stream per encoding; the header frame of the last flushed stream is kept until
// beWriteVBRHeader writes it into the finished file (or the next stream starts).
#include "encoderapi.h"

#include <lame/lame.h>

#include <cstdio>
#include <cstring>
#include <new>

#define SONVAR_ENC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Stream {
    lame_global_flags *flags = nullptr;
    int channels = 2;
    uint32_t samplesPerChunk = 0;
    uint32_t bufferSize = 0;
};

// The header frame of the last flushed stream, waiting for beWriteVBRHeader.
constexpr size_t MaxHeaderFrame = 4096;
unsigned char pendingHeader[MaxHeaderFrame];
size_t pendingHeaderSize = 0;

vbr_mode vbrModeFor(int32_t method)
{
    switch (method) {
    case SONVAR_VBR_METHOD_NONE:
        return vbr_off;
    case SONVAR_VBR_METHOD_OLD:
        return vbr_rh;
    case SONVAR_VBR_METHOD_NEW:
    case SONVAR_VBR_METHOD_MTRH:
        return vbr_mtrh;
    case SONVAR_VBR_METHOD_ABR:
        return vbr_abr;
    default:
        return vbr_default;
    }
}

void applyVbr(lame_global_flags *f, const SonvarEncoderConfig &c)
{
    const vbr_mode mode = vbrModeFor(c.nVbrMethod);
    lame_set_VBR(f, mode);
    if (mode == vbr_off) {
        lame_set_brate(f, static_cast<int>(c.dwBitrate));
        return;
    }
    lame_set_VBR_q(f, c.nVBRQuality < 0 ? 0 : (c.nVBRQuality > 9 ? 9 : c.nVBRQuality));
    if (c.dwBitrate != 0)
        lame_set_VBR_min_bitrate_kbps(f, static_cast<int>(c.dwBitrate));
    if (c.dwMaxBitrate != 0)
        lame_set_VBR_max_bitrate_kbps(f, static_cast<int>(c.dwMaxBitrate));
    if (mode == vbr_abr) {
        const uint32_t mean = c.dwVbrAbr_bps != 0 ? c.dwVbrAbr_bps / 1000 : c.dwBitrate;
        if (mean != 0)
            lame_set_VBR_mean_bitrate_kbps(f, static_cast<int>(mean));
    }
}

// Offset of the first MPEG frame of a file: after an ID3v2 tag when one leads.
long firstFrameOffset(std::FILE *file)
{
    unsigned char head[10];
    if (std::fread(head, 1, sizeof head, file) != sizeof head)
        return -1;
    if (std::memcmp(head, "ID3", 3) != 0)
        return 0;
    if ((head[6] | head[7] | head[8] | head[9]) & 0x80)
        return -1;
    return 10 + ((long(head[6]) << 21) | (long(head[7]) << 14) | (long(head[8]) << 7) | long(head[9]));
}

}  // namespace

SONVAR_ENC_EXPORT uint32_t beInitStream(const SonvarEncoderConfig *config, uint32_t *samplesPerChunk,
                                        uint32_t *outputBufferSize, SonvarEncoderStream *stream)
{
    if (config == nullptr || samplesPerChunk == nullptr || outputBufferSize == nullptr || stream == nullptr)
        return SONVAR_ENC_FAILED;
    pendingHeaderSize = 0;
    const SonvarEncoderConfig &c = *config;
    if (c.dwConfig != SONVAR_CONFIG_KIND || c.dwStructVersion < SONVAR_CONFIG_VERSION ||
        c.dwStructSize < SONVAR_CONFIG_SIZE)
        return SONVAR_ENC_INVALID_FORMAT;
    if (c.nMode < SONVAR_MODE_STEREO || c.nMode > SONVAR_MODE_MONO || c.dwSampleRate == 0 ||
        c.dwSampleRate > 1000000 || c.dwReSampleRate > 1000000 || c.dwBitrate > 1000 || c.dwMaxBitrate > 1000)
        return SONVAR_ENC_INVALID_FORMAT_PARAMETERS;

    auto *s = new (std::nothrow) Stream;
    if (s == nullptr)
        return SONVAR_ENC_NO_MORE_HANDLES;
    s->flags = lame_init();
    if (s->flags == nullptr) {
        delete s;
        return SONVAR_ENC_NO_MORE_HANDLES;
    }
    lame_global_flags *f = s->flags;
    s->channels = c.nMode == SONVAR_MODE_MONO ? 1 : 2;
    lame_set_num_channels(f, s->channels);
    lame_set_in_samplerate(f, static_cast<int>(c.dwSampleRate));
    lame_set_out_samplerate(f, static_cast<int>(c.dwReSampleRate));
    // The encoder has no dual-channel coding of its own; two independent channels are plain stereo.
    lame_set_mode(f, c.nMode == SONVAR_MODE_DUAL_CHANNEL ? STEREO : static_cast<MPEG_mode>(c.nMode));
    if (c.bEnableVBR)
        applyVbr(f, c);
    else {
        lame_set_VBR(f, vbr_off);
        lame_set_brate(f, static_cast<int>(c.dwBitrate));
    }
    // Every stream reserves its first frame for the header that beWriteVBRHeader fills in: the
    // VBR table of contents, or for constant bit rate the same frame marked "Info". Either way
    // players learn the exact length and the encoder delay, and play the file gaplessly.
    lame_set_bWriteVbrTag(f, 1);
    lame_set_write_id3tag_automatic(f, 0);
    lame_set_disable_reservoir(f, c.bNoRes ? 1 : 0);
    lame_set_error_protection(f, c.bCRC ? 1 : 0);
    lame_set_copyright(f, c.bCopyright ? 1 : 0);
    lame_set_original(f, c.bOriginal ? 1 : 0);
    lame_set_extension(f, c.bPrivate ? 1 : 0);
    lame_set_strict_ISO(f, c.bStrictIso ? 1 : 0);
    lame_set_emphasis(f, static_cast<int>(c.dwEmphasis & 3));

    if (lame_init_params(f) < 0) {
        lame_close(f);
        delete s;
        return SONVAR_ENC_INVALID_FORMAT_PARAMETERS;
    }
    const auto frame = static_cast<uint32_t>(lame_get_framesize(f));
    s->samplesPerChunk = frame * static_cast<uint32_t>(s->channels);
    s->bufferSize = frame + frame / 4 + 7200;  // the encoder's worst case for one frame, plus a flush
    *samplesPerChunk = s->samplesPerChunk;
    *outputBufferSize = s->bufferSize;
    *stream = s;
    return SONVAR_ENC_OK;
}

SONVAR_ENC_EXPORT uint32_t beEncodeChunk(SonvarEncoderStream stream, uint32_t sampleCount, const int16_t *samples,
                                         uint8_t *output, uint32_t *outputBytes)
{
    auto *s = static_cast<Stream *>(stream);
    if (s == nullptr || output == nullptr || outputBytes == nullptr)
        return SONVAR_ENC_INVALID_HANDLE;
    *outputBytes = 0;
    if (sampleCount > s->samplesPerChunk)
        return SONVAR_ENC_BUFFER_TOO_SMALL;
    if (sampleCount == 0)
        return SONVAR_ENC_OK;
    if (samples == nullptr)
        return SONVAR_ENC_FAILED;
    auto *pcm = const_cast<short *>(samples);  // read only by the encoder
    const int bytes = s->channels == 1
                          ? lame_encode_buffer(s->flags, pcm, pcm, static_cast<int>(sampleCount), output,
                                               static_cast<int>(s->bufferSize))
                          // an odd last sample of a stereo input has no partner and is dropped
                          : lame_encode_buffer_interleaved(s->flags, pcm, static_cast<int>(sampleCount / 2),
                                                           output, static_cast<int>(s->bufferSize));
    if (bytes < 0)
        return SONVAR_ENC_FAILED;
    *outputBytes = static_cast<uint32_t>(bytes);
    return SONVAR_ENC_OK;
}

SONVAR_ENC_EXPORT uint32_t beDeinitStream(SonvarEncoderStream stream, uint8_t *output, uint32_t *outputBytes)
{
    auto *s = static_cast<Stream *>(stream);
    if (s == nullptr || output == nullptr || outputBytes == nullptr)
        return SONVAR_ENC_INVALID_HANDLE;
    *outputBytes = 0;
    const int bytes = lame_encode_flush(s->flags, output, static_cast<int>(s->bufferSize));
    if (bytes < 0)
        return SONVAR_ENC_FAILED;
    *outputBytes = static_cast<uint32_t>(bytes);
    const size_t size = lame_get_lametag_frame(s->flags, pendingHeader, sizeof pendingHeader);
    pendingHeaderSize = size <= sizeof pendingHeader ? size : 0;
    return SONVAR_ENC_OK;
}

SONVAR_ENC_EXPORT uint32_t beCloseStream(SonvarEncoderStream stream)
{
    auto *s = static_cast<Stream *>(stream);
    if (s == nullptr)
        return SONVAR_ENC_INVALID_HANDLE;
    lame_close(s->flags);
    delete s;
    return SONVAR_ENC_OK;
}

// Writes the pending header over the placeholder frame the encoder reserved at the start of the
// file. Does nothing when no flushed stream is waiting.
SONVAR_ENC_EXPORT uint32_t beWriteVBRHeader(const char *mp3Path)
{
    if (pendingHeaderSize == 0)
        return SONVAR_ENC_OK;
    const size_t size = pendingHeaderSize;
    pendingHeaderSize = 0;
    if (mp3Path == nullptr)
        return SONVAR_ENC_FAILED;
    std::FILE *file = std::fopen(mp3Path, "r+be");
    if (file == nullptr)
        return SONVAR_ENC_FAILED;
    bool ok = false;
    const long offset = firstFrameOffset(file);
    unsigned char sync[2];
    // Only overwrite what looks like the placeholder frame: a frame sync with room for the header.
    if (offset >= 0 && std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) >= offset + long(size) &&
        std::fseek(file, offset, SEEK_SET) == 0 && std::fread(sync, 1, 2, file) == 2 && sync[0] == 0xFF &&
        (sync[1] & 0xE0) == 0xE0 && std::fseek(file, offset, SEEK_SET) == 0)
        ok = std::fwrite(pendingHeader, 1, size, file) == size;
    if (std::fclose(file) != 0)
        ok = false;
    return ok ? SONVAR_ENC_OK : SONVAR_ENC_FAILED;
}
