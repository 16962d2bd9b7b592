#pragma once
// The generic (HTML) site-map dialog in the least form its opener needs until
// site maps are built: it lists the style sheets of the "sitemap styles"
// folder it would offer.
#include <QDialog>
#include <QStringList>

class frmExportTree : public QDialog {
    Q_OBJECT
public:
    explicit frmExportTree(QWidget* owner = nullptr);

    // The ".css" files of "sitemap styles", per-user folder first, then the
    // program folder's; empty when there are none.
    static QStringList StyleSheets();
};
