/*
 * Keeps one browser window for the example pages and lets KeepLiveExamples decide what a close
 * means. ShowExample sets the flag, so a later close is refused and turned into a hide, and the
 * next example finds the same window. Unload clears the flag, and the same close then goes through
 * and destroys the window.
 */
#include "publish/frmLiveExamples.h"

#include "base/Constants.h"
#include "base/FileHandling.h"
#include "toolkit/FormInstance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QUrl>
#include <QWebEngineView>

bool frmLiveExamples::KeepLiveExamples = false;

frmLiveExamples* frmLiveExamples::Instance() {
    if (!FormInstanceSlot<frmLiveExamples>()) {
        FormInstanceSlot<frmLiveExamples>() = new frmLiveExamples();
        FormInstanceSlot<frmLiveExamples>()->Form_Load();
    }
    return FormInstanceSlot<frmLiveExamples>();
}

bool frmLiveExamples::IsLoaded() { return !FormInstanceSlot<frmLiveExamples>().isNull(); }

void frmLiveExamples::Unload() {
    if (!IsLoaded()) return;
    // Must come before close(): with the flag still set, Form_Unload would cancel and the window
    // would only be hidden.
    frmLiveExamples::KeepLiveExamples = false;
    FormInstanceSlot<frmLiveExamples>()->close();
}

frmLiveExamples* frmLiveExamples::ShowExample(const QString& pageFileName, const QString& propertyName) {
    frmLiveExamples::KeepLiveExamples = true;
    frmLiveExamples* w = Instance();
    w->show();
    w->raise();
    // Only a page of the folder itself, never one reached through "..".
    const QString page = GetFileNameFromPath(pageFileName);
    // Loading runs in the background, so the caption is set and the window returned before the
    // page has appeared.
    w->brwWebBrowser->load(
        QUrl::fromLocalFile(Constants::ProgramFolder() + QStringLiteral("/Live Examples/") + page));
    w->setWindowTitle(QStringLiteral("Live Example for property: \"") + propertyName + u'"');
    return w;
}

frmLiveExamples::frmLiveExamples() : QWidget(nullptr, Qt::Window), brwWebBrowser(new QWebEngineView(this)) {
    setObjectName(QStringLiteral("frmLiveExamples"));
    setWindowTitle(QStringLiteral("Preview Menu"));
    // Takes effect only for an accepted close; a refused one leaves the object alive for reuse.
    setAttribute(Qt::WA_DeleteOnClose);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    resize(640, 480);
}

void frmLiveExamples::Form_Load() {
    setWindowIcon(QApplication::windowIcon());
    show();
}

// The view is in no layout, so it fills the window only because each resize event comes through
// here.
void frmLiveExamples::Form_Resize() { brwWebBrowser->setGeometry(0, 0, width(), height()); }

void frmLiveExamples::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

// Only ever raises cancel, so the caller must pass it in as false.
void frmLiveExamples::Form_Unload(bool& cancel) {
    if (!frmLiveExamples::KeepLiveExamples) return;
    cancel = true;
    hide();
}

void frmLiveExamples::closeEvent(QCloseEvent* e) {
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel)
        e->ignore();
    else
        e->accept();
}
