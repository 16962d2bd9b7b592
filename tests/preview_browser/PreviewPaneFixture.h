#pragma once
// The main window with the sample menu, shown, its docked preview pane on the
// real browser engine: scripts run in the pane's page, elements of its main
// frame are found in the view's coordinates, and mouse events go to the view.
#include "../preview/PreviewFixture.h"

#include "publish/preview/BrowserView.h"
#include "PageWaits.h"
#include "Waits.h"

#include <QJsonDocument>
#include <QMouseEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

class PreviewPaneTest : public SampleMenuTest {
protected:
    void SetUp() override {
        SampleMenuTest::SetUp();
        Constants::AutoRefresh = 1;
        w->resize(1100, 900);
        w->L.orvBrowser1.SetHeight(6000);
        w->Form_Resize();
        Show();
        view = qobject_cast<QWebEngineView*>(w->orvBrowser1->Browser()->Widget());
        ASSERT_TRUE(view);
    }
    // The value of a script expression in the pane's page (or another page);
    // invalid on an error.
    QVariant Js(const QString& expression, QWebEnginePage* page = nullptr) {
        const QString quoted =
            QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{expression}).toJson(QJsonDocument::Compact));
        bool done = false;
        QVariant value;
        (page ? page : view->page())->runJavaScript(
            QStringLiteral("(function(){try{return eval(%1[0]);}catch(e){return null;}})()").arg(quoted),
            [&](const QVariant& v) {
                value = v;
                done = true;
            });
        if (!TestSupport::WaitUntil([&] { return done; }, QStringLiteral("the page's answer to ") + expression))
            ADD_FAILURE() << "the page never answered";
        return value;
    }
    bool WaitFor(const QString& expression, QWebEnginePage* page = nullptr) {
        return TestSupport::WaitUntil([&] { return Js(QStringLiteral("!!(%1)").arg(expression), page).toBool(); }, expression);
    }
    // Lets the page's own clock run so many milliseconds (see PageWaits).
    bool PageTime(int ms, QWebEnginePage* page = nullptr) {
        Js(PageWaits::ClockStart(ms), page);
        return WaitFor(PageWaits::ClockDone(), page);
    }
    bool Built() { return WaitFor(QStringLiteral("frames['main'].orvm && frames['main'].orvm[0].built")); }
    QString GroupShown(int i) const {
        return QStringLiteral("(function(g){if(!g||!g.el)return false;var s=frames['main'].getComputedStyle(g.el);"
                              "return s.display!='none'&&s.visibility=='visible';})(frames['main'].orvm[0].cn[%1])")
            .arg(i);
    }
    // The centre of an element of the main frame, in the view's coordinates.
    QPoint Centre(const QString& element) {
        const QVariantList r = Js(QStringLiteral("(function(e){var b=e.getBoundingClientRect(),f=frames['main'].frameElement"
                                                 ".getBoundingClientRect();return [f.left+b.left+b.width/2,"
                                                 "f.top+b.top+b.height/2];})(%1)")
                                      .arg(element))
                                   .toList();
        return r.size() == 2 ? QPoint(int(r[0].toDouble()), int(r[1].toDouble())) : QPoint();
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QWidget* target = view->focusProxy() ? view->focusProxy() : view;
        QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        QTest::qWait(40);
    }

    QWebEngineView* view = nullptr;
};

