#pragma once
// The compile tests' started main window and answerers (a web site folder of
// the test's own, modal windows recorded and handed to `onModal`, message
// boxes recorded, web pages recorded instead of opened), with the main
// menu's record the add-in windows read.
#include "../compiler3/Compiler3Fixture.h"
#include "model/MenuObj.h"

class AddInsTest : public Compiler3Test {
protected:
    // The main menu's record, positioned relative to a page element or not.
    void MainMenu(quint8 elementRel) {
        auto menu = std::make_shared<MenuObj>();
        menu->MenuElementRel = elementRel;
        Constants::ElementColl.Add(menu, QStringLiteral("M0"));
    }
};
