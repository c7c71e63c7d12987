#pragma once
// A system library that is mapped on first use instead of at program start (speech, resampling):
// the program starts without it, and a feature that needs it gets a clear message when it is
// missing. The library is loaded once; later calls give the first answer.

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace brivola {

class DynamicLibrary {
public:
    // `fileName` as the system's loader finds it, with its major version ("libsoxr.so.0").
    explicit DynamicLibrary(const QString &fileName);
    // The first of `candidates` that loads: paths (skipped when there is no such file) or names
    // for the system's loader, in order.
    explicit DynamicLibrary(QStringList candidates);

    struct Symbol {
        const char *name;
        std::function<void(QFunctionPointer)> assign;
    };
    // Loads the library and resolves every symbol into its target; false, with a message naming
    // the library and the reason in `error`, when the library or one of the symbols is missing.
    bool load(std::initializer_list<Symbol> symbols, QString *error = nullptr);

private:
    bool loadFirstCandidate();

    QStringList m_candidates;
    QLibrary m_library;
    bool m_tried = false;
    bool m_loaded = false;
    QString m_error;
};

// A symbol of the library written into a function pointer of the matching type:
// symbol("soxr_delete", api.del) with `decltype(&soxr_delete) del`.
template <typename Fn>
DynamicLibrary::Symbol symbol(const char *name, Fn *&target)
{
    return {name, [&target](QFunctionPointer p) { target = reinterpret_cast<Fn *>(p); }};
}

} // namespace brivola
