// A control made for a window carries the object name the application's
// tests and the user's scripts find it by.
#pragma once

#include <QLatin1String>
#include <QRect>

namespace melox::ui {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

template <class W>
W* named(W* w, const char* name, const QRect& geometry) {
    w->setGeometry(geometry);
    return named(w, name);
}

}  // namespace melox::ui
