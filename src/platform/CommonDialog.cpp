/*
 * Shows a file dialog, or lets an installed handler answer in its place, and turns either answer
 * into the same result fields. Both Open and Save end in show, which first settles who answers,
 * then treats a missing or empty path as Cancel. The handlers are static and so shared by all
 * dialogs.
 */
#include "platform/CommonDialog.h"

#include "base/FileHandling.h"
#include "base/OrvError.h"

#include <QFileDialog>

namespace {
CommonDialog::Handler& handler() {
    static CommonDialog::Handler h;
    return h;
}
} // namespace

static CommonDialog::ListHandler& listHandler() {
    static CommonDialog::ListHandler h;
    return h;
}

void CommonDialog::SetHandler(Handler h) { handler() = std::move(h); }
void CommonDialog::SetListHandler(ListHandler h) { listHandler() = std::move(h); }

// Pairs the parts two by two and drops an odd last one: "Images (*.gif)|*.gif; *.jpg|Rest" gives
// the single filter "Images (*.gif *.jpg)".
QStringList CommonDialog::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // The description often repeats the patterns in parentheses; the
        // dialog reads the patterns from the last parentheses, so put the
        // clean list there once.
        if (description.endsWith(u')') && description.lastIndexOf(u'(') > 0)
            description = description.left(description.lastIndexOf(u'(')).trimmed();
        const QStringList patterns = QString(parts[i + 1]).replace(u';', u' ').split(u' ', Qt::SkipEmptyParts);
        filters.append(description + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

void CommonDialog::ShowOpen() { show(Mode::Open); }
void CommonDialog::ShowSave() { show(Mode::Save); }

void CommonDialog::show(Mode mode) {
    std::optional<QString> chosen;
    const bool multiple = mode == Mode::Open && (Flags & cdlOFNAllowMultiselect);
    QStringList all;
    // The list handler is asked for a multiple Open only, and its empty list counts as Cancel. A
    // single-path handler leaves the list empty, which is filled from the chosen path at the end.
    if (multiple && listHandler()) {
        if (const std::optional<QStringList> list = listHandler()(*this); list && !list->isEmpty()) {
            all = *list;
            chosen = all.first();
        }
    } else if (handler()) {
        chosen = handler()(*this, mode);
    } else {
        QString start = ToLocalSeparators(InitDir);
        QFileDialog dlg(Owner, DialogTitle, start);
        const QStringList filters = NameFilters(Filter);
        dlg.setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size()) dlg.selectNameFilter(filters[FilterIndex - 1]);
        dlg.setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(multiple ? QFileDialog::ExistingFiles
                        : mode == Mode::Open && (Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile
                                                                               : QFileDialog::AnyFile);
        if (mode == Mode::Save && !(Flags & cdlOFNOverwritePrompt)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (!DefaultExt.isEmpty()) dlg.setDefaultSuffix(DefaultExt);
        if (!FileName.isEmpty()) dlg.selectFile(ToLocalSeparators(FileName));
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
            all = dlg.selectedFiles();
            chosen = all.first();
            // Turns the 0-based place in the list back into the 1-based index; a filter that is
            // not in the list gives 0.
            FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
        }
    }
    if (!chosen || chosen->isEmpty()) {
        // The old answer is cleared before the error is raised, so a caller that catches it does
        // not read the previous file.
        FileNames.clear();
        FileName.clear();
        FileTitle.clear();
        if (CancelError) RaiseError(cdlCancel, QStringLiteral("Cancel was selected."));
        return;
    }
    FileNames = all.isEmpty() ? QStringList{*chosen} : all;
    FileName = *chosen;
    FileTitle = GetFileNameFromPath(FileName);
}
