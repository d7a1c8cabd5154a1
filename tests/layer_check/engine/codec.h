// The layer check must refuse this file: the engine links nothing, so it may
// not include the panel.
#pragma once

#include "panel/program.h"
