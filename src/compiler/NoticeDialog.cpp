/*
 * Builds a small notice window from a list of lines, each a text with an optional link below it,
 * closed by a single OK button. Texts gives back the plain lines without the links.
 */
#include "compiler/NoticeDialog.h"

#include "base/APIsConstants.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NoticeDialog::NoticeDialog(const QString& caption, const QList<Line>& lines, QWidget* owner) : QDialog(owner) {
    setWindowTitle(caption);
    auto* col = new QVBoxLayout(this);
    for (const Line& line : lines) {
        col->addWidget(new QLabel(line.Text, this));
        if (line.Link.isEmpty()) continue;
        // A link without a text of its own shows its address. Both parts are escaped, so
        // characters such as & or quotes cannot break the markup.
        const QString shown = line.Shown.isEmpty() ? line.Link : line.Shown;
        auto* link = new QLabel(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(line.Link.toHtmlEscaped(), shown.toHtmlEscaped()), this);
        LinkLabels << link;
        // Texts tells links from plain lines by this object name, so the two must change together.
        link->setObjectName(QStringLiteral("link"));
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        // QLabel does not open links by itself unless told to; it emits this signal instead.
        connect(link, &QLabel::linkActivated, this, [](const QString& target) { OpenWithShell(target); });
        col->addWidget(link);
    }
    auto* buttons = new QDialogButtonBox(this);
    OkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    OkButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    col->addWidget(buttons);
}

QStringList NoticeDialog::Texts() const {
    QStringList texts;
    for (const QLabel* l : findChildren<QLabel*>())
        if (l->objectName() != QLatin1String("link")) texts << l->text();
    return texts;
}
