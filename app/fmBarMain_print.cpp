#include "fmBarMain.h"

namespace corvane {

void TfrmBCMain::connectPrintCommands() {}

}  // namespace corvane
