/*
 * Builds two small dialogs in code: a version box and a notice about a missing program. In
 * frmAbout the constructor creates the controls, puts an event filter on them and ends with
 * Form_Load, which replaces the placeholder texts with values from Constants. Escape and Enter
 * reach Form_KeyDown through that filter or through keyPressEvent, and both translate Qt's key
 * values first. The links in both dialogs hand a path on the maker's site to HelpService.
 */
#include "app/frmAbout.h"

#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "base/HelpService.h"
#include "toolkit/orvButton.h"
#include "toolkit/StandardIcons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const char* const HomePage = "/?source=app";
// Qt numbers Escape, Return and Enter from 0x01000000 up, so they are translated to the 27 and 13
// that Form_KeyDown compares with. Other keys pass through unchanged; Qt has no key numbered 13 or
// 27, so none of them is mistaken for a closing key.
int qtKeyToKeyCode(int key) {
    switch (key) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    default: return key;
    }
}
} // namespace

// ---------------------------------------------------------------- frmAbout

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner),
      lblTitle(new QLabel(QStringLiteral("Application Title"), this)),
      lblVersion(new QLabel(QStringLiteral("Version"), this)),
      Label1(new LinkLabel(HelpService::MakerWebAddress(), this)),
      Image1(new QLabel(this)),
      cmdOK(new orvButton(0, this)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Image1->setObjectName(QStringLiteral("Image1"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cmdOK->setMinimumWidth(80);

    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    lblTitle->setFont(big);
    Image1->setPixmap(StandardIcons::Get(QApplication::style(), QStyle::SP_DesktopIcon).pixmap(48, 48));

    auto* row = new QHBoxLayout(this);
    row->addWidget(Image1, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->addWidget(lblTitle);
    col->addWidget(lblVersion);
    col->addSpacing(12);
    col->addWidget(Label1);
    col->addStretch(1);
    col->addWidget(cmdOK, 0, Qt::AlignRight);
    row->addLayout(col, 1);

    connect(cmdOK, &orvButton::Click, this, &frmAbout::cmdOK_Click);
    connect(Label1, &LinkLabel::Clicked, this, &frmAbout::Label1_Click);
    // findChildren sees only the widgets created so far, so this has to follow the creation of the
    // controls. A control added after this line would not be filtered.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    Form_Load();
}

QString frmAbout::VersionText(int major, int minor, const QString& revision) {
    return QStringLiteral(" - Version ") + QString::number(major) + u'.' + QString::number(minor) +
           QStringLiteral(" - Build #") + revision;
}

void frmAbout::Form_Load() {
    lblVersion->setText(VersionText(Constants::AppMajor, Constants::AppMinor, Constants::AppRevision));
    lblTitle->setText(Constants::AppTitle());
}

void frmAbout::Form_KeyDown(int keyCode, int) {
    // Both keys accept the dialog, so Escape gives the same result code as the OK button, where
    // QDialog's own handling would reject.
    if (keyCode == 27 || keyCode == 13) accept();
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::Label1_Click() { HelpService::OpenMakerPage(QLatin1String(HomePage)); }

bool frmAbout::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = qtKeyToKeyCode(k->key());
        if (code == 27 || code == 13) {
            Form_KeyDown(code, static_cast<int>(k->modifiers()));
            // Returning true ends the event here: the focused control does not get the key, and it
            // does not travel on to keyPressEvent to run Form_KeyDown a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmAbout::keyPressEvent(QKeyEvent* e) {
    // Handles keys delivered to the dialog itself, for example when no control has the focus.
    // Escape must not go on to QDialog, which would reject instead of accept.
    const int code = qtKeyToKeyCode(e->key());
    if (code == 27 || code == 13)
        Form_KeyDown(code, static_cast<int>(e->modifiers()));
    else
        QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- frmTSL

frmTSL::frmTSL(QWidget* owner)
    : QDialog(owner),
      Label1(new QLabel(QStringLiteral("It appears that Peltrix Tessorel is not installed in your computer."), this)),
      Label2(new QLabel(QStringLiteral("To edit your TSL buttons please download and install Peltrix Tessorel, "
                                       "using the following address:"),
                        this)),
      Label5(new LinkLabel(HelpService::MakerWebAddress() + DownloadPage(), this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("frmTSL"));
    setWindowTitle(QStringLiteral("Peltrix Tessorel not installed "));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label5->setObjectName(QStringLiteral("Label5"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    Label2->setWordWrap(true);
    auto* col = new QVBoxLayout(this);
    col->addWidget(Label1);
    col->addWidget(Label2);
    col->addWidget(Label5);
    col->addWidget(cmdOK, 0, Qt::AlignRight);
    // The default button answers Enter, so this dialog needs no key filter like the one in
    // frmAbout.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmTSL::cmdOK_Click);
    connect(Label5, &LinkLabel::Clicked, this, &frmTSL::Label5_Click);
}

QString frmTSL::DownloadPage() { return QStringLiteral("/tessorel"); }

void frmTSL::cmdOK_Click() { accept(); }

// Label5 shows the site address with this path joined on, but the click passes on the path alone.
void frmTSL::Label5_Click() { HelpService::OpenMakerPage(DownloadPage()); }
