#include "fmBarMain.h"

namespace corvane {

void TfrmBCMain::connectPlacementCommands() {}

}  // namespace corvane
