/*
 * Ties a small follower object to the hooked tree; scroll bar signals and viewport events all lead
 * to follow(), which has the main window size its bars. HookedWindow must be set before Hook is
 * called, or Hook returns false.
 */
#include "publish/TreeHook.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "toolkit/MainWindowHost.h"

#include <QEvent>
#include <QScrollBar>
#include <QTreeWidget>

bool TreeScrollEnabled = true;

QPointer<QTreeWidget> HookedWindow;

namespace {
class TreeFollower : public QObject {
public:
    explicit TreeFollower(QTreeWidget* tree) : QObject(tree) {
        for (QScrollBar* bar : {tree->verticalScrollBar(), tree->horizontalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, &TreeFollower::follow);
            connect(bar, &QScrollBar::rangeChanged, this, &TreeFollower::follow);
        }
        tree->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Paint) follow();
        return false;
    }

private:
    // Sizing the bars can itself cause further signals; following_ stops them from entering here
    // again.
    void follow() {
        if (!MainHost() || following_) return;
        following_ = true;
        TreeScrollEnabled = false;
        MainHost()->SizeScrollBars();
        TreeScrollEnabled = true;
        following_ = false;
    }
    bool following_ = false;
};

QPointer<TreeFollower>& follower() {
    // The follower is a child of the tree and is destroyed with it. The QPointer then turns null,
    // so a new tree can be hooked without calling Unhook first.
    static QPointer<TreeFollower> f;
    return f;
}
} // namespace

bool Hook() {
    if (follower()) {
        // A second follower would outlive the first one's unhooking.
        ShowMessageBox(QStringLiteral("Don't hook it twice without unhooking, or you will be unable to unhook it."),
                       vbOKOnly, Constants::AppTitle());
        return false;
    }
    if (!HookedWindow) return false;
    follower() = new TreeFollower(HookedWindow);
    return true;
}

void Unhook() { delete follower().data(); }

bool IsHooked() { return !follower().isNull(); }
