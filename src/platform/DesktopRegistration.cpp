#include "platform/DesktopRegistration.h"

#include "base/Constants.h"
#include "base/FileHandling.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtGlobal>

#include <memory>
#include <utility>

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

// One run of a desktop tool, found on PATH when the run is planned (empty:
// missing).  A default-application call after one that failed is not made:
// the types get both defaults or neither.
struct ToolCall {
    QString Tool;
    QStringList Arguments;
    bool SetsDefault = false;
    QString Program = QStandardPaths::findExecutable(Tool);
};

// What Register does after the files: the tools, one at a time (two
// default-application calls write the same list), either while the event
// loop runs or, from Finish(), waiting for each.  A tool that is missing,
// fails or takes more than 15 seconds gives a note, never a failure.
class ToolRun : public QObject {
public:
    ToolRun(Outcome outcome, QList<ToolCall> calls, std::function<void(const Outcome&)> done)
        : outcome_(std::move(outcome)), calls_(std::move(calls)), done_(std::move(done)) {
        timeout_.setSingleShot(true);
        connect(&timeout_, &QTimer::timeout, this, [this] { giveUp(); });
    }
    ~ToolRun() override { Finish(); }

    // Starts the next tool, or ends the run when none is left.
    void StartNext() {
        while (!finished_ && !process_) {
            if (next_ >= calls_.size()) {
                end();
                return;
            }
            const ToolCall& call = calls_[next_++];
            if (call.SetsDefault && defaultFailed_) continue;
            if (call.Program.isEmpty()) {
                outcome_.Notes << QStringLiteral(
                                      "%1 was not found; the desktop learns of the file types when its database is next updated")
                                      .arg(call.Tool);
                ended(call, false);
                continue;
            }
            current_ = call;
            process_ = new QProcess(this);
            process_->setProcessChannelMode(QProcess::MergedChannels);
            connect(process_, &QProcess::finished, this, [this] { toolEnded(); });
            connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart) giveUp();
            });
            deadline_ = QDeadlineTimer(ToolTime);
            // (Not while the application is being taken down: Finish waits then.)
            if (QCoreApplication::instance()) timeout_.start(ToolTime);
            process_->start(call.Program, call.Arguments);
        }
    }

    // Runs what is left of the run, waiting for each tool.
    void Finish() {
        while (!finished_) {
            if (!process_) {
                StartNext();
                continue;
            }
            QProcess* running = process_;
            if (running->state() == QProcess::NotRunning || !running->waitForFinished(int(deadline_.remainingTime())))
                if (process_ == running) giveUp();
        }
    }

private:
    static constexpr int ToolTime = 15000;

    void toolEnded() {
        timeout_.stop();
        QProcess* process = std::exchange(process_, nullptr);
        const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        if (!ok)
            outcome_.Notes << QStringLiteral("%1 failed: %2")
                                  .arg(current_.Tool, QString::fromLocal8Bit(process->readAll()).trimmed());
        process->disconnect(this);
        process->deleteLater();
        ended(current_, ok);
        StartNext();
    }
    // The tool did not start or did not finish in its time.
    void giveUp() {
        timeout_.stop();
        QProcess* process = std::exchange(process_, nullptr);
        if (!process) return;
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
        process->deleteLater();
        outcome_.Notes << QStringLiteral("%1 did not finish").arg(current_.Tool);
        ended(current_, false);
        StartNext();
    }
    void ended(const ToolCall& call, bool ok) {
        if (!call.SetsDefault) return;
        defaultFailed_ |= !ok;
        outcome_.DefaultsSet = !defaultFailed_;
    }
    void end() {
        finished_ = true;
        for (const QString& note : outcome_.Notes)
            qWarning("%s: %s", qUtf8Printable(Constants::AppTitle()), qUtf8Printable(note));
        if (done_) std::exchange(done_, {})(outcome_);
        if (parent()) deleteLater();
    }

    Outcome outcome_;
    QList<ToolCall> calls_;
    std::function<void(const Outcome&)> done_;
    qsizetype next_ = 0;
    ToolCall current_;
    QProcess* process_ = nullptr;
    QTimer timeout_;
    QDeadlineTimer deadline_;
    bool defaultFailed_ = false;
    bool finished_ = false;
};

// Writes the entries and the package, and says which tools are to run for them.
std::unique_ptr<ToolRun> writeFiles(const QString& executable, const Folders& folders,
                                    std::function<void(const Outcome&)> done) {
    Outcome outcome;
    QList<ToolCall> calls;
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
    if (outcome.PackageWritten) calls.append({QStringLiteral("update-mime-database"), {mime}});
    if (outcome.EntriesWritten) calls.append({QStringLiteral("update-desktop-database"), {applications}});
    // As an install does: once, when the program's entry first appears; a
    // default the user chooses later is theirs to keep.  The desktop's own
    // tool sets it, or, without the tool, the user's mimeapps.list.
    if (firstInstall && entries[0] == Written::Changed) {
        const std::pair<const char*, const char*> defaults[] = {{ProgramEntry, ProjectMimeType},
                                                                {StyleEntry, StyleMimeType}};
        if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
            for (const auto& [entry, type] : defaults)
                calls.append({QStringLiteral("xdg-mime"),
                              {QStringLiteral("default"), QLatin1String(entry), QLatin1String(type)},
                              true});
        } else {
            const QString list = folders.ConfigHome + QStringLiteral("/mimeapps.list");
            outcome.DefaultsSet = true;
            for (const auto& [entry, type] : defaults) {
                QFile current(list);
                QString text;
                if (current.open(QIODevice::ReadOnly)) text = QString::fromUtf8(current.readAll());
                current.close();
                if (bringUpToDate(list, WithDefaultApplication(text, QLatin1String(type), QLatin1String(entry)),
                                  outcome.Notes) == Written::Failed) {
                    outcome.DefaultsSet = false;
                    break;
                }
            }
        }
    }
    return std::make_unique<ToolRun>(std::move(outcome), std::move(calls), std::move(done));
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
    const std::unique_ptr<ToolRun> run = writeFiles(executable, folders, [&](const Outcome& o) { outcome = o; });
    run->Finish();
    return outcome;
}

void RegisterWithoutWaiting(const QString& executable, const Folders& folders, std::function<void(const Outcome&)> done) {
    std::unique_ptr<ToolRun> run = writeFiles(executable, folders, std::move(done));
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        run->Finish();
        return;
    }
    // The application owns the run until its last tool has ended, and waits
    // for the tools when it ends before them.
    ToolRun* running = run.release();
    running->setParent(application);
    QObject::connect(application, &QCoreApplication::aboutToQuit, running, [running] { running->Finish(); });
    QTimer::singleShot(0, running, [running] { running->StartNext(); });
}

} // namespace DesktopRegistration
