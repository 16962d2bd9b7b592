#pragma once
// The Theme Gallery's state as the gallery window and the commands around it
// name it; it lives in GalleryState so that lower floors can read it.
#include "model/GalleryState.h"

namespace frmGallery {
using GalleryState::GalleryElementColl;
using GalleryState::isGallery;
using GalleryState::StyleSelected;
using GalleryState::tvTreeView;
using GalleryState::v3;
} // namespace frmGallery
