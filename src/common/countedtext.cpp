/*
 * ICU's English plural rules decide which of a message's two texts a count takes. The rules are
 * opened at the first call and then shared by later ones.
 */
#include "common/countedtext.h"

#include <memory>
#include <unicode/upluralrules.h>

namespace brivola {

bool CountedText::takesOne(qint64 count)
{
    struct Closer {
        void operator()(UPluralRules *rules) const { uplrules_close(rules); }
    };
    static const std::unique_ptr<UPluralRules, Closer> rules = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UPluralRules, Closer> opened(uplrules_open("en", &status));
        return U_SUCCESS(status) ? std::move(opened) : nullptr;
    }();
    // Without the rules only a count of exactly 1 takes the form for one.
    if (!rules)
        return count == 1;
    UChar keyword[16];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uplrules_select(rules.get(), static_cast<double>(count), keyword, 16, &status);
    return U_SUCCESS(status) && QStringView(keyword, length) == u"one";
}

QString CountedText::form(qint64 count) const { return QString::fromUtf8(takesOne(count) ? one : other); }

} // namespace brivola
