/*
 * Runs the gallery as a local object inside Show and publishes its address through a guarded
 * pointer, so Instance and Unload can reach it while the modal call is running.
 */
#include "styles/frmGalleryWindow.h"

#include "base/Constants.h"
#include "styles/gallery/GalleryWindow.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/ModalForms.h"

#include <QPointer>

namespace frmGallery {

bool Option1 = false;
bool Option2 = false;
QString Caption = QStringLiteral("Theme Gallery");

namespace {
QPointer<ThemeGallery::GalleryWindow>& current() {
    static QPointer<ThemeGallery::GalleryWindow> window;
    return window;
}
} // namespace

void Load() { Caption = QStringLiteral("Theme Gallery"); }

void Show() {
    ThemeGallery::GalleryWindow gallery(Option1, Option2, Caption, MainWindowParent());
    current() = &gallery;
    ModalForms::ShowModal(gallery);
    current() = nullptr;
    // Only the caption is reset; Option1 and Option2 keep their values for the next Show.
    Load();
}

ThemeGallery::GalleryWindow* Instance() { return current().data(); }

void Unload() {
    if (current()) current()->reject();
}

} // namespace frmGallery
