#pragma once

#include <QStringList>

namespace corvane {

// The installed font families and "Default", sorted without regard to letter case, without
// the vertical-writing names that begin with "@".
QStringList screenFontNames();

}  // namespace corvane
