#pragma once
// Asks the web service for the newest program version and compares it with this program's.

#include "platform/http.h"

#include <QList>
#include <QString>
#include <optional>

namespace brivola {

namespace UpdateTexts {
inline constexpr const char *Latest = "You have the latest vesion.";
inline constexpr const char *NewVersion = "There is a new version available. You can read more about it at our home page.";
inline constexpr const char *NoVersion = "The web service did not tell which version is the newest.";
inline constexpr const char *Query = "SELECT version from ChineseBrivolatrainer";
} // namespace UpdateTexts

class UpdateCheck {
public:
    enum class Result { Latest, NewVersion, Failed };

    // The program's own version, "major.minor.revision".
    static QString programVersion();
    // Numbers of a version text ("3.10.0" gives 3, 10, 0); blanks around it are ignored.
    // Nothing when a component is not a number.
    static std::optional<QList<qint64>> components(const QString &version);
    // Compares component by component, a missing component counting as 0.
    // Negative when a < b, 0 when equal, positive when a > b.
    static int compare(const QList<qint64> &a, const QList<qint64> &b);

    // Sends the version query and shows the outcome to the learner.
    static Result run(HttpTransport &transport = HttpTransport::instance(),
                      const QString &ownVersion = programVersion());
};

} // namespace brivola
