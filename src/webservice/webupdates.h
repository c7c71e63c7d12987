#pragma once
// The update check through the web service, with the maker's pages, as the about window reaches
// it. Registered as the program's provider with the web-service windows.

#include "common/programupdates.h"
#include "platform/http.h"

namespace brivola {

class WebServiceUpdates : public ProgramUpdates {
public:
    explicit WebServiceUpdates(HttpTransport &transport = HttpTransport::instance()) : m_transport(transport) {}
    void check() override;
    QString homePage() const override;
    QString forum() const override;

private:
    HttpTransport &m_transport;
};

} // namespace brivola
