#pragma once
// A main window with the sample menu, whose popup menus are recorded by name
// instead of being shown.
#include "../mainwin/MainWindowFixture.h"
#include "publish/orvBrowser.h"

#include <QFile>
#include <QMenu>

// The bytes of a file, none when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SampleMenuTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        frmMain::SetPopupMenuHandler([this](QMenu* menu) { popups << menu->objectName(); });
        Constants::UseSampleItems = 1;
        w->mnuFileNew_Click();
        orvBrowser::PreviewOpenSubmenus.clear();
    }
    void TearDown() override {
        frmMain::SetPopupMenuHandler({});
        Constants::PreviewOutdated = false;
        MainWindowTest::TearDown();
    }
    QStringList popups;
};
