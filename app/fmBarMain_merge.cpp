#include "fmBarMain.h"

namespace corvane {

void TfrmBCMain::connectMergeCommands() {}

}  // namespace corvane
