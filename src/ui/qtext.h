// The one place where Melox text crosses into Qt and back. Both sides are
// UTF-16, so the conversion is a copy of the code units and nothing else.
#pragma once

#include <QString>

#include "core/text.h"

namespace melox::ui {

inline QString toQString(TextView t) {
    return QString(reinterpret_cast<const QChar*>(t.data()), static_cast<qsizetype>(t.size()));
}

inline Text fromQString(const QString& s) {
    return Text(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

}  // namespace melox::ui
