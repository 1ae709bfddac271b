#pragma once
// The outcome of a match run now lives with the championship.
#include "championship/MatchOutcome.h"
