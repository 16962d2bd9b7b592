#pragma once
// The pages of tests/fixtures/linking/cases, each with its expectation
// written into it: "@@MENU@@" where the block must land, or
// "@@REFUSED:why@@" for a page that must be refused with a message holding
// "why".  The mark is no part of the page.  The linking tests link, relink
// and unlink each; the browser tests load the linked ones.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <vector>

namespace LinkingCases {

struct Case {
    QString file;
    QByteArray page;
    qsizetype at = -1;    // where the block lands; -1 for a refused page
    QString refusedFor;   // a text of the refusal's message
};

inline std::vector<Case> Cases() {
    std::vector<Case> cases;
    const QDir folder(QStringLiteral(ORV_FIXTURES_DIR "/linking/cases"));
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
        QFile f(folder.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) continue;
        Case c;
        c.file = file;
        c.page = f.readAll();
        const QByteArray menu = "@@MENU@@";
        c.at = c.page.indexOf(menu);
        if (c.at >= 0) {
            c.page.remove(c.at, menu.size());
        } else {
            const qsizetype s = c.page.indexOf("@@REFUSED:");
            const qsizetype e = s < 0 ? -1 : c.page.indexOf("@@", s + 10);
            if (e < 0) continue;
            c.refusedFor = QString::fromLatin1(c.page.mid(s + 10, e - s - 10));
            c.page.remove(s, e + 2 - s);
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

// The alternative URL every case is linked with: its '&' must stay text in
// the block of an XML page.
inline QString AltUrl() { return QStringLiteral("nomenu.html?from=menu&x=1"); }

// The name of the JSP scripting element (its code, as "<% %>") whose start tag is at i, or nothing.
inline QByteArray scriptingElementAt(const QByteArray& page, qsizetype i) {
    for (const QByteArray name : {"jsp:scriptlet", "jsp:declaration", "jsp:expression"})
        if (page.mid(i, name.size() + 2) == '<' + name + '>') return name;
    return QByteArray();
}

// The page a server makes from the file when its code writes nothing: every
// "<? ... ?>" (strings in it kept whole) and "<% ... %>" goes, and in a JSP
// page every scripting element and every "${ ... }" and "#{ ... }" (strings
// and nested braces in it kept whole) that no backslash makes text.
inline QByteArray Served(const QByteArray& page, bool jsp) {
    QByteArray out;
    for (qsizetype i = 0; i < page.size();) {
        if (jsp && (page.mid(i, 2) == "${" || page.mid(i, 2) == "#{") && (i == 0 || page.at(i - 1) != '\\')) {
            qsizetype j = i + 2;
            for (int open = 0; j < page.size(); ++j) {
                const char c = page.at(j);
                if (c == '"' || c == '\'') {
                    for (++j; j < page.size() && page.at(j) != c; ++j)
                        if (page.at(j) == '\\') ++j;
                } else if (c == '{') {
                    ++open;
                } else if (c == '}' && open-- == 0) {
                    break;
                }
            }
            i = j + 1;
        } else if (const QByteArray java = jsp ? scriptingElementAt(page, i) : QByteArray(); !java.isEmpty()) {
            const qsizetype e = page.indexOf("</" + java + '>', i);
            i = e < 0 ? page.size() : e + java.size() + 3;
        } else if (page.mid(i, 2) == "<%") {
            const qsizetype e = page.indexOf("%>", i + 2);
            i = e < 0 ? page.size() : e + 2;
        } else if (page.mid(i, 2) == "<?") {
            qsizetype j = i + 2;
            for (char quote = 0; j < page.size(); ++j) {
                const char c = page.at(j);
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (page.mid(j, 2) == "?>") {
                    break;
                }
            }
            i = j + 2;
        } else {
            out += page.at(i++);
        }
    }
    return out;
}

} // namespace LinkingCases
