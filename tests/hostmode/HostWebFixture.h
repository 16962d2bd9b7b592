#pragma once
// A folder web for the plug-in tests: pages, a navigation structure, page
// properties and a border page, written into a scratch folder.
#include "platform/FolderWebHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class WebFolder {
public:
    QString Path() const { return dir_.path() + QStringLiteral("/web"); }
    QString File(const QString& relative) const { return Path() + u'/' + relative; }
    void Write(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(File(relative)).path());
        QFile f(File(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const QString& relative) const {
        QFile f(File(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool Exists(const QString& relative) const { return QFileInfo::exists(File(relative)); }
    // Puts a symbolic link to target in place of the entry.
    void Link(const QString& relative, const QString& target) const {
        QFile::remove(File(relative));
        ASSERT_TRUE(QFile::link(target, File(relative))) << relative.toStdString();
    }
    // The root with one child "Home" over "A" ("A1", "A2") and "B"; B has its
    // own border setting False, the border page a theme.
    void WriteStandardWeb() const {
        QDir().mkpath(Path());
        Write(QStringLiteral("_nav.xml"),
              "<nav><page file=\"index.htm\" label=\"Home\">"
              "<page file=\"a.htm\" label=\"A\"><page file=\"a1.htm\" label=\"A1\"/>"
              "<page file=\"sub/a2.htm\" label=\"A2\"/></page>"
              "<page file=\"b.htm\" label=\"B\"/></page></nav>");
        for (const char* page : {"index.htm", "a.htm", "a1.htm", "sub/a2.htm", "b.htm"})
            Write(QLatin1String(page), "<html><body>page</body></html>");
        Write(QStringLiteral("_pageprops.ini"),
              "[b.htm]\nbottomborder=False\n[_borders/bottom.htm]\ntheme=Blue\nthemesettings=3\n");
        Write(QStringLiteral("_borders/bottom.htm"), "<html><head></head><body bgcolor=\"white\">\r\n<p>Bottom</p>  \r\n</body></html>");
    }
    // The value of a page property in "_pageprops.ini", empty when none.
    QString Property(const QString& page, const QString& key) const {
        QString section;
        for (const QByteArray& raw : Read(QStringLiteral("_pageprops.ini")).split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(u'[')) section = line.mid(1, line.size() - 2);
            else if (section == page && line.startsWith(key + u'=')) return line.mid(key.size() + 1);
        }
        return QString();
    }

private:
    QTemporaryDir dir_;
};

// A folder outside the web holding one file, "victim.ini", for links that
// lead out of the web: after refused writes it holds that file alone, as it was.
class OutsideFolder {
public:
    static constexpr const char* VictimText = "[x]\nkeep=1\n";
    OutsideFolder() {
        QFile f(Victim());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(VictimText);
    }
    QString Path() const { return dir_.path(); }
    QString Victim() const { return dir_.path() + QStringLiteral("/victim.ini"); }
    void ExpectUntouched() const {
        EXPECT_EQ(QDir(Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("victim.ini")});
        QFile f(Victim());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(VictimText));
    }

private:
    QTemporaryDir dir_;
};
