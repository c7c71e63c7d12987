/*
 * Holds the fixed English wording of the sound window, its recording and encoding jobs and the tag
 * editor as compile-time constants. The windows turn the narrow texts into QString with
 * fromLatin1(), so a character outside Latin-1 would come out wrong there. Some texts are complete
 * messages, while others are pieces completed by whoever shows them, with a reason, a list name or
 * a number.
 */
#pragma once
// Captions and messages of the sound window and its jobs.

namespace brivola::soundtexts {

inline constexpr const char *WindowCaption = "Record wav or MP3";
inline constexpr const char *HelpFile = "sound.rtf";
inline constexpr const char *EnglishTestText = "This is a speed test.";
// UTF-16, unlike the other texts, because Latin-1 has no Chinese characters; it is read with
// QString::fromUtf16().
inline constexpr const char16_t *ChineseTestText = u"\u4E2D\u56FD\u7F8E\u56FD";
inline constexpr const char *ListenToTheFile = "Listen to the file";

// Writing a list into a WAV file.
inline constexpr const char *SaveWavTitle = "Save to a Wave File";
inline constexpr const char *WavWritten = "WAV file successfully written!";
inline constexpr const char *WavWrittenTitle = "File Saved";
inline constexpr const char *WavNotWritten = "The WAV file was not written: ";
// Starts in lower case because it follows WavNotWritten, whose text ends in a colon and a space.
// QString::arg() puts the list name in place of %1.
inline constexpr const char *ListNotReadable = "the list %1 cannot be read (it needs the columns Chinese and Translations).";
inline constexpr const char *ListEmpty = "the list %1 holds no words.";
inline constexpr const char *BadCharacterCode = "the list holds a character code that is not a number: \"%1\".";

// Encoding to MP3.
inline constexpr const char *CouldNotOpenInput = "Could not open input file!";
// The number goes directly between the two pieces, which bring the brackets and the space with
// them.
inline constexpr const char *RateNotFullySupportedStart = "The detected sample rate (";
inline constexpr const char *RateNotFullySupportedEnd =
    " KHz) is not fully supported by the encoder. For higher compatibility, the bitrate will be automatically set "
    "to 128 kbits/sec. There is a possibility that encoding will not succeed.";
inline constexpr const char *RateNotForVbrEnd = " KHz) is not supported by VBR! Please choose between 32000, 44100, or 48000.";
inline constexpr const char *EncodingDone = "MP3 encoding done";
inline constexpr const char *EncodingFailedResult = "MP3 encoding failed";
inline constexpr const char *EncodingCancelled = "Encoding cancelled by user";
inline constexpr const char *NoEncodingApi = "Could not get encoding API!";
inline constexpr const char *CouldNotOpenOutput = "Could not open output file!";
inline constexpr const char *InvalidParameters = "Invalid Encoding Parameters";
inline constexpr const char *EncodingFailed = "Encoding failed";
inline constexpr const char *UnsupportedWav =
    "The WAV file cannot be encoded: it needs PCM samples of 8, 16, 24 or 32 bits with one or two channels.";
inline constexpr const char *WavCopyFailed = "The WAV file could not be converted for the encoder (is the disk full?).";
inline constexpr const char *LibraryMissing = "The MP3 encoder library libsonvar.so could not be loaded: ";

// The tag editor.
inline constexpr const char *TagEditorCaption = "Edit ID3 Tag";

} // namespace brivola::soundtexts
