#pragma once
// Shared set-up of the compiler tests: the compile settings and the project
// at their new-project values, a small menu-building helper, image files.
#include "base/Constants.h"
#include "model/MenuTree.h"
#include "editor/MenuEditor.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "model/SubmenuObj.h"
#include "project/Project.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

class CompilerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProject(); }
    void TearDown() override { ResetProject(); }

    static void ResetProject() {
        using namespace Constants;
        ProjectFolder.clear();
        ProjectFileName.clear();
        CompiledMenuName = QStringLiteral("menu");
        CompiledMenuFolder.clear();
        CompiledMenuFile.clear();
        SubmenusFrameName.clear();
        SubmenusFrameOffset = 0;
        IgnoreThirdState = 0;
        ComboFix = 0;
        FrontPageSupport = 0;
        AdvancedScript.clear();
        ProjectRTL = 0;
        IsCompiling = false;
        ManualPreviewRefresh = false;
        RelativeCorner = 0;
        CurrentProject().Settings.OffsetX.fill(0);
        CurrentProject().Settings.OffsetY.fill(0);
        ProjectImages = ImagesObj();
        ElementColl.Clear();
        TreeEditor::tvTreeView().Clear();
    }

    // The main menu "M0" with its defaults.
    static std::shared_ptr<MenuObj> AddMainMenu() {
        auto menu = std::make_shared<MenuObj>();
        menu->SetDefaultValues();
        Constants::ElementColl.Add(menu, QStringLiteral("M0"));
        TreeEditor::tvTreeView().Add(nullptr, TreeRelation::tvwLast, QStringLiteral("M0"), QStringLiteral("Main"));
        return menu;
    }
    // An item as the last child of a group node.
    static std::shared_ptr<ItemObj> AddItem(const QString& groupKey, const QString& key, const QString& text = "Item") {
        auto item = std::make_shared<ItemObj>();
        item->ItemName1 = item->ItemName2 = item->ItemName3 = text;
        Constants::ElementColl.Add(item, key);
        TreeEditor::tvTreeView().Add(groupKey, TreeRelation::tvwChild, key, text);
        return item;
    }
    // A group with its defaults under an item node.
    static std::shared_ptr<SubmenuObj> AddGroup(const QString& itemKey, const QString& key, const QString& name) {
        auto group = std::make_shared<SubmenuObj>();
        group->SetDefaultValues();
        group->GroupName = name;
        Constants::ElementColl.Add(group, key);
        TreeEditor::tvTreeView().Add(itemKey, TreeRelation::tvwChild, key, name);
        return group;
    }

    // A minimal GIF file of that pixel size.
    static void WriteGif(const QString& path, int width, int height) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray b("GIF89a");
        b.append(char(width & 0xFF)).append(char(width >> 8)).append(char(height & 0xFF)).append(char(height >> 8));
        b.append(QByteArray::fromHex("000000"));
        b.append(QByteArray::fromHex("2c000000000100010000020144003b"));
        f.write(b);
    }

    // The arguments of the first call in a statement (no commas inside values).
    static QStringList Arguments(const QString& statement) {
        const qsizetype open = statement.indexOf(u'(');
        const qsizetype close = statement.indexOf(QLatin1String(");"), open);
        return statement.mid(open + 1, close - open - 1).split(u',');
    }
};
