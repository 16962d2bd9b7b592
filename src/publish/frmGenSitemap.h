#pragma once
// The Google and ROR site-map dialog in the least form its openers need until
// site maps are built: which of the two it makes, and its Initialize (recorded).
#include <QDialog>

class frmGenSitemap : public QDialog {
    Q_OBJECT
public:
    explicit frmGenSitemap(QWidget* owner = nullptr);

    // False: a Google sitemap ("sitemap.xml"); True: a ROR file ("ror.xml").
    bool isROR = false;
    void Initialize();
};
