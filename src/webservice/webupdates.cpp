/*
 * Runs the update check over the transport given at construction and turns the configured page
 * addresses into strings for callers.
 */
#include "webservice/webupdates.h"

#include "webservice/serviceconfig.h"
#include "webservice/updatecheck.h"

namespace brivola {

void WebServiceUpdates::check() { UpdateCheck::run(m_transport); }

QString WebServiceUpdates::homePage() const { return QString::fromLatin1(ServiceConfig::HomePageUrl); }

QString WebServiceUpdates::forum() const { return QString::fromLatin1(ServiceConfig::ForumUrl); }

} // namespace brivola
