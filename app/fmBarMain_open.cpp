#include "fmBarMain.h"

namespace corvane {

void TfrmBCMain::connectOpenCommands() {}

}  // namespace corvane
