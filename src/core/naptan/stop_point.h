#pragma once

// A StopPoint of a NaPTAN 2.x document is the stop point record every reader of stop points
// fills (model/); the rule for its Status, grid reference and region is model's too.
#include "model/stop_point_record.h"
