#pragma once
// One instance per feature window for the whole process, created on first use and found again
// by the name of the menu item that opens it ("font", "voicesettings", "Test", ...). Each
// subsystem registers its windows' factories at start-up (see src/app/windows.cpp).

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace brivola {

class WindowRegistry {
public:
    using Factory = std::function<QWidget *()>;

    static void add(const QString &item, Factory factory);
    static bool has(const QString &item);
    // Every registered item, sorted.
    static QStringList items();
    // The window of an item, created on first use (nullptr when no factory is registered).
    static QWidget *get(const QString &item);
    template <class T> static T *get(const QString &item) { return dynamic_cast<T *>(get(item)); }
    // Shows the window of the item (raising an existing instance). Returns it.
    static QWidget *show(const QString &item);
    // Closes and destroys every window that is loaded (File > End).
    static void closeAll();
};

} // namespace brivola
