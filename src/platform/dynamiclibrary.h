#pragma once
// A system library that is mapped on first use instead of at program start (speech, resampling):
// the program starts without it, and a feature that needs it gets a clear message when it is
// missing. The library is loaded once; later calls give the first answer.

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <type_traits>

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

// Where one of the program's own modules (a library it loads when a feature first needs it) is
// looked for: the lib folder beside the program's, the installed lib folder, then the system's
// library search.
QStringList programModuleCandidates(const QString &fileName);

// A symbol of the library written into a function pointer of the matching type:
// symbol("soxr_delete", api.del) with `decltype(&soxr_delete) del`.
template <typename Fn>
DynamicLibrary::Symbol symbol(const char *name, Fn *&target)
{
    return {name, [&target](QFunctionPointer p) { target = reinterpret_cast<Fn *>(p); }};
}

// One entry point (a function pointer type Fn) of one of the program's modules, resolved when it
// is first asked for; the module is loaded once, whichever thread asks first.
//     static ModuleEntry<HttpModule::Post> post(HttpModule::FileName, HttpModule::PostSymbol);
//     if (const auto fn = post.get(&error)) ...
template <typename Fn>
class ModuleEntry {
public:
    ModuleEntry(const char *fileName, const char *symbolName)
        : m_library(programModuleCandidates(QLatin1String(fileName))), m_symbolName(symbolName)
    {
    }
    // The entry point; null, with the reason in `error`, when the module or the entry is missing.
    Fn get(QString *error = nullptr)
    {
        std::call_once(m_once, [this] {
            std::remove_pointer_t<Fn> *fn = nullptr;
            if (m_library.load({symbol(m_symbolName, fn)}, &m_error))
                m_fn = fn;
        });
        if (!m_fn && error)
            *error = m_error;
        return m_fn;
    }

private:
    DynamicLibrary m_library;
    const char *m_symbolName;
    std::once_flag m_once;
    Fn m_fn = nullptr;
    QString m_error;
};

} // namespace brivola
