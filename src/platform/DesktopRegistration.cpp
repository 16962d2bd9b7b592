#include "platform/DesktopRegistration.h"

#include "base/Constants.h"
#include "base/FileHandling.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtGlobal>

namespace DesktopRegistration {

namespace {

QString folderFromEnvironment(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QDir::homePath() + fallback;
}

// The escapes of a desktop entry's string values.
QString escapeString(const QString& text) {
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString entryText(const QString& name, const QString& exec, const QString& tryExec, const QString& mimeType,
                  bool listed) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + escapeString(name) + u'\n';
    text += QStringLiteral("Exec=") + exec + u'\n';
    text += QStringLiteral("TryExec=") + escapeString(tryExec) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("MimeType=") + mimeType + QStringLiteral(";\n");
    if (listed)
        text += QStringLiteral("Categories=Development;WebDevelopment;\n");
    else
        text += QStringLiteral("NoDisplay=true\n");
    return text;
}

QString packageText() {
    // A project is XML whose root element is "orv400": the content rules
    // (the root element, and its opening tag near the start for readers that
    // match bytes only) let a reader that looks at the content (a copy without
    // the ".orv" name) find the type as the name does.  `file`, which xdg-open
    // asks outside a desktop session, reads none of this.
    auto type = [](const char* mime, const char* comment, const char* glob, const char* root) {
        QString text = QStringLiteral("  <mime-type type=\"%1\">\n    <comment>%2</comment>\n    <glob pattern=\"%3\"/>\n")
                           .arg(QLatin1String(mime), QLatin1String(comment), QLatin1String(glob));
        if (root)
            text += QStringLiteral("    <sub-class-of type=\"application/xml\"/>\n"
                                   "    <magic priority=\"80\">\n"
                                   "      <match type=\"string\" value=\"&lt;%1&gt;\" offset=\"0:256\"/>\n"
                                   "    </magic>\n"
                                   "    <root-XML namespaceURI=\"\" localName=\"%1\"/>\n")
                        .arg(QLatin1String(root));
        return text + QStringLiteral("  </mime-type>\n");
    };
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n") +
           type(ProjectMimeType, "Orvanta Menu", "*.orv", "orv400") + type(StyleMimeType, "Orvanta Menu Style", "*.ozs", nullptr) +
           QStringLiteral("</mime-info>\n");
}

enum class Written { Unchanged, Changed, Failed };

// Writes the file when it does not hold exactly `text` already.
Written bringUpToDate(const QString& path, const QString& text, QStringList& notes) {
    const QByteArray bytes = text.toUtf8();
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes) return Written::Unchanged;
    QString error;
    if (QDir().mkpath(QFileInfo(path).absolutePath()) && FileHandling::ReplaceFile(path, bytes, &error))
        return Written::Changed;
    notes << QStringLiteral("could not write %1: %2").arg(path, error.isEmpty() ? QStringLiteral("no folder") : error);
    return Written::Failed;
}

// Runs a desktop tool found on PATH; false (with a note) when it is missing or fails.
bool runTool(const QString& tool, const QStringList& arguments, QStringList& notes) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        notes << QStringLiteral("%1 was not found; the desktop learns of the file types when its database is next updated")
                     .arg(tool);
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished(1000);
        notes << QStringLiteral("%1 did not finish").arg(tool);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        notes << QStringLiteral("%1 failed: %2").arg(tool, QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }
    return true;
}

// The default as the desktop's own tool sets it, or, without the tool, in
// the user's mimeapps.list.
bool setDefault(const QString& entry, const QString& mimeType, const Folders& folders, QStringList& notes) {
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        return runTool(QStringLiteral("xdg-mime"), {QStringLiteral("default"), entry, mimeType}, notes);
    const QString list = folders.ConfigHome + QStringLiteral("/mimeapps.list");
    QFile current(list);
    QString text;
    if (current.open(QIODevice::ReadOnly)) text = QString::fromUtf8(current.readAll());
    current.close();
    return bringUpToDate(list, WithDefaultApplication(text, mimeType, entry), notes) != Written::Failed;
}

} // namespace

