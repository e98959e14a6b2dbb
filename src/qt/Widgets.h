#pragma once

// Creation of the widget of any control (the drawing surface and the grid have files of their own).

#include <QWidget>

#include <vector>

#include "qt/Binder.h"
#include "qt/GridWidget.h"
#include "qt/SurfaceWidget.h"

namespace zelkor::qt {

// Room a push button keeps between its frame and its caption on each side (pixels).
constexpr int buttonMarginPx = 6;
// The width a check box or option button gives its box or circle and the gap after it.
constexpr int indicatorRoomPx = 20;

// Creates the widget of `c` (and of the controls it contains) under `parent`; every binder made
// is added to `binders`.
QWidget* createWidget(forms::Control& c, QWidget* parent, std::vector<Binder*>& binders);
void createChildren(forms::Container& container, QWidget* parent, std::vector<Binder*>& binders);

}  // namespace zelkor::qt
