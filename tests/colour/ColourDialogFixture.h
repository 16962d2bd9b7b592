#pragma once
// A colour picker on a window of its own, with the colour state of a fresh
// start and the message boxes recorded ("prompt|title").
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "colour/ColorDialogModule.h"
#include "colour/frmColorDialog.h"
#include "colour/orvColorPicker.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class ColourDialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        holder = std::make_unique<QWidget>();
        holder->setGeometry(100, 100, 600, 400);
        picker = new orvColorPicker(holder.get());
        picker->SetDialogStartUpPosition(2);
        resetColourState();
        APIsConstants::SetMessageBoxHandler([this](const APIsConstants::MessageBoxRequest& r) {
            messages.append(r.Prompt + QLatin1Char('|') + r.Title);
            return int(APIsConstants::vbOK);
        });
    }
    void TearDown() override {
        frmColorDialog::SetSystemColorChooser({});
        frmColorDialog::SetScreenSource({});
        holder.reset();   // the picker releases the dialog
        resetColourState();
    }

    std::unique_ptr<QWidget> holder;
    orvColorPicker* picker = nullptr;
    QStringList messages;

private:
    static void resetColourState() {
        ColorModule::LastColor = 0;
        ColorModule::UseWebColors = false;
        frmColorDialog::LastPaletteIndex = 0;
        ColorModule::ResetCustomColors();
    }
};