Folders UserFolders() {
    return {folderFromEnvironment("XDG_DATA_HOME", QStringLiteral("/.local/share")),
            folderFromEnvironment("XDG_CONFIG_HOME", QStringLiteral("/.config"))};
}

QString ExecLine(const QString& executable, const QString& fieldCode) {
    // Inside double quotes '"', '`', '$' and '\' take a backslash; then the
    // string escapes apply, and a literal '%' is doubled.
    QString quoted;
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    QString line = escapeString(u'"' + quoted + u'"').replace(u'%', QLatin1String("%%"));
    if (!fieldCode.isEmpty()) line += u' ' + fieldCode;
    return line;
}

QString WithDefaultApplication(const QString& mimeappsList, const QString& mimeType, const QString& entry) {
    QStringList lines = mimeappsList.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    const QString setting = mimeType + u'=' + entry;
    int group = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == QLatin1String("[Default Applications]")) {
            group = i;
            break;
        }
    if (group < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
        lines << QStringLiteral("[Default Applications]") << setting;
        return lines.join(u'\n') + u'\n';
    }
    int end = group + 1;
    while (end < lines.size() && !lines[end].trimmed().startsWith(u'[')) {
        const QString key = lines[end].section(u'=', 0, 0).trimmed();
        if (key == mimeType) {
            lines[end] = setting;
            return lines.join(u'\n') + u'\n';
        }
        ++end;
    }
    // After the group's last setting, before any blank lines that close it.
    while (end > group + 1 && lines[end - 1].trimmed().isEmpty()) --end;
    lines.insert(end, setting);
    return lines.join(u'\n') + u'\n';
}

Outcome Register(const QString& executable, const Folders& folders) {
    Outcome outcome;
    const QString applications = folders.DataHome + QStringLiteral("/applications");
    const QString mime = folders.DataHome + QStringLiteral("/mime");
    const QString programEntry = applications + u'/' + QLatin1String(ProgramEntry);
    const bool firstInstall = !QFileInfo::exists(programEntry);

    const QString title = Constants::AppTitle();
    const Written entries[] = {
        bringUpToDate(programEntry,
                      entryText(title, ExecLine(executable, QStringLiteral("%f")), executable,
                                QLatin1String(ProjectMimeType), true),
                      outcome.Notes),
        bringUpToDate(applications + u'/' + QLatin1String(StyleEntry),
                      entryText(title, ExecLine(executable, QString()), executable, QLatin1String(StyleMimeType),
                                false),
                      outcome.Notes)};
    const Written package =
        bringUpToDate(mime + QStringLiteral("/packages/") + QLatin1String(MimePackage), packageText(), outcome.Notes);
    for (const Written w : entries) outcome.EntriesWritten |= w == Written::Changed;
    outcome.PackageWritten = package == Written::Changed;

    // The caches are rebuilt from the user's own folders only, and only when something changed.
    if (outcome.PackageWritten) runTool(QStringLiteral("update-mime-database"), {mime}, outcome.Notes);
    if (outcome.EntriesWritten) runTool(QStringLiteral("update-desktop-database"), {applications}, outcome.Notes);
    // As an install does: once, when the program's entry first appears; a
    // default the user chooses later is theirs to keep.
    if (firstInstall && entries[0] == Written::Changed) {
        outcome.DefaultsSet =
            setDefault(QLatin1String(ProgramEntry), QLatin1String(ProjectMimeType), folders, outcome.Notes) &&
            setDefault(QLatin1String(StyleEntry), QLatin1String(StyleMimeType), folders, outcome.Notes);
    }
    for (const QString& note : outcome.Notes) qWarning("%s: %s", qUtf8Printable(title), qUtf8Printable(note));
    return outcome;
}

} // namespace DesktopRegistration
