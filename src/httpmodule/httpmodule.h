#pragma once
// The entry point of the HTTP module (libbrivola_http.so): one synchronous POST over Qt Network,
// as QtHttpTransport describes it. The program loads the module when it first posts a request
// (platform/http.h), so it starts without mapping Qt Network.

#include "platform/http.h"

namespace brivola::HttpModule {
inline constexpr const char *FileName = "libbrivola_http.so";

// Posts `request` and waits for the whole answer, a failure, or `timeoutMs` milliseconds; an
// answer larger than `maxAnswerBytes` is refused without being kept.
using Post = HttpResponse (*)(const HttpRequest &request, int timeoutMs, qint64 maxAnswerBytes);
inline constexpr const char *PostSymbol = "brivola_http_post";
} // namespace brivola::HttpModule
