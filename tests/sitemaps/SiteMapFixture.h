#pragma once
// The main window with the site-map menu:
//
//   M0 header "Main"
//     I1 "Home"   link "index.html"
//     I2 "Shop"   no link ("n")
//       S3 header "Goods"
//         I4 "  " link "" (an empty link)
//
// plus a scratch site folder and helpers that read written files.
#include "../commands2/CommandsTestSupport.h"

#include "model/GroupRecord.h"

#include <QRegularExpression>
#include <ostream>

// Readable failures: texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    for (const QString& s : l) *os << "\n  " << s.toStdString();
}

class SiteMapTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        tree.Clear();
        Constants::ElementColl.Clear();
        TreeEditor::NextKeyNumber = 0;
        TreeEditor::AddMainMenuNode()->HeaderText(QStringLiteral("Main"));
        TreeEditor::AddItemNode(QStringLiteral("M0"));
        TreeEditor::AddItemNode(QStringLiteral("I1"));
        TreeEditor::AddSubmenuNode(QStringLiteral("I2"))->HeaderText(QStringLiteral("Goods"));
        SetItem(QStringLiteral("I1"), QStringLiteral("Home"), QStringLiteral("index.html"));
        SetItem(QStringLiteral("I2"), QStringLiteral("Shop"), QStringLiteral("n"));
        SetItem(QStringLiteral("I4"), QStringLiteral("  "), QString());
        Constants::SiteRootFolder.clear();
        Constants::MenuSubfolder.clear();
        Constants::SitemapBaseURL.clear();
        Constants::IsDirty = false;
        boxesBefore = boxes.Requests().size();
        site = Path(QStringLiteral("site"));
        QDir().mkpath(site);
    }
    void TearDown() override {
        Constants::SiteRootFolder.clear();
        Constants::MenuSubfolder.clear();
        Constants::SitemapBaseURL.clear();
        CommandsTest::TearDown();
    }

    void SetItem(const QString& key, const QString& text, const QString& link) {
        Node(key)->SetText(text);
        auto item = Record<ItemObj>(key);
        item->ItemName1 = item->ItemName2 = item->ItemName3 = text;
        item->URL = link;
    }
    // Adds an item below the main menu.
    QString AddItem(const QString& text, const QString& link, const QString& settings = QString()) {
        const QList<MenuTreeNode*>& items = tree.Item(QStringLiteral("M0"))->ChildNodes();
        const QString last = items.isEmpty() ? QStringLiteral("M0") : items.last()->Key();
        auto item = TreeEditor::AddItemNode(last);
        const QString key = tree.Nodes().last()->Key();
        SetItem(key, text, link);
        if (!settings.isEmpty()) item->Google(settings);
        return key;
    }

    // The file's lines (split at CR LF).
    static QStringList Lines(const QString& path) {
        QString text = QString::fromUtf8(Bytes(path));
        if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }
    // True when `run` appears in `lines` as consecutive lines.
    static bool HasRun(const QStringList& lines, const QStringList& run) {
        for (qsizetype i = 0; i + run.size() <= lines.size(); ++i)
            if (lines.mid(i, run.size()) == run) return true;
        return false;
    }
    // Every line ends in CR LF, and no other line break is in the file.
    static bool OnlyCrLf(const QByteArray& bytes) {
        return !bytes.contains("\r\n") ? false : QByteArray(bytes).replace("\r\n", "").count('\n') == 0 &&
                                                     QByteArray(bytes).replace("\r\n", "").count('\r') == 0;
    }
    QList<APIsConstants::MessageBoxRequest> NewBoxes() const { return boxes.Requests().mid(boxesBefore); }

    qsizetype boxesBefore = 0;
    QString site;  // a scratch web site folder (not the project's until a test makes it so)
};
