#pragma once

#include <QString>

namespace corvane {

// Case rules of tag and parameter names: only the letters a to z and A to Z have a case.
QString asciiUpper(QString text);
bool asciiCaseEqual(QStringView a, QStringView b);

}  // namespace corvane
