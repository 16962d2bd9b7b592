/*
 * Defines the gallery's shared state; the single tree is built on the first tvTreeView call.
 */
#include "styles/frmGallery.h"

#include "editor/MenuTree.h"
#include "model/RecordColl.h"

namespace frmGallery {
bool isGallery = false;
QString StyleSelected;
bool v3 = false;
RecordColl GalleryElementColl;
MenuTree& tvTreeView() {
    static MenuTree tree;
    return tree;
}
} // namespace frmGallery
