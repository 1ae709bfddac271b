#include "world/Random.h"

namespace equilo {

Random &processRandom()
{
    static Random generator;
    return generator;
}

} // namespace equilo
