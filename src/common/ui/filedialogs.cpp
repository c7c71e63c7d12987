/*
 * Both name functions build their dialog with create(), set its mode and hand it to run(), which
 * blocks until the user decides, then deletes the dialog and returns one path or empty text. One
 * icon provider, shared by the dialogs, finds kinds and icons through the MIME database.
 */
#include "common/ui/filedialogs.h"

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace brivola::FileDialogs {

namespace {

class NameOnlyIcons : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        // The second icon is the generic file icon, used when the theme has none for this kind.
        return QIcon::fromTheme(mimeType(info).iconName(), QFileIconProvider::icon(QFileIconProvider::File));
    }

    QString type(const QFileInfo &info) const override
    {
        // Folders, drives and names without an existing file keep Qt's own description.
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = mimeType(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    // MatchExtension keeps the lookup to the name: "notes.txt" gives text/plain whatever the file
    // holds, and an unknown ending gives the general binary type.
    QMimeType mimeType(const QFileInfo &info) const { return m_mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension); }

    QMimeDatabase m_mimes;
};

// A dialog does not own its icon provider, so this one is made on first use and outlives them.
Q_GLOBAL_STATIC(NameOnlyIcons, nameOnlyIcons)

QString run(QFileDialog *dialog, const QString &selectedFilter)
{
    if (!selectedFilter.isEmpty())
        dialog->selectNameFilter(selectedFilter);
    const bool chosen = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    const QString file = chosen ? dialog->selectedFiles().constFirst() : QString();
    // The path is copied out first; without the delete, a dialog with a parent would stay until
    // that parent goes.
    delete dialog;
    return file;
}

} // namespace

QFileDialog *create(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    auto *dialog = new QFileDialog(parent, caption, start, filter);
    // A platform dialog reads files to tell their kinds; this one asks the provider below.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(nameOnlyIcons());
    return dialog;
}

QString openFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                     const QString &selectedFilter)
{
    QFileDialog *dialog = create(parent, caption, start, filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return run(dialog, selectedFilter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                     QFileDialog::Options options, const QString &selectedFilter)
{
    QFileDialog *dialog = create(parent, caption, start, filter);
    // setOptions() replaces the whole set, so the present options are kept; otherwise the choice
    // against the platform dialog made in create() would be lost.
    dialog->setOptions(dialog->options() | options);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    return run(dialog, selectedFilter);
}

} // namespace brivola::FileDialogs
